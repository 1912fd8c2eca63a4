#!/bin/bash
# vaplote at a real terminal (a tmux pane): the header shows before the
# first row is typed, each row's answer as soon as its line is entered,
# with the degree sign as text, and Ctrl-D ends the input, status 0.
#   terminal_vaplote.sh PROGRAM [ARGUMENT]...
# PROGRAM and its arguments are words, each quoted whole for the pane's
# shell: a path may hold blanks and any letter.
set -u
export LANG=C.UTF-8 LC_ALL=C.UTF-8
programa=""
for palabra in "$@"; do
  programa+="'${palabra//\'/\'\\\'\'}' "
done
servidor=terminal-vaplote-$$
source "$(dirname "$0")/apoyo/contador.sh"
trap 'tmux -L "$servidor" kill-server 2>/dev/null' EXIT

pantalla() { tmux -L "$servidor" capture-pane -p -J -t prueba 2>/dev/null; }
al_suspender() { pantalla | sed 's/^/      /'; }
esperar() {  # the text (a fixed string) on the screen within 5 s
  for _ in $(seq 50); do
    pantalla | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}

tmux -L "$servidor" -u -f /dev/null new-session -d -s prueba -x 250 -y 20 \
  "$programa; echo \"ESTADO=\$?\"; sleep 60"
comprobar "the header before any row" esperar "programa,presion [Pa],propiedad,valor,T [°C]"
tmux -L "$servidor" send-keys -t prueba "vaptab,6000,T,100" Enter
comprobar "the row's answer once its line is entered" \
  esperar "vaptab,6000,T,100,100,6000,28675.5,2516,2688.050049,8.6822,,,,,,,,,,"
tmux -L "$servidor" send-keys -t prueba C-d
comprobar "Ctrl-D ends it, status 0" esperar "ESTADO=0"
resumen terminal_vaplote

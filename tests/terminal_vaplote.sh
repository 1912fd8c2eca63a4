#!/bin/bash
# vaplote at a real terminal (a tmux pane): the first line typed decides
# the dialect, so the header shows with its answer, the degree sign as
# text; each row's answer as soon as its line is entered, and Ctrl-D ends
# the input, status 0.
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
tmux -L "$servidor" send-keys -t prueba "vaptab,6000,T,100" Enter
comprobar "the header with the first row's answer" esperar "programa,presion [Pa],propiedad,valor,T [°C]"
comprobar "the row's answer once its line is entered" \
  esperar "vaptab,6000,T,100,100,6000,28675.5,2516,2688.050049,8.6822,,,,,,,,,,"
tmux -L "$servidor" send-keys -t prueba "liqvap,,T,4.5" Enter
comprobar "the next row's answer once its line is entered" \
  esperar "liqvap,,T,4.5,4.5,842.5,,,,,1.00012,"
tmux -L "$servidor" send-keys -t prueba C-d
comprobar "Ctrl-D ends it, status 0" esperar "ESTADO=0"
resumen terminal_vaplote

#!/bin/bash
# Runs a program in a real terminal (a tmux pane), types answers with
# send-keys and reads the screen with capture-pane: the degree sign and the
# inverted question mark show as text on a UTF-8 terminal, a new cycle
# clears the screen and starts at the top-left corner, and Ctrl-D at any
# prompt ends the program normally.
#   terminal.sh vaptab|liqvap [--windows] PROGRAM [ARGUMENT]...
# PROGRAM and its arguments are words, as a shell would run them ("node
# build-wasm/vaptab.js" or "wine build-windows/vaptab.exe" too), each quoted
# whole for the pane's shell: a path may hold blanks and any letter. With
# --windows, the end of the input is not tried: there it is Ctrl-Z and
# Enter, and wine's console on a terminal drops the Ctrl-Z before the
# program sees it.
set -u
export LANG=C.UTF-8 LC_ALL=C.UTF-8
nombre=$1
shift
windows=""
[ "$1" = --windows ] && { windows=1; shift; }
# The command line for the pane's shell: each word in single quotes.
programa=""
for palabra in "$@"; do
  programa+="'${palabra//\'/\'\\\'\'}' "
done
base=terminal-$$-$nombre
servidor=$base-0
corridas=0
source "$(dirname "$0")/apoyo/contador.sh"
terminar() { tmux -L "$servidor" kill-server 2>/dev/null; }
trap terminar EXIT

pantalla() { tmux -L "$servidor" capture-pane -p -t prueba 2>/dev/null; }

# A fresh terminal (its own tmux server) running the program.
iniciar() {
  terminar
  corridas=$((corridas + 1))
  servidor=$base-$corridas
  tmux -L "$servidor" -u -f /dev/null new-session -d -s prueba -x 80 -y 50 \
    "$programa; echo \"ESTADO=\$?\"; sleep 60"
}

# Waits until the screen shows the text (a fixed string), at most 5 s.
esperar() {
  for _ in $(seq 50); do
    pantalla | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}

teclas() { tmux -L "$servidor" send-keys -t prueba "$@" 2>/dev/null; }

# What a failed check saw.
al_suspender() {
  echo "---- screen:"
  pantalla
  echo "----"
}

primera_linea() { [ "$(pantalla | sed -n 1p)" = "$1" ]; }
# Waits until the screen no longer shows the text, at most 5 s (wine's
# console reaches the terminal a little after the program has written).
no_muestra() {
  for _ in $(seq 50); do
    pantalla | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  return 1
}

if [ "$nombre" = vaptab ]; then
  respuestas=(6000 1 100)
  iniciar
  comprobar "first prompt at the top-left corner" esperar "PRESION [Pa]:"
  comprobar "title on row 1" primera_linea "R.M.T.L."
  for r in "${respuestas[@]}"; do teclas "$r" Enter; done
  comprobar "degree sign shown as text" esperar "T= 100_[°C]"
  comprobar "result value" esperar "h= 2688.050049_[kJ/kg]"
  comprobar "inverted question mark shown as text" esperar "¿OTRA? (S/N):"
  teclas s Enter
  comprobar "new cycle prompt" esperar "PRESION [Pa]:"
  comprobar "new cycle starts on row 1" primera_linea "R.M.T.L."
  comprobar "screen cleared of the last result" no_muestra "2688.050049"
  prompts=("PRESION [Pa]:" "SELECCION:" "VALOR:" "(S/N):")
else
  respuestas=(1 4.5)
  iniciar
  comprobar "menu shown" esperar "SELECCION:"
  comprobar "menu starts on row 2 of a cleared screen" primera_linea ""
  comprobar "degree sign in the menu" esperar "T_[°C]-----------PULSAR #1"
  for r in "${respuestas[@]}"; do teclas "$r" Enter; done
  comprobar "result value" esperar "hfg= 2490.75_[kJ/kg]"
  comprobar "inverted question mark shown as text" esperar "¿OTRA? (S/N):"
  teclas s Enter
  comprobar "new cycle menu" esperar "SELECCION:"
  comprobar "screen cleared of the last result" no_muestra "2490.75"
  prompts=("SELECCION:" "VALOR:" "(S/N):")
fi

# Ctrl-D at each prompt in turn, after answering the ones before it.
[ -n "$windows" ] && prompts=()
for i in "${!prompts[@]}"; do
  iniciar
  esperar "${prompts[0]}" >/dev/null
  for ((j = 0; j < i; j++)); do
    teclas "${respuestas[j]}" Enter
    esperar "${prompts[j + 1]}" >/dev/null
  done
  teclas C-d
  comprobar "Ctrl-D at \"${prompts[i]}\" ends the program with status 0" esperar "ESTADO=0"
done

resumen terminal

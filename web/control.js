// The control bytes the page deals in, named once: the keys a console in
// line mode acts on (as xterm.js hands them over: Enter as CR, Backspace
// as DEL) and the screen's control sequences in what the programs write.

export const ENTER = '\r';
export const SALTO = '\n';
export const TAB = '\t';
export const BORRAR = '\x7f';
export const RETROCESO = '\b';
export const FIN_ENTRADA = '\x04';  // Ctrl-D
export const INTERRUMPIR = '\x03';  // Ctrl-C
export const ESCAPE = '\x1b';

// The programs clear the screen with this sequence (a cursor home may come
// before it): what was on the screen before it is gone.
export const BORRAR_PANTALLA = `${ESCAPE}[2J`;

// Any control sequence of the screen (cursor moves, clears, colours),
// global: to strip them from a text.
export const SECUENCIAS = new RegExp(`${ESCAPE}\\[[0-9;]*[A-Za-z]`, 'g');

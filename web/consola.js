// The console of one run of a program: a terminal in line mode between the
// xterm.js widget and the program. What the user types is echoed and kept
// in the line being edited; Enter hands the line over with its line feed,
// Ctrl-D hands over what is typed so far, or ends the input when the line
// is empty. The program reads with leer() and writes with escribir()
// (common/sistema_web.cpp calls them as Module.terminal). An observer, when
// given, sees each line handed over, each output and each wait for input:
// the page keeps results and speaks to screen readers from these alone.

import {
  ENTER, SALTO, TAB, BORRAR, RETROCESO, FIN_ENTRADA, INTERRUMPIR, ESCAPE,
} from './control.js';

const utf8 = new TextEncoder();

export class Consola {
  // alInterrumpir: called when the user stops the program with Ctrl-C.
  constructor(term, alInterrumpir, oyente = {}) {
    this.term = term;
    this.alInterrumpir = alInterrumpir;
    this.oyente = oyente;
    this.linea = [];       // characters (code points) of the line being edited
    this.entregadas = [];  // handed over and not yet read: byte arrays, an
                           // empty one for each end of input
    this.lector = null;    // the program's read, waiting for input
    this.cerrada = false;
    // Keys typed while the program loads are echoed once it first reads,
    // after its prompt: echoed at once, they would stand before its first
    // screen and be wiped when it clears it, although they are still there.
    this.antesDeLeer = '';
    this.haLeido = false;
  }

  // The program is waiting and nothing is there for it.
  get esperando() {
    return this.lector !== null;
  }

  // Keys from the widget, as term.onData gives them, or a pasted text:
  // a text is typed as if keyed, CR LF, LF and CR each end one line, and
  // a tab separates as a blank does.
  teclear(datos) {
    if (this.cerrada) return;
    // Cursor and function keys arrive as escape sequences: a line-mode
    // console has no use for them, and their letters are no input.
    if (datos.startsWith(ESCAPE)) return;
    let anterior = '';
    for (const c of datos) {
      const crlf = anterior === ENTER && c === SALTO;
      anterior = c;
      if (crlf) continue;
      if (c === ENTER || c === SALTO) {
        this.eco('\r\n');
        this.entregar(this.linea.join('') + SALTO);
      } else if (c === BORRAR || c === RETROCESO) {
        if (this.linea.length > 0) {
          this.linea.pop();
          this.eco('\b \b');
        }
      } else if (c === FIN_ENTRADA) {
        // As a terminal does: the typed part goes as it is, and only a
        // Ctrl-D with nothing typed reaches the program as the end.
        this.entregar(this.linea.join(''));
      } else if (c === INTERRUMPIR) {
        this.eco('^C\r\n');
        this.cerrar();
        this.alInterrumpir();
        return;
      } else if (c === TAB) {
        // A row copied from a spreadsheet: its cells are answers, apart
        // as words typed with blanks are.
        this.linea.push(' ');
        this.eco(' ');
      } else if (c >= ' ') {
        this.linea.push(c);
        this.eco(c);
      }
    }
  }

  eco(texto) {
    if (this.haLeido) this.term.write(texto);
    else this.antesDeLeer += texto;
  }

  // The line being edited, as typed so far.
  get editando() {
    return this.linea.join('');
  }

  entregar(texto) {
    this.linea = [];
    this.oyente.entrada?.(texto);
    this.entregadas.push(utf8.encode(texto));
    this.atender();
  }

  // Up to n bytes once some are there; an empty array at the end of the
  // input; null once this console is closed, so that a run left behind
  // stops at its next read instead of waiting for ever.
  leer(n) {
    if (this.cerrada) return Promise.resolve(null);
    if (!this.haLeido) {
      this.haLeido = true;
      this.term.write(this.antesDeLeer);
    }
    return new Promise((resolver) => {
      this.lector = { n, resolver };
      this.atender();
      if (this.lector !== null) this.oyente.espera?.();
    });
  }

  atender() {
    if (this.lector === null || this.entregadas.length === 0) return;
    const { n, resolver } = this.lector;
    this.lector = null;
    const primera = this.entregadas[0];
    const trozo = primera.subarray(0, n);
    if (trozo.length === primera.length) this.entregadas.shift();
    else this.entregadas[0] = primera.subarray(n);
    resolver(trozo);
  }

  // Output of the program, standard output and error alike. False once
  // closed: the program then ends with its write-error message.
  escribir(fd, bytes) {
    if (this.cerrada) return false;
    this.term.write(bytes);
    this.oyente.salida?.(bytes);
    return true;
  }

  cerrar() {
    this.cerrada = true;
    if (this.lector !== null) {
      const { resolver } = this.lector;
      this.lector = null;
      resolver(null);
    }
  }
}

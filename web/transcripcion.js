// The lookups a run completes, read from what the program writes and what
// the user hands it, never recomputed: the result block's numbers are kept
// as the program printed them.

import { BORRAR_PANTALLA } from './control.js';
import { PREGUNTAS, OTRA, RECHAZOS } from './preguntas.js';

// What each program asks, in its own words (preguntas.js, generated from
// the catalogue's list, which the tests hold to the programs' texts); an
// answer is the next word of the input. After a rejected answer the
// program drops the rest of its line.
const literal = (t) => t.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
function sucesos(programa) {
  const textos = [BORRAR_PANTALLA, ...Object.keys(PREGUNTAS[programa]), OTRA[programa], ...RECHAZOS];
  return new RegExp(textos.map(literal).join('|'), 'g');
}
// A line of the result block: "\t T= 100_[°C]", "\t hfg= 2490.75_[kJ/kg]".
const LINEA_RESULTADO = /\t ([A-Za-z]+)= *([^_\s]+)_\[/g;

// Follows one run of a program: salida() with each text it writes,
// entrada() with each piece of input handed over. claves: the properties
// of the program's result block, in order (none without the catalogue:
// then nothing is a result). alResultado receives each completed lookup:
// { programa, respuestas, valores, texto }.
export class Transcripcion {
  constructor(programa, claves, alResultado) {
    this.programa = programa;
    this.claves = claves;
    this.alResultado = alResultado;
    this.pregunta = PREGUNTAS[programa];
    this.otra = OTRA[programa];
    this.suceso = sucesos(programa);
    this.texto = '';       // what the program wrote since it cleared the screen
    this.pos = 0;          // how far in texto the events are dealt with
    this.palabras = [];    // words handed over and not yet taken: [word, line]
    this.lineas = 0;
    this.ultimaLinea = -1; // the line of the last word taken
    this.respuestas = [];
    this.cerrado = -1;     // where in texto the repeat question closed the cycle
    this.enOtra = false;   // the repeat question waits for its answer
    this.decodificador = new TextDecoder();
  }

  entrada(texto) {
    const linea = this.lineas++;
    for (const p of texto.split(/\s+/)) if (p !== '') this.palabras.push([p, linea]);
    this.procesar();
  }

  salida(bytes) {
    this.texto += typeof bytes === 'string' ? bytes : this.decodificador.decode(bytes, { stream: true });
    this.procesar();
  }

  procesar() {
    const { suceso: patron } = this;
    patron.lastIndex = this.pos;
    for (let m; (m = patron.exec(this.texto)) !== null; patron.lastIndex = this.pos) {
      const suceso = m[0];
      const pregunta = Object.hasOwn(this.pregunta, suceso) ? this.pregunta[suceso]
        : (suceso === this.otra ? 'otra' : null);
      if (pregunta) {
        // The repeat question closes the cycle as soon as it is out.
        if (pregunta === 'otra' && this.cerrado !== m.index) {
          this.cerrado = m.index;
          this.terminarCiclo(m.index);
        }
        // The answer may not be typed yet: wait for it here.
        this.enOtra = pregunta === 'otra' && this.palabras.length === 0;
        if (this.palabras.length === 0) return;
        const [palabra, linea] = this.palabras.shift();
        this.ultimaLinea = linea;
        if (pregunta !== 'otra') this.respuestas.push(palabra);
        this.pos = m.index + suceso.length;
      } else if (suceso === BORRAR_PANTALLA) {
        this.texto = this.texto.slice(m.index + suceso.length);
        this.pos = 0;
        this.cerrado = -1;
        this.respuestas = [];
      } else {
        if (RECHAZOS.includes(suceso)) {
          this.palabras = this.palabras.filter(([, l]) => l !== this.ultimaLinea);
        }
        this.pos = m.index + suceso.length;
      }
    }
    this.enOtra = false;
  }

  // The repeat question closes a cycle: a full result block before it is
  // a completed lookup.
  terminarCiclo(fin) {
    const bloque = this.texto.slice(0, fin);
    const valores = {};
    for (const [, clave, numero] of bloque.matchAll(LINEA_RESULTADO)) valores[clave] = numero;
    const { claves } = this;
    if (claves && claves.every((c) => c in valores)) {
      const texto = bloque.slice(bloque.indexOf('\t ' + claves[0] + '='))
        .split(/\r?\n/).map((l) => l.trim()).filter((l) => l !== '').join('\n');
      this.alResultado({ programa: this.programa, respuestas: this.respuestas, valores, texto });
    }
    this.respuestas = [];
  }
}

// A number being typed with a comma between digits: the same with a
// decimal point, for the hint; null when there is none.
export function conPunto(linea) {
  const palabras = linea.split(/\s+/);
  const ultima = palabras[palabras.length - 1];
  for (const p of [ultima, ...palabras]) {
    if (/\d,\d/.test(p)) return p.replace(/(\d),(?=\d)/g, '$1.');
  }
  return null;
}

// The runs of the programs, an addon of the terminal (activate, dispose):
// each run a new instance of the program's WebAssembly module, so that it
// starts from the same state as a program started at a real console; the
// keys the widget gives, a paste among them, handed to the run's console;
// the answers of an address typed one per line (a replay); the end of a
// run, and the words a screen reader hears.
//
// A replay obeys: Ctrl-C, the restart button, the other program and a new
// address end it. Keys typed while it goes on are held and come once it
// has ended, so that the two sets of answers never mix: at the repeat
// question the page answers it for them, and they start a new lookup.
//
// Each run has an AbortSignal, aborted when the run ends or another takes
// its place: whatever a run left behind does (a download arriving, the
// program's last write) is then ignored.
import { Consola } from './consola.js';
import { Transcripcion, conPunto } from './transcripcion.js';
import { hablado } from './habla.js';
import { ENTER, INTERRUMPIR } from './control.js';

export const TERMINADO = 'Programa terminado';

// The next answer of a replay at once, as a microtask, but every 50 ms in
// a task of its own (no timer's delay): the page then takes the keys
// typed, Ctrl-C among them, and draws. A task for every answer would make a
// long replay take minutes; none, and it would hold the page until its end.
const canal = new MessageChannel();
const pendientes = [];
canal.port1.onmessage = () => pendientes.shift()?.();
let respiro = 0;
function despues(f) {
  const ahora = performance.now();
  if (ahora - respiro < 50) {
    queueMicrotask(f);
    return;
  }
  respiro = ahora;
  pendientes.push(f);
  canal.port2.postMessage(0);
}

function factoria(nombre) {
  return import(`./${nombre}.js`).then((m) => m.default);
}

// The program's WebAssembly, fetched here to show its progress; once per
// program and page.
const binarios = new Map();
async function descargar(nombre, alAvanzar) {
  if (binarios.has(nombre)) return binarios.get(nombre);
  const r = await fetch(`${nombre}.wasm`);
  if (!r.ok) throw new Error(`${nombre}.wasm: ${r.status}`);
  const total = Number(r.headers.get('Content-Length')) || 0;
  let bytes;
  if (r.body) {
    const lector = r.body.getReader();
    const trozos = [];
    let n = 0;
    for (;;) {
      const { done, value } = await lector.read();
      if (done) break;
      trozos.push(value);
      n += value.length;
      alAvanzar(n, total);
    }
    bytes = new Uint8Array(n);
    let i = 0;
    for (const t of trozos) {
      bytes.set(t, i);
      i += t.length;
    }
  } else {
    bytes = new Uint8Array(await r.arrayBuffer());
  }
  binarios.set(nombre, bytes);
  return bytes;
}

function progreso(nombre, n, total) {
  const kb = (b) => Math.round(b / 1024);
  // A compressed transfer gives the compressed length: then only the count.
  if (total > 0 && n <= total) return `Cargando ${nombre}… ${Math.floor(n / total * 100)} % (${kb(n)} de ${kb(total)} kB)`;
  return `Cargando ${nombre}… ${kb(n)} kB`;
}

export class Corrida {
  // alResultado(resultado, { enRepeticion, quedan }): each completed
  // lookup, whether a replay typed it and whether the replay goes on. alEmpezar: the first run waits for its first
  // answer or has ended (the page is ready). claves(programa): the
  // properties of its result block, null without the catalogue.
  // unidades: the units as spoken.
  constructor({ alResultado, alEmpezar, claves = () => null, unidades = {} }) {
    this.alResultado = alResultado;
    this.alEmpezar = alEmpezar;
    this.claves = claves;
    this.unidades = unidades;
    this.programa = null;
    this.etapa = 'cargando';  // 'ejecutando', then 'terminado'
    this.codigoSalida = null;  // the program's exit status once it has ended
    this.consola = null;
    this.transcripcion = null;
    this.control = null;  // the page's run: aborted once it has ended or is left behind
    this.repeticion = []; // answers of an address, or lines of a paste,
                          // still to type, each with its line end
    this.repitiendo = false; // the answers typed so far are a replay's
    this.enCurso = false;    // a replay's answers are not all taken yet
    this.retenidas = '';  // keys typed during a replay, for after it
    this.comaDicha = -1;  // the word whose decimal comma was last announced
    this.quitar = [];
  }

  activate(term) {
    this.term = term;
    const $ = (id) => document.getElementById(id);
    Object.assign(this, {
      aviso: $('aviso'), otraVez: $('otra-vez'), cargando: $('cargando'), lector: $('lector'),
      coma: $('coma'), comaLector: $('coma-lector'),
    });
    // The page's console ignores Tab: Tab leaves the terminal, as anywhere
    // on a page. Ctrl-C with text selected copies it; with none it stops
    // the program, as at a console. Ctrl+V (Cmd+V on a Mac) is the
    // browser's paste, as everywhere: the widget types what is pasted.
    term.attachCustomKeyEventHandler((e) => {
      if (e.key === 'Tab') return false;
      const orden = (e.ctrlKey || e.metaKey) && !e.altKey;
      if (orden && !e.shiftKey && (e.key === 'v' || e.key === 'V')) return false;
      if (e.type === 'keydown' && e.ctrlKey && !e.altKey && (e.key === 'c' || e.key === 'C') &&
          term.hasSelection()) {
        navigator.clipboard?.writeText(term.getSelection()).catch(() => {});
        return false;
      }
      return true;
    });
    const datos = term.onData((d) => this.teclas(d));
    this.quitar.push(() => datos.dispose());
    const otra = () => this.ejecutar(this.programa);
    this.otraVez.addEventListener('click', otra);
    this.quitar.push(() => this.otraVez.removeEventListener('click', otra));
  }

  dispose() {
    for (const q of this.quitar) q();
    this.quitar = [];
    this.control?.abort();
    this.consola?.cerrar();
  }

  // Keys from the widget, or kept from before the page was ready.
  teclas(datos) {
    if (this.etapa === 'terminado') {
      if (datos === ENTER) this.ejecutar(this.programa);
      return;
    }
    if (this.repeticion.length > 0 || this.enCurso) {
      if (!datos.includes(INTERRUMPIR)) {
        this.retenidas += datos;
        return;
      }
      this.repeticion = [];
      this.retenidas = '';
      this.enCurso = false;
    }
    if (this.consola === null) {
      this.retenidas += datos;
      return;
    }
    this.repitiendo = false;
    // A pasted text is typed line by line, each line when the program
    // asks for it, as if keyed: the lines after the first wait their turn
    // as a replay's answers do.
    const lineas = datos.match(/[^\r\n]*(\r\n|\r|\n)|[^\r\n]+$/g) ?? [];
    if (lineas.length > 1) {
      this.repeticion = lineas.slice(1);
      datos = lineas[0];
    }
    this.consola.teclear(datos);
    this.pista();
  }

  // The hint for a decimal comma, shown at each key, said once per word.
  pista() {
    if (!this.consola) return;
    const linea = this.consola.editando;
    const arreglo = conPunto(linea);
    this.coma.textContent = arreglo ? `Use el punto decimal: ${arreglo}` : '';
    if (!arreglo) {
      this.comaDicha = -1;
      return;
    }
    const palabras = linea.split(/\s+/);
    const cual = /\d,\d/.test(palabras[palabras.length - 1])
      ? palabras.length - 1 : palabras.findIndex((p) => /\d,\d/.test(p));
    if (cual !== this.comaDicha) {
      this.comaDicha = cual;
      this.comaLector.textContent = this.coma.textContent;
    }
  }

  // The program picked, with the answers of an address to type.
  elegir(nombre, respuestas = []) {
    this.ejecutar(nombre, respuestas);
  }

  // A new run of the program: the one before is left behind.
  ejecutar(nombre, respuestas = []) {
    this.control?.abort();
    this.consola?.cerrar();
    const control = new AbortController();
    this.control = control;
    this.term.reset();
    this.term.focus();
    this.repeticion = respuestas.map((r) => `${r}\r`);
    this.repitiendo = respuestas.length > 0;
    this.enCurso = this.repitiendo;
    // Keys kept from before the page was ready go after the replay or at
    // once; a new run started by the user starts clean.
    const retenidas = this.retenidas;
    this.retenidas = '';
    this.otraVez.hidden = true;
    this.aviso.textContent = '';
    this.coma.textContent = '';
    this.comaDicha = -1;
    this.cargando.hidden = false;
    this.cargando.textContent = `Cargando ${nombre}…`;
    const consola = this.consolaDe(nombre, control);
    Object.assign(this, { programa: nombre, etapa: 'ejecutando', codigoSalida: null, consola });
    if (this.repitiendo) this.retenidas = retenidas;
    else if (retenidas !== '') this.teclas(retenidas);
    this.correr(nombre, consola, control);
  }

  // The run's console, with the transcript that reads its lookups and the
  // words a screen reader hears at each wait for input.
  consolaDe(nombre, control) {
    const { signal } = control;
    const transcripcion = new Transcripcion(nombre, this.claves(nombre),
      (r) => this.alResultado(r, { enRepeticion: this.repitiendo, quedan: this.repeticion.length > 0 }));
    this.transcripcion = transcripcion;
    let dicho = '';
    return new Consola(this.term, () => this.terminar(control, null), {
      entrada: (t) => transcripcion.entrada(t),
      salida: (bytes) => {
        transcripcion.salida(bytes);
        dicho += new TextDecoder().decode(bytes);
      },
      // What was written since the last wait: the result and the next
      // question, for a screen reader.
      espera: () => {
        if (signal.aborted) return;
        this.cargando.hidden = true;
        this.empezado();
        this.anunciar(dicho);
        dicho = '';
        if (this.repeticion.length > 0) {
          despues(() => this.siguiente(signal));
          return;
        }
        if (!this.enCurso) return;
        this.enCurso = false;
        if (this.retenidas !== '') this.soltar(this.repitiendo);
      },
    });
  }

  // The program's module loaded and its main run to its end.
  async correr(nombre, consola, control) {
    const { signal } = control;
    // Anything the runtime itself prints, and the reason of an abort, goes
    // to the terminal too: no output is lost.
    const texto = (t) => consola.escribir(2, new TextEncoder().encode(`${t}\n`));
    try {
      const [crear, wasmBinary] = await Promise.all([factoria(nombre), descargar(nombre, (n, total) => {
        if (!signal.aborted) this.cargando.textContent = progreso(nombre, n, total);
      })]);
      signal.throwIfAborted();
      const programa = await crear({
        wasmBinary,
        terminal: consola,
        print: texto,
        printErr: texto,
        // main is called below, so that its return is seen: a main that
        // waited for input returns long after the runtime's own call.
        noInitialRun: true,
        // _exit: a stream that failed or a floating-point fault.
        onExit: (codigo) => this.terminar(control, codigo),
        onAbort: (razon) => {
          texto(`${nombre}: ${razon}`);
          this.terminar(control, null);
        },
      });
      signal.throwIfAborted();
      this.terminar(control, await programa.ccall('main', 'number', [], [], { async: true }));
    } catch (e) {
      // _exit unwinds the program with the runtime's ExitStatus, after
      // onExit; a run left behind or ended has nothing more to say;
      // anything else is a failure to load or to run.
      if (signal.aborted || (e && e.name === 'ExitStatus')) return;
      texto(`${nombre}: no se pudo ejecutar: ${e}`);
      this.terminar(control, null);
    }
  }

  // The next answer of the replay, or line of a paste. After a paste's
  // last line, which may end with no line end, the keys held follow at
  // once; after a replay's, once the program has taken it (espera).
  siguiente(signal) {
    if (signal.aborted || this.repeticion.length === 0 || !this.consola.esperando) return;
    this.consola.teclear(this.repeticion.shift());
    this.pista();
    if (this.repeticion.length === 0 && !this.enCurso && this.retenidas !== '') this.soltar(false);
  }

  // A replay or a paste has ended and the program waits: the keys held.
  // At a replay's repeat question its lookup is done, and they start
  // another.
  soltar(trasRepeticion) {
    const retenidas = this.retenidas;
    this.retenidas = '';
    if (trasRepeticion && this.transcripcion.enOtra) this.consola.teclear('s\r');
    this.teclas(retenidas);
  }

  empezado() {
    if (this.alEmpezar) {
      const f = this.alEmpezar;
      this.alEmpezar = null;
      f();
    }
  }

  // The run's end, said once: a run left behind ends silently.
  terminar(control, codigo) {
    if (control.signal.aborted) return;
    control.abort();
    this.repeticion = [];
    this.retenidas = '';
    this.enCurso = false;
    this.consola.cerrar();
    this.cargando.hidden = true;
    this.coma.textContent = '';
    this.empezado();
    const { term } = this;
    // The widget parses writes later: the cursor column is known only then.
    term.write('', () => {
      const salto = term.buffer.active.cursorX === 0 ? '' : '\r\n';
      term.write(`${salto}${TERMINADO}\r\n`, () => {
        this.etapa = 'terminado';
        this.codigoSalida = codigo;
        this.aviso.textContent = 'Pulse Intro en el terminal o el botón para ejecutarlo de nuevo.';
        this.anunciar(`${TERMINADO}. ${this.aviso.textContent}`);
        this.otraVez.hidden = false;
      });
    });
  }

  // Resolves once the program waits for input or has ended, and the widget
  // has shown everything written so far.
  quieto() {
    return new Promise((listo) => {
      const mirar = () => {
        const { etapa, consola } = this;
        if (etapa === 'terminado' ||
            (etapa === 'ejecutando' && consola.esperando && this.repeticion.length === 0 &&
             !this.enCurso && this.retenidas === '')) {
          this.term.write('', () => listo(etapa));
        } else {
          setTimeout(mirar, 10);
        }
      };
      mirar();
    });
  }

  anunciar(texto) {
    const dicho = hablado(texto, this.unidades);
    if (dicho !== '') this.lector.textContent = dicho;
  }
}

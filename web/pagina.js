// The page: the user picks vaptab or liqvap, the program runs in an 80x25
// terminal, and when it ends the page says so and offers to run it again.
// Each run is a new instance of the program's WebAssembly module, so it
// starts from the same state as a program started at a real console.
import { Terminal } from './xterm.js';
import { Consola } from './consola.js';

const PROGRAMAS = ['vaptab', 'liqvap'];
const TERMINADO = 'Programa terminado';

const term = new Terminal({
  cols: 80,
  rows: 25,
  // The programs send a bare line feed to a terminal, as a Unix console
  // expects; the widget must also return to the first column.
  convertEol: true,
  cursorBlink: true,
  scrollback: 1000,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", monospace',
  fontSize: 16,
  theme: { background: '#000000', foreground: '#c0c0c0', cursor: '#c0c0c0' },
});
term.open(document.getElementById('terminal'));

const botones = new Map(PROGRAMAS.map((p) => [p, document.getElementById(p)]));
const aviso = document.getElementById('aviso');
const otraVez = document.getElementById('otra-vez');

// What the page shows and the browser tests read.
const pagina = {
  term,
  programa: null,
  estado: 'cargando',  // 'ejecutando', then 'terminado'
  estadoSalida: null,  // the exit status of the last run
  consola: null,
  // Resolves once the program waits for input or has ended, and the
  // widget has shown everything written so far.
  quieto,
};
window.pagina = pagina;

let corrida = 0;    // which run is the page's; older ones are left behind
let terminada = 0;  // the last run whose end the page has reported

function factoria(nombre) {
  return import(`./${nombre}.js`).then((m) => m.default);
}

function elegir(nombre) {
  for (const [p, boton] of botones) boton.setAttribute('aria-pressed', p === nombre);
  if (location.hash !== `#${nombre}`) history.replaceState(null, '', `#${nombre}`);
  ejecutar(nombre);
}

async function ejecutar(nombre) {
  const esta = ++corrida;
  if (pagina.consola) pagina.consola.cerrar();
  term.reset();
  term.focus();
  otraVez.hidden = true;
  aviso.textContent = '';
  const consola = new Consola(term, () => terminar(esta, null));
  Object.assign(pagina, { programa: nombre, estado: 'ejecutando', estadoSalida: null, consola });
  // Anything the runtime itself prints, and the reason of an abort, goes
  // to the terminal too: no output is lost.
  const texto = (t) => consola.escribir(2, new TextEncoder().encode(`${t}\n`));
  try {
    const crear = await factoria(nombre);
    if (esta !== corrida) return;
    const programa = await crear({
      terminal: consola,
      print: texto,
      printErr: texto,
      // main is called below, so that its return is seen: a main that
      // waited for input returns long after the runtime's own call.
      noInitialRun: true,
      // _exit: a stream that failed or a floating-point fault.
      onExit: (estado) => terminar(esta, estado),
      onAbort: (razon) => {
        texto(`${nombre}: ${razon}`);
        terminar(esta, null);
      },
    });
    if (esta !== corrida) return;
    const estado = await programa.ccall('main', 'number', [], [], { async: true });
    terminar(esta, estado);
  } catch (e) {
    // _exit unwinds the program with the runtime's ExitStatus, after
    // onExit; anything else is a failure to load or to run.
    if (e && e.name === 'ExitStatus') return;
    if (esta !== corrida || esta === terminada) return;
    texto(`${nombre}: no se pudo ejecutar: ${e}`);
    terminar(esta, null);
  }
}

function terminar(esta, estado) {
  if (esta !== corrida || esta === terminada) return;
  terminada = esta;
  pagina.consola.cerrar();
  // The widget parses writes later: the cursor column is known only then.
  term.write('', () => {
    const salto = term.buffer.active.cursorX === 0 ? '' : '\r\n';
    term.write(`${salto}${TERMINADO}\r\n`, () => {
      pagina.estado = 'terminado';
      pagina.estadoSalida = estado;
      aviso.textContent = 'Pulse Intro en el terminal o el botón para ejecutarlo de nuevo.';
      otraVez.hidden = false;
    });
  });
}

function quieto() {
  return new Promise((listo) => {
    const mirar = () => {
      const { estado, consola } = pagina;
      if (estado === 'terminado' || (estado === 'ejecutando' && consola.esperando)) {
        term.write('', () => listo(estado));
      } else {
        setTimeout(mirar, 10);
      }
    };
    mirar();
  });
}

term.onData((datos) => {
  if (pagina.estado === 'ejecutando') pagina.consola.teclear(datos);
  else if (pagina.estado === 'terminado' && datos === '\r') ejecutar(pagina.programa);
});

for (const [p, boton] of botones) boton.addEventListener('click', () => elegir(p));
otraVez.addEventListener('click', () => ejecutar(pagina.programa));

const pedido = location.hash.slice(1);
elegir(PROGRAMAS.includes(pedido) ? pedido : PROGRAMAS[0]);

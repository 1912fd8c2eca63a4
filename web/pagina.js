// The page: the user picks vaptab or liqvap, the program runs in a
// terminal of 25 rows, and when it ends the page says so and offers to run
// it again. Each run is a new instance of the program's WebAssembly module,
// so it starts from the same state as a program started at a real console.
// Around it: the lookups completed, kept with their IAPWS-IF97 values, a
// T-s diagram, the address of the last lookup, and help.
import { Terminal } from './xterm.js';
import { Consola } from './consola.js';
import {
  Transcripcion, comparar, aCSV, direccion, leerDireccion, conPunto, cifras, formatoDesvio,
} from './resultados.js';
import { Diagrama } from './diagrama.js';

const PROGRAMAS = ['vaptab', 'liqvap'];
const TERMINADO = 'Programa terminado';
const GUARDADOS = 'vaptab-liqvap:resultados';
const FILAS = 25;
// The programs' longest line is 47 columns: a terminal of 48 shows every
// line whole, so a narrow screen gets 48 columns in a smaller font rather
// than 80 columns shrunk by the browser, or lines wrapped.
const COLUMNAS_MIN = 48;
const COLUMNAS = 80;
const LETRA = 16;
const LETRA_MIN = 11;
const FUENTE = '"DejaVu Sans Mono", "Liberation Mono", monospace';

document.getElementById('sin-servidor')?.remove();

// The textarea that takes the keys is what a screen reader names.
Terminal.strings.promptLabel = 'Entrada del programa: escriba la respuesta y pulse Intro';
Terminal.strings.tooMuchOutput = 'Demasiada salida para leerla: recorra las filas del terminal';

const term = new Terminal({
  cols: COLUMNAS,
  rows: FILAS,
  // The programs send a bare line feed to a terminal, as a Unix console
  // expects; the widget must also return to the first column.
  convertEol: true,
  cursorBlink: true,
  scrollback: 1000,
  fontFamily: FUENTE,
  fontSize: LETRA,
  theme: { background: '#000000', foreground: '#c0c0c0', cursor: '#c0c0c0' },
});
const contenedor = document.getElementById('terminal');
term.open(contenedor);

const $ = (id) => document.getElementById(id);
const botones = new Map(PROGRAMAS.map((p) => [p, $(`programa-${p}`)]));
const aviso = $('aviso');
const otraVez = $('otra-vez');
const cargando = $('cargando');
const lector = $('lector');
const coma = $('coma');

// What the page shows and the browser tests read.
const pagina = {
  term,
  programa: null,
  estado: 'cargando',  // 'ejecutando', then 'terminado'
  estadoSalida: null,  // the exit status of the last run
  consola: null,
  guardados: [],       // kept lookups, newest first
  if97: null,
  // Resolves once the program waits for input or has ended, and the
  // widget has shown everything written so far.
  quieto,
};
window.pagina = pagina;

let corrida = 0;    // which run is the page's; older ones are left behind
let terminada = 0;  // the last run whose end the page has reported

// ------------------------------------------------------------ the size

// The width of one cell per pixel of font size, as the widget will draw it.
const anchoLetra = (() => {
  const c = document.createElement('canvas').getContext('2d');
  c.font = `100px ${FUENTE}`;
  return c.measureText('W').width / 100;
})();

function ajustar() {
  const estilo = getComputedStyle(contenedor);
  const margen = parseFloat(estilo.paddingLeft) + parseFloat(estilo.paddingRight) +
    parseFloat(estilo.borderLeftWidth) + parseFloat(estilo.borderRightWidth);
  // The widget's scroll bar takes a little beside the cells.
  const ancho = document.querySelector('main').clientWidth - margen - 4;
  let letra = LETRA;
  let cols = Math.min(COLUMNAS, Math.floor(ancho / (anchoLetra * letra)));
  if (cols < COLUMNAS_MIN) {
    cols = COLUMNAS_MIN;
    letra = Math.max(LETRA_MIN, Math.floor(ancho / (anchoLetra * COLUMNAS_MIN) * 2) / 2);
  }
  if (term.options.fontSize !== letra) term.options.fontSize = letra;
  if (term.cols !== cols) term.resize(cols, FILAS);
  verCursor();
}

// With the on-screen keyboard open the visible part of the page is short:
// the line being typed is scrolled into it.
function verCursor() {
  if (document.activeElement !== term.textarea) return;
  const pantalla = contenedor.querySelector('.xterm-screen');
  if (!pantalla) return;
  const r = pantalla.getBoundingClientRect();
  const alto = r.height / term.rows;
  const y = r.top + term.buffer.active.cursorY * alto;
  const vista = window.visualViewport;
  const arriba = vista ? vista.offsetTop : 0;
  const abajo = arriba + (vista ? vista.height : window.innerHeight);
  if (y < arriba) window.scrollBy(0, y - arriba - alto);
  else if (y + alto > abajo) window.scrollBy(0, y + 2 * alto - abajo);
}

new ResizeObserver(() => ajustar()).observe(document.querySelector('main'));
window.visualViewport?.addEventListener('resize', verCursor);
term.onWriteParsed(verCursor);
term.textarea.addEventListener('focus', () => setTimeout(verCursor, 0));

// ------------------------------------------------------------ the runs

function factoria(nombre) {
  return import(`./${nombre}.js`).then((m) => m.default);
}

let repeticion = [];  // answers of an address, typed one per line

function elegir(nombre, respuestas = []) {
  for (const [p, boton] of botones) boton.setAttribute('aria-pressed', p === nombre);
  if (respuestas.length === 0 && location.hash !== `#${nombre}`) {
    history.replaceState(null, '', `#${nombre}`);
  }
  repeticion = [...respuestas];
  ejecutar(nombre);
}

async function ejecutar(nombre) {
  const esta = ++corrida;
  if (pagina.consola) pagina.consola.cerrar();
  term.reset();
  term.focus();
  otraVez.hidden = true;
  aviso.textContent = '';
  coma.textContent = '';
  cargando.hidden = false;
  cargando.textContent = `Cargando ${nombre}…`;
  const transcripcion = new Transcripcion(nombre, (r) => guardar(r));
  let dicho = '';
  const consola = new Consola(term, () => terminar(esta, null), {
    entrada: (t) => transcripcion.entrada(t),
    salida: (bytes) => {
      transcripcion.salida(bytes);
      dicho += new TextDecoder().decode(bytes);
    },
    // What was written since the last wait: the result and the next
    // question, for a screen reader.
    espera: () => {
      if (esta !== corrida) return;
      cargando.hidden = true;
      anunciar(dicho);
      dicho = '';
      if (repeticion.length > 0) {
        const respuesta = repeticion.shift();
        setTimeout(() => consola.teclear(`${respuesta}\r`), 0);
      }
    },
  });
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
  cargando.hidden = true;
  coma.textContent = '';
  // The widget parses writes later: the cursor column is known only then.
  term.write('', () => {
    const salto = term.buffer.active.cursorX === 0 ? '' : '\r\n';
    term.write(`${salto}${TERMINADO}\r\n`, () => {
      pagina.estado = 'terminado';
      pagina.estadoSalida = estado;
      aviso.textContent = 'Pulse Intro en el terminal o el botón para ejecutarlo de nuevo.';
      anunciar(`${TERMINADO}. ${aviso.textContent}`);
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

// The terminal's text for a screen reader: the screen's control sequences
// out, tabs and runs of blank lines as one blank, a unit as a word ("T=
// 100 °C", not "underscore, bracket") and the menu's runs of dashes as a
// pause.
function anunciar(texto) {
  const limpio = texto.replace(/\x1b\[[0-9;]*[A-Za-z]/g, '').replace(/\t/g, ' ')
    .replace(/_\[([^\]]*)\]/g, ' $1').replace(/-{2,}/g, ': ')
    .split(/\r?\n/).map((l) => l.trim()).filter((l) => l !== '').join('\n');
  if (limpio !== '') lector.textContent = limpio;
}

// The page's console ignores Tab: Tab leaves the terminal, as anywhere on
// a page. Ctrl-C with text selected copies it; with none it stops the
// program, as at a console.
term.attachCustomKeyEventHandler((e) => {
  if (e.key === 'Tab') return false;
  if (e.type === 'keydown' && e.ctrlKey && !e.altKey && (e.key === 'c' || e.key === 'C') &&
      term.hasSelection()) {
    navigator.clipboard?.writeText(term.getSelection()).catch(() => {});
    return false;
  }
  return true;
});

term.onData((datos) => {
  if (pagina.estado === 'ejecutando') {
    pagina.consola.teclear(datos);
    const arreglo = conPunto(pagina.consola.editando);
    coma.textContent = arreglo ? `Use el punto decimal: ${arreglo}` : '';
  } else if (pagina.estado === 'terminado' && datos === '\r') {
    ejecutar(pagina.programa);
  }
});

// A tap or a click anywhere on the terminal, its frame too, gives it the keys.
contenedor.addEventListener('pointerup', () => term.focus());
for (const [p, boton] of botones) boton.addEventListener('click', () => elegir(p));
otraVez.addEventListener('click', () => ejecutar(pagina.programa));

// Another address typed or followed on the open page: that program, and
// the answers it carries. replaceState, which the page uses for its own
// address, fires no hashchange.
function seguirDireccion() {
  const { programa, respuestas } = leerDireccion(location.hash, PROGRAMAS);
  elegir(programa || PROGRAMAS[0], respuestas);
}
window.addEventListener('hashchange', seguirDireccion);

// ------------------------------------------------------------ kept results

const lista = $('lista');
const diagrama = new Diagrama($('diagrama'));

function guardar(resultado) {
  // A reload of a lookup's address types it again: it is kept once.
  const ultimo = pagina.guardados[0]?.resultado;
  if (ultimo && JSON.stringify(ultimo) === JSON.stringify(resultado)) return;
  pagina.guardados.unshift({ resultado, comparacion: comparar(resultado, pagina.if97) });
  try {
    localStorage.setItem(GUARDADOS, JSON.stringify(pagina.guardados.map((g) => g.resultado)));
  } catch {}
  history.replaceState(null, '', direccion(resultado.programa, resultado.respuestas));
  mostrarGuardados();
}

function cargarGuardados() {
  let guardados = [];
  try {
    guardados = JSON.parse(localStorage.getItem(GUARDADOS) || '[]');
  } catch {}
  if (!Array.isArray(guardados)) guardados = [];
  pagina.guardados = guardados.filter((r) => r && PROGRAMAS.includes(r.programa) && r.valores)
    .map((resultado) => ({ resultado, comparacion: comparar(resultado, pagina.if97) }));
  mostrarGuardados();
}

function titulo({ programa, respuestas, valores }) {
  return programa === 'vaptab'
    ? `vaptab: P = ${valores.P} Pa, T = ${valores.T} °C`
    : `liqvap: T = ${valores.T} °C, P = ${valores.P} Pa`;
}

function textoDe({ resultado, comparacion }) {
  const lineas = [`${titulo(resultado)} (respuestas: ${resultado.respuestas.join(' ')})`,
    'propiedad\tprograma\tIAPWS-IF97\tdesviación'];
  for (const f of comparacion.filas) {
    lineas.push(`${f.clave} [${f.unidad}]\t${f.valor}\t${f.if97 === null ? '—' : cifras(f.if97)}\t${formatoDesvio(f)}`);
  }
  lineas.push(comparacion.nota);
  return lineas.join('\n');
}

function mostrarGuardados() {
  lista.replaceChildren();
  $('sin-resultados').hidden = pagina.guardados.length > 0;
  $('csv').disabled = $('borrar').disabled = pagina.guardados.length === 0;
  for (const [i, g] of pagina.guardados.entries()) {
    const { resultado, comparacion } = g;
    const tabla = document.createElement('table');
    tabla.className = 'resultado';
    const leyenda = tabla.createCaption();
    leyenda.textContent = titulo(resultado);
    const copiar = document.createElement('button');
    copiar.type = 'button';
    copiar.textContent = 'Copiar';
    copiar.setAttribute('aria-label', `Copiar el resultado ${i + 1}: ${titulo(resultado)}`);
    copiar.addEventListener('click', async () => {
      try {
        await navigator.clipboard.writeText(textoDe(g));
        copiar.textContent = 'Copiado';
      } catch {
        copiar.textContent = 'No se pudo copiar';
      }
      setTimeout(() => { copiar.textContent = 'Copiar'; }, 1500);
    });
    leyenda.append(' ', copiar);
    const cabeza = tabla.createTHead().insertRow();
    for (const t of ['', 'programa', 'IAPWS-IF97', 'desviación']) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = t;
      cabeza.append(th);
    }
    const cuerpo = tabla.createTBody();
    for (const f of comparacion.filas) {
      const fila = cuerpo.insertRow();
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = `${f.clave} [${f.unidad}]`;
      fila.append(th);
      for (const t of [f.valor, f.if97 === null ? '—' : cifras(f.if97), formatoDesvio(f)]) {
        fila.insertCell().textContent = t;
      }
    }
    const pie = tabla.createTFoot().insertRow().insertCell();
    pie.colSpan = 4;
    pie.textContent = `${comparacion.nota}. Respuestas: ${resultado.respuestas.join(' ')}`;
    lista.append(tabla);
  }
  diagrama.estados(pagina.guardados.map((g) => g.resultado));
}

$('csv').addEventListener('click', () => {
  const blob = new Blob([aCSV(pagina.guardados)], { type: 'text/csv;charset=utf-8' });
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = 'resultados-vapor.csv';
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
});

$('borrar').addEventListener('click', () => {
  pagina.guardados = [];
  try {
    localStorage.removeItem(GUARDADOS);
  } catch {}
  mostrarGuardados();
});

// ------------------------------------------------------------ start

// IAPWS-IF97 is only for the comparison: the programs run without it.
pagina.if97Listo = import('./iapws.js').then((m) => m.cargarIF97()).then((f) => {
  pagina.if97 = f;
}).catch(() => {}).then(() => cargarGuardados());
cargarGuardados();
fetch('diagrama.json').then((r) => r.json()).then((d) => diagrama.dibujar(d)).catch(() => {});

// Offline after the first load: the service worker keeps the page's files.
if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}

ajustar();
seguirDireccion();

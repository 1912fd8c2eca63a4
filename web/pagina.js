// The page: the user picks vaptab or liqvap, the program runs in a
// terminal of 25 rows, and when it ends the page says so and offers to run
// it again. Around it: the lookups completed, kept with their IAPWS-IF97
// values, a T-s diagram, the address of the last lookup, and help. Each
// job is an addon of the terminal, in the manner of xterm.js's own
// (activate, dispose): the size (tamano.js), the runs (corrida.js), the
// kept results (guardados.js, their storage almacen.js) and the service worker
// (trabajador.js). The catalogue of properties comes first and is handed
// to each; without it the terminal and the programs work all the same.
import { Terminal } from './xterm.js';
import { leerCatalogo } from './catalogo.js';
import { direccion, leerDireccion } from './direccion.js';
import { Diagrama } from './diagrama.js';
import { Tamano } from './tamano.js';
import { Corrida } from './corrida.js';
import { Guardados } from './guardados.js';
import { Trabajador } from './trabajador.js';

const PROGRAMAS = ['vaptab', 'liqvap'];
const FUENTE = '"DejaVu Sans Mono", "Liberation Mono", monospace';

const $ = (id) => document.getElementById(id);

leerCatalogo().catch(() => null).then(empezar);

function empezar(catalogo) {
  // Keys typed before the page was ready (index.html keeps them), in order.
  const tempranas = window.teclasTempranas?.terminar() ?? '';

  // The textarea that takes the keys is what a screen reader names.
  Terminal.strings.promptLabel = 'Entrada del programa: escriba la respuesta y pulse Intro';
  Terminal.strings.tooMuchOutput = 'Demasiada salida para leerla: recorra las filas del terminal';

  const quieta = window.matchMedia('(prefers-reduced-motion: reduce)');
  const term = new Terminal({
    cols: 80,
    rows: 25,
    // The programs send a bare line feed to a terminal, as a Unix console
    // expects; the widget must also return to the first column.
    convertEol: true,
    // No blinking for those who asked their system for less motion.
    cursorBlink: !quieta.matches,
    scrollback: 1000,
    fontFamily: FUENTE,
    theme: { background: '#000000', foreground: '#c0c0c0', cursor: '#c0c0c0' },
  });
  const contenedor = $('terminal');
  term.open(contenedor);
  quieta.addEventListener('change', () => { term.options.cursorBlink = !quieta.matches; });

  const botones = new Map(PROGRAMAS.map((p) => [p, $(`programa-${p}`)]));
  const guardados = new Guardados(new Diagrama($('diagrama')), catalogo);
  const corrida = new Corrida({
    claves: (programa) => catalogo?.claves(programa) ?? null,
    unidades: catalogo?.unidadesHabladas ?? {},
    alResultado: (r, { enRepeticion, quedan }) => {
      guardados.guardar(r, enRepeticion);
      // An address being replayed keeps its own until its last lookup.
      if (!quedan) history.replaceState(null, '', direccion(r.programa, r.respuestas));
    },
    // The buttons act once a program runs: before, a click would be lost.
    alEmpezar: () => { for (const b of botones.values()) b.disabled = false; },
  });
  corrida.retenidas = tempranas;
  for (const addon of [new Tamano(contenedor, FUENTE), corrida, guardados, new Trabajador()]) {
    term.loadAddon(addon);
  }

  // What the page shows and the browser tests read.
  const pagina = {
    term,
    get programa() { return corrida.programa; },
    get etapa() { return corrida.etapa; },
    get codigoSalida() { return corrida.codigoSalida; },
    get consola() { return corrida.consola; },
    get guardados() { return guardados.guardados; },
    get if97() { return guardados.if97; },
    quieto: () => corrida.quieto(),
  };
  window.pagina = pagina;

  function elegir(nombre, respuestas = []) {
    for (const [p, boton] of botones) boton.setAttribute('aria-pressed', p === nombre);
    if (respuestas.length === 0 && location.hash !== `#${nombre}`) {
      history.replaceState(null, '', `#${nombre}`);
    }
    corrida.elegir(nombre, respuestas);
  }

  // A tap or a click anywhere on the terminal, its frame too, gives it the keys.
  contenedor.addEventListener('pointerup', () => term.focus());
  for (const [p, boton] of botones) boton.addEventListener('click', () => elegir(p));

  // Another address typed or followed on the open page: that program, and
  // the answers it carries. replaceState, which the page uses for its own
  // address, fires no hashchange. A program the page does not have is said.
  function seguirDireccion() {
    const { programa, respuestas } = leerDireccion(location.hash, PROGRAMAS);
    const pedido = location.hash.replace(/^#/, '').split('/')[0];
    elegir(programa || PROGRAMAS[0], respuestas);
    if (!programa && pedido !== '') {
      let nombre = pedido;
      try {
        nombre = decodeURIComponent(pedido);
      } catch {}
      $('aviso').textContent = `No hay ningún programa «${nombre}»: se ejecuta ${PROGRAMAS[0]}.`;
    }
  }
  window.addEventListener('hashchange', seguirDireccion);

  // IAPWS-IF97 is only for the comparison: the programs run without it.
  guardados.cargar();
  pagina.if97Listo = import('./iapws.js').then((m) => m.cargarIF97()).catch(() => null)
    .then((f) => guardados.conIF97(f));
  fetch('diagrama.json').then((r) => r.json()).then((d) => guardados.diagrama.dibujar(d)).catch(() => {});

  seguirDireccion();
}

// The sessions the browser tests type at the page, and the screens they
// must leave. The README's two example sessions come from README.md
// itself, so that the page is held to what the README shows; the others
// end with a screen kept in pantallas/, exactly as the terminal shows it.
//
// Keys are strings typed key by key: '\n' is Enter, '\b' Backspace and
// '\x04' Ctrl-D. After each string the test waits until the program waits
// for input again, or has ended.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const RAIZ = path.resolve(__dirname, '..', '..');
const TERMINADO = 'Programa terminado';

// Every prompt after which the user types an answer, as the programs write
// it (liqvap's repeat question has no blank after the colon).
const PREGUNTAS = {
  vaptab: ['\t PRESION [Pa]: ', '\t SELECCION: ', '\t VALOR: ', '\t \u00bfOTRA? (S/N): '],
  liqvap: ['\t SELECCION: ', '\t VALOR: ', '\t \u00bfOTRA? (S/N):'],
};

// A line of text as the terminal shows it: tabs to the next multiple of
// eight columns, no blanks at the end.
function comoPantalla(linea) {
  let s = '';
  for (const c of linea) s += c === '\t' ? ' '.repeat(8 - (s.length % 8)) : c;
  return s.trimEnd();
}

function pantalla(nombre) {
  const texto = fs.readFileSync(path.join(__dirname, 'pantallas', nombre), 'utf8');
  return texto.replace(/\n$/, '').split('\n');
}

// The fenced blocks of the README's section "A session", in order.
function bloquesDelReadme() {
  const readme = fs.readFileSync(path.join(RAIZ, 'README.md'), 'utf8');
  const seccion = readme.split(/^## /m).find((s) => s.startsWith('A session\n'));
  if (!seccion) throw new Error('README.md has no section "A session"');
  return [...seccion.matchAll(/^```\n([\s\S]*?)^```$/gm)].map((m) =>
    m[1].replace(/\n$/, '').split('\n'));
}

// What the user typed in a README block: the rest of each prompt's line.
function respuestas(programa, lineas) {
  const teclas = [];
  for (const linea of lineas) {
    const pregunta = PREGUNTAS[programa].find((p) => linea.startsWith(p));
    if (pregunta) teclas.push(`${linea.slice(pregunta.length)}\n`);
  }
  return teclas;
}

function sesionDelReadme(programa, lineas, antes) {
  return {
    nombre: `${programa}: the README's session`,
    programa,
    teclas: respuestas(programa, lineas),
    esperado: [...antes, ...lineas.map(comoPantalla), TERMINADO],
  };
}

function sesiones() {
  const [vaptab, liqvap] = bloquesDelReadme();
  if (!vaptab || !liqvap) throw new Error('README.md: "A session" needs two examples');
  return [
    // vista 'todo': every line the terminal holds, scrolled off or not;
    // 'pantalla': the 25 rows on screen. Each session ends the program
    // unless termina is false.
    { ...sesionDelReadme('vaptab', vaptab, []), vista: 'todo' },
    // The README shows liqvap's session from the prompt after its menu.
    { ...sesionDelReadme('liqvap', liqvap, pantalla('liqvap_menu.txt')), vista: 'todo' },
    {
      nombre: 'vaptab: text where the pressure goes',
      programa: 'vaptab',
      teclas: ['abc\n', 'n\n'],
      vista: 'todo',
      esperado: pantalla('vaptab_dato_no_valido.txt'),
    },
    {
      nombre: 'liqvap: a selection off the menu, then a value out of range',
      programa: 'liqvap',
      teclas: ['12\n', 's\n', '1\n', '500\n', 'n\n'],
      vista: 'pantalla',
      esperado: pantalla('liqvap_fuera_de_rango.txt'),
    },
    {
      nombre: 'vaptab: Ctrl-D at the selection prompt ends the input',
      programa: 'vaptab',
      teclas: ['6000\n', '\x04'],
      vista: 'todo',
      esperado: pantalla('vaptab_fin_en_seleccion.txt'),
    },
    {
      // Were the erased x handed over, the pressure would not read and the
      // message would stand instead of the menu; were the erased y left on
      // screen, the line would not read 6000.
      nombre: 'vaptab: Backspace edits the line before Enter hands it over',
      programa: 'vaptab',
      teclas: ['x\b6000y\b\n', '\x04'],
      vista: 'todo',
      esperado: pantalla('vaptab_fin_en_seleccion.txt'),
    },
    {
      nombre: 'vaptab: a lookup between two pressure blocks',
      programa: 'vaptab',
      teclas: ['20000\n', '1\n', '200\n', 'n\n'],
      vista: 'todo',
      esperado: pantalla('vaptab_entre_bloques.txt'),
    },
    {
      // The menu and the value prompt are written, and not waited at.
      nombre: 'vaptab: three answers on one line, a lookup between two rows',
      programa: 'vaptab',
      teclas: ['6000 2 30000\n', 'n\n'],
      vista: 'todo',
      esperado: pantalla('vaptab_una_linea.txt'),
    },
    {
      nombre: 'liqvap: a lookup in a falling column',
      programa: 'liqvap',
      teclas: ['4 150000\n', 'n\n'],
      vista: 'todo',
      esperado: pantalla('liqvap_columna_decreciente.txt'),
    },
    {
      nombre: 'vaptab: another lookup clears the screen and starts at the top',
      programa: 'vaptab',
      teclas: ['6000 1 100\n', 's\n'],
      termina: false,
      vista: 'pantalla',
      esperado: pantalla('vaptab_otra.txt'),
    },
  ];
}

// The bytes a program reads from these keys at a console in line mode, up
// to the end of the input: what a pipe must carry for the same session.
function entradaDeLasTeclas(teclas) {
  let bytes = '';
  let linea = '';
  for (const c of teclas.join('')) {
    if (c === '\b') linea = linea.slice(0, -1);
    else if (c === '\x04') {
      if (linea === '') return bytes;
      bytes += linea;
      linea = '';
    } else if (c === '\n') {
      bytes += `${linea}\n`;
      linea = '';
    } else linea += c;
  }
  return bytes + linea;
}

// A path from the environment, relative to where the command was typed
// (npm runs the tests in web/ and says where it was started in INIT_CWD),
// or the default under the top of the tree.
function ruta(variable, porDefecto) {
  const valor = process.env[variable];
  if (!valor) return path.join(RAIZ, porDefecto);
  return path.resolve(process.env.INIT_CWD || process.cwd(), valor);
}

module.exports = { RAIZ, TERMINADO, sesiones, entradaDeLasTeclas, comoPantalla, ruta };

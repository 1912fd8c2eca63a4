// The page's reading of a run: which answers and which printed numbers make
// each completed lookup, with answers typed ahead, on one line, or after a
// rejected one; the CSV; the address; the hint for a decimal comma.
import test from 'node:test';
import assert from 'node:assert/strict';
import { Transcripcion, conPunto } from '../transcripcion.js';
import { comparar } from '../comparacion.js';
import { aCSV, textoDe, FORMAS } from '../hoja.js';
import { direccion, leerDireccion } from '../direccion.js';
import { readFile } from 'node:fs/promises';
import { leerCatalogo, crearCatalogo } from '../catalogo.js';
import { leerEntrada, FORMA } from '../almacen.js';

const catalogo = await leerCatalogo();
const claves = (programa) => catalogo.claves(programa);

const BORRAR = '\x1b[H\x1b[2J';
const MENU_V = '\n\t INICIAR BUSQUEDA POR:\n\n\t T_[°C]----------PULSAR #1\n\t v_[cm^3/g]------PULSAR #2\n\t u_[kJ/kg]-------PULSAR #3\n\t h_[kJ/kg]-------PULSAR #4\n\t s_[kJ/(kg.K)]---PULSAR #5';
const OTRA_V = '\n\n\t ¿OTRA? (S/N): ';
const BLOQUE_V = '\n\t T= 100_[°C]\n\n\t P= 6000_[Pa]\n\n\t v= 28675.5_[cm^3/g]\n\n\t u= 2516_[kJ/kg]\n\n\t h= 2688.050049_[kJ/kg]\n\n\t s= 8.6822_[kJ/(kg.K)]';
const VALORES_V = { T: '100', P: '6000', v: '28675.5', u: '2516', h: '2688.050049', s: '8.6822' };
const BLOQUE_L = '\n\t T=   4.5_[°C]\n\n\t P=   842.5_[Pa]\n\n\t vf=  1.00012_[cm^3/g]\n\n\t vg=  152176_[cm^3/g]\n\n\t uf=  18.869999_[kJ/kg]\n\n\t ug=  2381.600098_[kJ/kg]\n\n\t hf=  18.880001_[kJ/kg]\n\n\t hfg= 2490.75_[kJ/kg]\n\n\t hg=  2509.649902_[kJ/kg]\n\n\t sf=  0.06855_[kJ/(kg.K)]\n\n\t sg=  9.038549_[kJ/(kg.K)]';

// Each step is ['in', line handed over] or ['out', text written].
const CASOS = [
  {
    nombre: 'three answers on one line, typed before the prompts are out',
    programa: 'vaptab',
    pasos: [['in', '6000 1 100'], ['out', `${BORRAR}R.M.T.L.\n\n\t PRESION [Pa]: `],
      ['out', `${MENU_V}\n\n\t SELECCION: `], ['out', '\n\t VALOR: '], ['out', BLOQUE_V + OTRA_V], ['in', 'n']],
    esperado: [{ respuestas: ['6000', '1', '100'], valores: VALORES_V }],
  },
  {
    // The rest of a line with a rejected answer is dropped: "1 100" is no
    // answer to the repeat question or the next pressure.
    nombre: 'a rejected pressure, then a lookup after the repeat question',
    programa: 'vaptab',
    pasos: [['out', `${BORRAR}R.M.T.L.\n\n\t PRESION [Pa]: `], ['in', 'abc 1 100'],
      ['out', `\n\t DATO NO VALIDO${OTRA_V}`], ['in', 'si'],
      ['out', `${BORRAR}R.M.T.L.\n\n\t PRESION [Pa]: `], ['in', '6000'],
      ['out', `${MENU_V}\n\n\t SELECCION: `], ['in', '1'], ['out', '\n\t VALOR: '], ['in', '100'],
      // The program writes its result in pieces.
      ['out', BLOQUE_V.slice(0, 40)], ['out', BLOQUE_V.slice(40) + OTRA_V.slice(0, 6)], ['out', OTRA_V.slice(6)]],
    esperado: [{ respuestas: ['6000', '1', '100'], valores: VALORES_V }],
  },
  {
    nombre: 'a value out of range keeps nothing',
    programa: 'vaptab',
    pasos: [['out', `${BORRAR}R.M.T.L.\n\n\t PRESION [Pa]: `], ['in', '6000 1 20'],
      ['out', `${MENU_V}\n\n\t SELECCION: \n\t VALOR: \n\t EL VALOR NO ESTA AL MENOS EN UNA TABLA${OTRA_V}`]],
    esperado: [],
  },
  {
    nombre: 'liqvap: its eleven properties, its repeat question without a blank',
    programa: 'liqvap',
    pasos: [['out', `${BORRAR}\n\t INICIAR BUSQUEDA POR:\n\n\t T_[°C]-----------PULSAR #1\n\n\t SELECCION: `],
      ['in', '1'], ['out', '\n\t VALOR: '], ['in', '4.5'], ['out', `${BLOQUE_L}\n\n\t ¿OTRA? (S/N):`]],
    esperado: [{ respuestas: ['1', '4.5'], valores: { T: '4.5', P: '842.5', vf: '1.00012', vg: '152176', uf: '18.869999', ug: '2381.600098', hf: '18.880001', hfg: '2490.75', hg: '2509.649902', sf: '0.06855', sg: '9.038549' } }],
  },
];

test('completed lookups, read from a run', async (t) => {
  for (const c of CASOS) {
    await t.test(c.nombre, () => {
      const vistos = [];
      const tr = new Transcripcion(c.programa, claves(c.programa), (r) => vistos.push(r));
      for (const [lado, texto] of c.pasos) {
        if (lado === 'in') tr.entrada(`${texto}\n`);
        else tr.salida(new TextEncoder().encode(texto));
      }
      assert.deepEqual(vistos.map(({ respuestas, valores }) => ({ respuestas, valores })), c.esperado);
    });
  }
});

// A value of the page's own in the catalogue (one the program does not
// print) is no result line: liqvap's lookups are still read, kept and
// compared, the value in no row.
test('a value apart in the catalogue: liqvap lookups still kept', async () => {
  const datos = JSON.parse(await readFile(new URL('../propiedades.json', import.meta.url), 'utf8'));
  datos.liqvap.push({ ...datos.liqvap.find((p) => p.clave === 'hfg'), clave: 'hfgx', columna: null, menu: null, impresa: false });
  const conAparte = crearCatalogo(datos);
  const vistos = [];
  const tr = new Transcripcion('liqvap', conAparte.claves('liqvap'), (r) => vistos.push(r));
  tr.salida(`${BORRAR}\n\t SELECCION: `);
  tr.entrada('1 4.5\n');
  tr.salida(`\n\t VALOR: ${BLOQUE_L}\n\n\t ¿OTRA? (S/N):`);
  assert.equal(vistos.length, 1, 'the lookup is read');
  const guardado = leerEntrada({ ...vistos[0], forma: FORMA }, conAparte);
  assert.ok(guardado, 'and kept');
  assert.deepEqual(comparar(guardado, null, conAparte).filas.map((f) => f.clave), claves('liqvap'));
  assert.ok(conAparte.aparte.liqvap.some((p) => p.clave === 'hfgx'), 'the value kept apart');
});

test('CSV: a header with units, the printed numbers, IF97 and deviation, quoted where needed', () => {
  const resultado = { programa: 'vaptab', respuestas: ['6000', '1', '100'], valores: VALORES_V };
  const if97 = {
    vapor: () => ({ estado: 'vapor', p: 6000, t: 100, v: 28678, u: 2515.855, h: 2687.923, s: 8.68558 }),
  };
  const csv = aCSV([{ resultado, comparacion: comparar(resultado, if97, catalogo) }], catalogo);
  assert.ok(csv.startsWith('\ufeffprograma,'));
  const [cabecera, fila, fin] = csv.slice(1).split('\r\n');
  assert.equal(fin, '');
  const c = cabecera.split(',');
  const f = fila.split(',');
  assert.equal(c.length, f.length);
  const en = (n) => f[c.indexOf(n)];
  assert.equal(en('v [cm³/g]'), '28675.5');
  assert.equal(en('v IF97 [cm³/g]'), '28678');
  assert.equal(en('v desviación [%]'), '-0.008717');
  assert.equal(en('h desviación [kJ/kg]'), '0.127');
  assert.equal(en('vf [cm³/g]'), '', 'a vaptab row has no liqvap columns');
  assert.equal(en('respuestas'), '6000 1 100');
});

test('the Spanish form: a BOM, semicolons, decimal commas quoted; Copiar with bare numbers and units apart', () => {
  const resultado = { programa: 'vaptab', respuestas: ['6000', '1', '100'], valores: { ...VALORES_V, P: '2.4e+07' } };
  const if97 = {
    vapor: () => ({ estado: 'vapor', p: 24e6, t: 100, v: 28678, u: 2515.855, h: 2687.923, s: 8.68558 }),
  };
  const comparacion = comparar(resultado, if97, catalogo);
  const [cabecera, fila] = aCSV([{ resultado, comparacion, mezcla: null }], catalogo, FORMAS.es).split('\r\n');
  assert.ok(cabecera.startsWith('\ufeffprograma;respuestas;T [°C];T IF97 [°C];T desviación [°C];P [Pa];'));
  assert.ok(fila.startsWith('vaptab;6000 1 100;100;100;0;"2,4e+07";24000000;0;"28675,5";28678;"-0,008717";'), fila);
  assert.equal(textoDe(resultado, comparacion, null, 'vaptab: P = 2.4e+07 Pa, T = 100 °C', FORMAS.es).split('\n').slice(0, 4).join('\n'),
    ['vaptab: P = 2.4e+07 Pa, T = 100 °C (respuestas: 6000 1 100)',
      'propiedad\tunidad\tprograma\tIAPWS-IF97\tdesviación\tunidad de la desviación',
      'T\t°C\t100\t100\t0\t°C', 'P\tPa\t2,4e+07\t24000000\t0\t%'].join('\n'));
});

test('the address of a lookup, there and back; the decimal comma hint', () => {
  for (const [programa, respuestas, hash] of [
    ['vaptab', ['20500', '1', '72.69'], '#vaptab/20500/1/72.69'],
    ['liqvap', ['1', '4.5'], '#liqvap/1/4.5'],
    ['vaptab', ['6000', '1', '1e2/x'], '#vaptab/6000/1/1e2%2Fx'],
  ]) {
    assert.equal(direccion(programa, respuestas), hash);
    assert.deepEqual(leerDireccion(hash, ['vaptab', 'liqvap']), { programa, respuestas });
  }
  assert.deepEqual(leerDireccion('#otro/1', ['vaptab', 'liqvap']), { programa: null, respuestas: [] });
  for (const [linea, pista] of [['300,5', '300.5'], ['6000 1 300,5', '300.5'], ['300,', null],
    ['1,5 2', '1.5'], ['300.5', null], ['s,n', null]]) {
    assert.equal(conPunto(linea), pista, linea);
  }
});

// Which IF97 state each result is held against, and what is left blank.
test('the IF97 state of a result: vapour, saturated vapour, above the critical point, outside', () => {
  const vapor = { estado: 'vapor', p: 6000, t: 100, v: 28678, u: 2515.86, h: 2687.92, s: 8.6856 };
  const saturado = { estado: 'saturado', p: 6000, t: 36.16, v: 23733, u: 2424.9, h: 2567.3, s: 8.3291 };
  const liquido = { p: 842.6, v: 1.00008, u: 18.92, h: 18.92, s: 0.0687 };
  const gas = { p: 842.6, v: 151975, u: 2381.1, h: 2509.15, s: 9.0377 };
  const if97 = (r) => ({ vapor: () => r, saturacion: () => ({ estado: 'saturado', liquido, vapor: gas }) });
  const v = (valores) => ({ programa: 'vaptab', respuestas: [], valores: { ...VALORES_V, ...valores } });
  const l = (t) => ({ programa: 'liqvap', respuestas: [], valores: { T: t, P: '842.5', vf: '1.00012', vg: '152176', uf: '18.87', ug: '2381.6', hf: '18.88', hfg: '2490.75', hg: '2509.65', sf: '0.06855', sg: '9.038549' } });
  const fila = (c, clave) => c.filas.find((f) => f.clave === clave);
  for (const [nombre, resultado, modelo, nota, clave, if97valor] of [
    ['vapour at its P and T', v({}), vapor, /^vapor a la presión/, 'v', 28678],
    ['at or below saturation: the saturated vapour', v({ T: '36' }), saturado, /temperatura de saturación/, 'T', 36.16],
    ['outside IF97', v({}), { estado: 'fuera' }, /fuera del dominio/, 'v', null],
    ['liqvap: saturation at its T, hfg as hg - hf', l('4.5'), null, /^saturación/, 'hfg', gas.h - liquido.h],
    ['liqvap above 373.946 °C: nothing', l('374'), null, /temperatura crítica/, 'vg', null],
  ]) {
    const c = comparar(resultado, if97(modelo), catalogo);
    assert.match(c.nota, nota, nombre);
    assert.equal(fila(c, clave).if97, if97valor, nombre);
    if (if97valor === null) assert.equal(fila(c, clave).desvio, null, nombre);
  }
  assert.equal(fila(comparar(l('4.5'), if97(null), catalogo), 'T').if97, null, 'liqvap\'s T is what IF97 is given');
});

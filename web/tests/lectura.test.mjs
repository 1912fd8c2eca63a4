// What the page reads and says, without a browser: the words a screen
// reader hears, the stored entries taken or skipped, the quality x as
// typed, and the CSV's columns of wet steam.
import test from 'node:test';
import assert from 'node:assert/strict';
import { hablado } from '../habla.js';
import { leerGuardados, notaIlegibles } from '../almacen.js';
import { leerTitulo, compararMezcla, seis } from '../mezcla.js';
import { comparar } from '../comparacion.js';
import { aCSV } from '../hoja.js';
import { leerCatalogo } from '../catalogo.js';

const catalogo = await leerCatalogo();

test('the screen reader hears units as words and decimals with a comma', () => {
  for (const [programa, dicho] of [
    ['\x1b[H\x1b[2JR.M.T.L.\n\n\t PRESION [Pa]: ', 'R.M.T.L.\nPRESION en pascales:'],
    ['\t s_[kJ/(kg.K)]---PULSAR #5', 's kilojulios por kilogramo y kelvin: PULSAR #5'],
    ['\t v= 28675.5_[cm^3/g]\n\n\t s= 8.6822_[kJ/(kg.K)]',
      'v= 28675,5 centímetros cúbicos por gramo\ns= 8,6822 kilojulios por kilogramo y kelvin'],
    ['\t P=   2.205594e+07_[Pa]', 'P= 2,205594 por diez a la 7 pascales'],
    ['\t T=   4.5_[°C]', 'T= 4,5 grados Celsius'],
    ['\t hfg= 2490.75_[kJ/kg]', 'hfg= 2490,75 kilojulios por kilogramo'],
  ]) assert.equal(hablado(programa, catalogo.unidadesHabladas), dicho);
});

const V = { T: '100', P: '6000', v: '28675.5', u: '2516', h: '2688.050049', s: '8.6822' };
const bueno = { programa: 'vaptab', respuestas: ['6000', '1', '100'], valores: V };

test('stored entries: each checked for its shape, a bad one skipped and counted', () => {
  for (const [nombre, texto, leidos, ilegibles] of [
    ['nothing stored', null, 0, 0],
    ['one good', JSON.stringify([bueno]), 1, 0],
    ['no answers', JSON.stringify([bueno, { programa: 'vaptab', valores: V }]), 1, 1],
    ['not JSON', '[{"programa"', 0, 1],
    ['not a list', '{"programa": "vaptab"}', 0, 1],
    // An entry of the current shape holds every property; one written
    // before a property joined the catalogue lacks it, and still reads.
    ['a value missing', JSON.stringify([{ ...bueno, forma: 2, valores: { ...V, s: undefined } }]), 0, 1],
    ['an older shape without a property', JSON.stringify([{ ...bueno, valores: { ...V, s: undefined } }]), 1, 0],
    ['an older shape without T', JSON.stringify([{ ...bueno, valores: { ...V, T: undefined } }]), 0, 1],
    ['a value not a number', JSON.stringify([{ ...bueno, valores: { ...V, v: 'x' } }]), 0, 1],
    ['another program', JSON.stringify([{ ...bueno, programa: 'constructor' }]), 0, 1],
    ['a quality out of range', JSON.stringify([{ ...bueno, programa: 'liqvap', x: 2 }]), 0, 1],
    ['null and a number', '[null, 3]', 0, 2],
  ]) {
    const r = leerGuardados(texto, catalogo);
    assert.deepEqual([r.resultados.length, r.ilegibles], [leidos, ilegibles], nombre);
  }
  assert.equal(notaIlegibles(1), '1 resultado guardado no se pudo leer');
  assert.equal(notaIlegibles(3), '3 resultados guardados no se pudieron leer');
});

test('the quality x as typed: 0 to 1, point or comma', () => {
  for (const [texto, x] of [['0.25', 0.25], ['0,5', 0.5], ['1', 1], ['0', 0], ['.5', 0.5], [' 0.75 ', 0.75],
    ['1.5', null], ['-0.1', null], ['', null], ['x', null], ['0.2.1', null], ['1e-1', null]]) {
    assert.equal(leerTitulo(texto), x, JSON.stringify(texto));
  }
  assert.deepEqual([seis(418.7576310000001), seis(2516), seis(0.1)], ['418.757631', '2516', '0.1']);
});

// liqvap's row at 100 °C, as printed.
const L = {
  T: '100', P: '101325', vf: '1.0435', vg: '1671.900024', uf: '418.98999', ug: '2506',
  hf: '419.100006', hfg: '2256.5', hg: '2675.600098', sf: '1.307', sg: '7.3541',
};

test('the CSV gets the quality x and the mixture, empty where no x was given', () => {
  const conX = { programa: 'liqvap', respuestas: ['1', '100'], valores: L, x: 0.25 };
  const sinX = { programa: 'liqvap', respuestas: ['1', '100'], valores: L };
  const fila = (r) => ({ resultado: r, comparacion: comparar(r, null, catalogo),
    mezcla: r.x === undefined ? null : compararMezcla(r.valores, r.x, null, catalogo) });
  const lineas = aCSV([fila(conX), fila(sinX)], catalogo).slice(1).split('\r\n');
  assert.deepEqual(lineas[0].split(',').slice(-5), ['x', 'v mezcla', 'u mezcla', 'h mezcla', 's mezcla']);
  assert.deepEqual(lineas[1].split(',').slice(-5), ['0.25', '418.757631', '940.742493', '983.225006', '2.818775']);
  assert.deepEqual(lineas[2].split(',').slice(-5), ['', '', '', '', '']);
});

test('a CSV field with a carriage return stays one quoted field', () => {
  // An answer may hold a CR (an address's %0D): unquoted, it would end the
  // row early for a spreadsheet that takes a lone CR as a line end.
  const r = { programa: 'vaptab', respuestas: ['6000\r1', '100'], valores: V };
  const csv = aCSV([{ resultado: r, comparacion: comparar(r, null, catalogo), mezcla: null }], catalogo);
  assert.ok(csv.includes('vaptab,"6000\r1 100",'), JSON.stringify(csv.slice(0, 200)));
});

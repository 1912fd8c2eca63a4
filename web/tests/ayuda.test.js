// The help's figures for the interpolation's accuracy are those of
// docs/accuracy.md, which tools/precision.py rewrites: when it does, the
// help must follow.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { RAIZ } = require('./sesiones.js');

const ayuda = fs.readFileSync(path.join(RAIZ, 'web', 'index.html'), 'utf8').replace(/\s+/g, ' ');
const informe = fs.readFileSync(path.join(RAIZ, 'docs', 'accuracy.md'), 'utf8');

// The table that follows a line of the report: its rows by property, each
// [largest difference, where it lies].
function tabla(despues) {
  const desde = informe.indexOf(despues);
  assert.ok(desde >= 0, `docs/accuracy.md has no "${despues}"`);
  const filas = {};
  for (const linea of informe.slice(desde).split('\n').slice(1)) {
    const m = linea.match(/^\| (\w+) \| [^|]+ \| ([^|]+) \|[^|]+\| ([^|]+) \|/);
    if (m) filas[m[1]] = [m[2].trim(), m[3].trim()];
    else if (Object.keys(filas).length > 0 && !linea.startsWith('|')) break;
  }
  return filas;
}

// Where the report puts a largest difference, as the help words it.
const mpaYGrados = (donde) => {
  const [, p, t] = donde.match(/^(\S+) Pa, (\S+) C$/);
  return `a ${Number(p) / 1e6} MPa y ${Math.round(Number(t))} °C`;
};
const paYGrados = (donde) => `(${donde.replace(/ C$/, ' °C')})`;

test('the help quotes the largest deviations as docs/accuracy.md gives them', () => {
  for (const [dice, despues, propiedad, redondeo, lugar] of [
    ['−9.6 % en v a 20 MPa y 374 °C', 'At the tabulated pressures only', 'v', (x) => x.toFixed(1), mpaYGrados],
    ['hasta un +100.6 % (20526 Pa, 72.69 °C)', 'All states:', 'v', (x) => x.toFixed(1), paYGrados],
    ['hasta −223 kJ/kg en h (24 MPa, 1000 °C)', 'All states:', 'h', (x) => x.toFixed(0)],
    ['P dentro del 1.21 %', 'Up to 340 C', 'P', (x) => x.toFixed(2)],
    ['hfg dentro de 7.4 kJ/kg', 'Up to 340 C', 'hfg', (x) => Math.abs(x).toFixed(1)],
    ['hasta +25.5 % en vf', '## Saturation', 'vf', (x) => x.toFixed(1)],
    ['−234 kJ/kg en hfg', '## Saturation', 'hfg', (x) => x.toFixed(0)],
  ]) {
    assert.ok(ayuda.includes(dice), `the help no longer says "${dice}"`);
    const [texto, donde] = tabla(despues)[propiedad];
    const valor = Number(texto);
    const cifra = redondeo(valor).replace(/^-/, '−');
    assert.ok(dice.includes(cifra.replace(/^\+/, '')), `"${dice}": docs/accuracy.md gives ${valor}`);
    if (lugar) assert.ok(dice.includes(lugar(donde)), `"${dice}": docs/accuracy.md puts it at ${donde}`);
  }
});

// Kept results as they pile up and as storage may hold them: 3000 of them
// cost a lookup and a reload no more than none does, a malformed entry is
// skipped and counted, never fatal, and a liqvap result's wet steam is the
// mixture of the printed values, beside IAPWS-IF97's.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { preparar, PLAZO } = require('./pestana.js');

const pagina = preparar();
const { abrir } = pagina;
const LARGO = { timeout: 180000 };

const VALORES_V = { T: '100', P: '6000', v: '28675.5', u: '2516', h: '2688.050049', s: '8.6822' };
const bueno = (i) => ({
  programa: 'vaptab', respuestas: ['6000', '1', String(100 + i / 8)], valores: { ...VALORES_V, T: String(100 + i / 8) },
});
const muchos = (n) => Array.from({ length: n }, (_, i) => bueno(i));

const mediana = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The time of a lookup (Enter to its result kept and the next question
// shown) and of a reload (to the program waiting and the kept results
// drawn), median of three, in ms.
async function medir(n) {
  const t = await abrir('#vaptab', { guardados: muchos(n) });
  try {
    await t.quieto();
    await t.page.evaluate(() => window.pagina.if97Listo);
    const consultas = [];
    for (let i = 0; i < 3; i++) {
      await t.teclear(`6000 1 ${300 + i}`);
      const antes = await t.page.evaluate(() => window.pagina.guardados.length);
      const inicio = performance.now();
      await t.page.keyboard.press('Enter');
      await t.page.waitForFunction((k) => window.pagina.guardados.length === k + 1 &&
        document.querySelector('#lista table'), { polling: 5 }, antes);
      await t.quieto();
      consultas.push(performance.now() - inicio);
      await t.teclear('s\n');
    }
    const recargas = [];
    for (let i = 0; i < 3; i++) {
      const inicio = performance.now();
      await t.page.reload();
      await t.quieto();
      await t.page.evaluate(() => window.pagina.if97Listo);
      await t.page.waitForFunction(() => document.querySelector('#lista table'), { polling: 5 });
      recargas.push(performance.now() - inicio);
    }
    const guardados = await t.page.evaluate(() => window.pagina.guardados.length);
    assert.equal(guardados, n + 3);
    assert.ok(await t.page.$$eval('#lista table', (ts) => ts.length) <= 23, 'a reload draws a batch, not all');
    return { consulta: mediana(consultas), recarga: mediana(recargas) };
  } finally {
    await t.cerrar();
  }
}

test('3000 kept results cost a lookup and a reload no more than twice what none cost', LARGO, async () => {
  const tiempos = {};
  for (const n of [0, 1000, 3000]) tiempos[n] = await medir(n);
  console.log('ms per lookup and per reload, by results kept:', JSON.stringify(Object.fromEntries(
    Object.entries(tiempos).map(([n, { consulta, recarga }]) => [n, [Math.round(consulta), Math.round(recarga)]]))));
  assert.ok(tiempos[3000].consulta <= 2 * tiempos[0].consulta, JSON.stringify(tiempos));
  assert.ok(tiempos[3000].recarga <= 2 * tiempos[0].recarga, JSON.stringify(tiempos));
});

test('the rest of the kept results are drawn on demand', PLAZO, async () => {
  const t = await abrir('#vaptab', { guardados: muchos(120) });
  try {
    await t.quieto();
    await t.page.evaluate(() => window.pagina.if97Listo);
    const tablas = () => t.page.$$eval('#lista table', (ts) => ts.length);
    assert.equal(await tablas(), 20);
    assert.equal(await t.page.$eval('#mas-resultados', (b) => b.textContent), 'Mostrar 20 más (quedan 100)');
    for (let i = 0; i < 5; i++) await t.page.click('#mas-resultados');
    assert.equal(await tablas(), 120);
    assert.equal(await t.page.$eval('#mas-resultados', (b) => b.hidden), true);
  } finally {
    await t.cerrar();
  }
});

test('a malformed kept entry is skipped and counted, never fatal', PLAZO, async () => {
  const sinRespuestas = { programa: 'vaptab', valores: VALORES_V };
  for (const [guardado, vistos, nota] of [
    [[bueno(0), sinRespuestas], 1, '1 resultado guardado no se pudo leer'],
    ['{"programa": "vaptab"', 0, '1 resultado guardado no se pudo leer'],
    [{ programa: 'vaptab' }, 0, '1 resultado guardado no se pudo leer'],
    [[null, 7, { ...bueno(1), valores: { ...VALORES_V, s: {} } }, bueno(2),
      { ...bueno(3), programa: 'toString' }, { ...bueno(4), programa: 'liqvap' }], 1,
    '5 resultados guardados no se pudieron leer'],
  ]) {
    const t = await abrir('#vaptab', { guardados: guardado });
    try {
      assert.equal(await t.quieto(), 'ejecutando', JSON.stringify(guardado));
      assert.equal((await t.guardados()).length, vistos, JSON.stringify(guardado));
      assert.equal(await t.page.$eval('#nota-resultados', (p) => (p.hidden ? '' : p.textContent)), nota);
      // The page goes on: a lookup is kept, and the bad entries with it,
      // untouched, for a later page that can read them.
      await t.teclear('6000 1 100\n');
      assert.equal((await t.guardados()).length, vistos + 1);
      await t.page.reload();
      await t.quieto();
      assert.equal(await t.page.$eval('#nota-resultados', (p) => (p.hidden ? '' : p.textContent)), nota);
      const guardado2 = await t.page.evaluate(() => JSON.parse(localStorage.getItem('vaptab-liqvap:resultados')));
      assert.equal(guardado2.length, vistos + 1 + Number(nota.match(/\d+/)[0]));
      // "Borrar todos" clears them too.
      await t.page.click('#borrar');
      assert.equal(await t.page.$eval('#nota-resultados', (p) => p.hidden), true);
      assert.equal(await t.page.evaluate(() => localStorage.getItem('vaptab-liqvap:resultados')), null);
      assert.deepEqual(t.errores, []);
    } finally {
      await t.cerrar();
    }
  }
});

// python3-iapws at 100 °C, saturation mixed at x = 0.25: v in cm³/g, u and h
// in kJ/kg, s in kJ/(kg·K).
const IF97_100_025 = { v: 418.74774186596716, u: 940.7488243143246, h: 983.2173735534858, s: 2.818780008620606 };

test('wet steam: the mixture of the printed values at x, beside IAPWS-IF97\'s, kept across reloads and in the CSV', PLAZO, async () => {
  const t = await abrir('#liqvap');
  try {
    await t.teclear('1 100\ns\n1 374\n');
    await t.page.evaluate(() => window.pagina.if97Listo);
    const campos = await t.page.$$('#lista .titulo-x input');
    assert.equal(campos.length, 2);
    // Each field named with its result, for a screen reader.
    assert.deepEqual(await t.page.$$eval('#lista .titulo-x label', (ls) => ls.map((l) => l.textContent.trim())),
      ['título x de liqvap: T = 374 °C, P = 2.205594e+07 Pa', 'título x de liqvap: T = 100 °C, P = 101325 Pa']);
    // The older result, 100 °C: typed as a person does, with a comma. Its
    // first key, 1, is a valid x; the third makes it 1.5, which takes the
    // mixture away again, on screen and in storage.
    const guardadoX = () => t.page.evaluate(() => JSON.parse(localStorage.getItem('vaptab-liqvap:resultados'))
      .map((e) => e.x ?? null));
    await campos[1].click();
    await t.page.keyboard.type('1');
    assert.deepEqual(await guardadoX(), [null, 1]);
    await t.page.keyboard.type(',5');
    assert.equal(await t.page.$eval('#lista .guardado:nth-child(2) .error', (e) => e.textContent),
      'x es un número de 0 a 1: sin mezcla hasta que lo sea');
    assert.equal((await t.guardados())[1].mezcla, null, 'no mixture at an invalid x');
    assert.deepEqual(await guardadoX(), [null, null]);
    for (let i = 0; i < 3; i++) await t.page.keyboard.press('Backspace');
    await t.page.keyboard.type('0,25');
    let [caliente, r] = await t.guardados();
    assert.equal(caliente.mezcla, null);
    const impreso = (c) => Number(r.filas[c][0]);
    const esperado = {
      v: impreso('vf') + 0.25 * (impreso('vg') - impreso('vf')),
      u: impreso('uf') + 0.25 * (impreso('ug') - impreso('uf')),
      h: impreso('hf') + 0.25 * impreso('hfg'),
      s: impreso('sf') + 0.25 * (impreso('sg') - impreso('sf')),
    };
    for (const c of ['v', 'u', 'h', 's']) {
      const [valor, if97, desvio] = r.mezcla[c];
      assert.equal(valor, esperado[c].toFixed(6).replace(/\.?0+$/, ''), c);
      assert.ok(Math.abs(Number(if97) - IF97_100_025[c]) <= 1e-6 * Math.abs(IF97_100_025[c]), `${c}: ${if97}`);
      const d = c === 'v' ? (esperado.v - IF97_100_025.v) / IF97_100_025.v * 100 : esperado[c] - IF97_100_025[c];
      assert.equal(Number(desvio.split(' ')[0]), Number(d.toPrecision(3)), `${c}: ${desvio}`);
    }
    assert.equal(r.mezcla.v[0], '418.757631');

    // Above IF97's critical temperature: the mixture, and no comparison.
    await campos[0].click();
    await t.page.keyboard.type('0.5');
    [caliente] = await t.guardados();
    assert.deepEqual(caliente.mezcla.h.slice(1), ['—', '—']);
    assert.match(await t.page.$eval('#lista tbody.mezcla td[colspan]', (c) => c.textContent), /temperatura crítica de IAPWS-IF97/);

    await t.page.evaluate(() => history.replaceState(null, '', '#liqvap'));
    await t.page.reload();
    await t.quieto();
    await t.page.evaluate(() => window.pagina.if97Listo);
    assert.deepEqual(await t.page.$$eval('#lista .titulo-x input', (cs) => cs.map((c) => c.value)), ['0.5', '0.25']);
    [, r] = await t.guardados();
    assert.equal(r.mezcla.v[0], '418.757631');

    const csv = await t.page.evaluate(async () => {
      let texto = null;
      const crear = URL.createObjectURL;
      URL.createObjectURL = (b) => { texto = b.text(); return crear(b); };
      HTMLAnchorElement.prototype.click = () => {};
      document.querySelector('input[name=forma-hoja][value=punto]').click();
      document.getElementById('csv').click();
      URL.createObjectURL = crear;
      return [await texto];
    });
    const lineas = csv[0].slice(1).split('\r\n');
    const cabecera = lineas[0].split(',');
    assert.deepEqual(cabecera.slice(-5), ['x', 'v mezcla', 'u mezcla', 'h mezcla', 's mezcla']);
    const fila = lineas[2].split(',');
    assert.deepEqual(fila.slice(-5), ['0.25', '418.757631', r.mezcla.u[0], r.mezcla.h[0], r.mezcla.s[0]]);
  } finally {
    await t.cerrar();
  }
});

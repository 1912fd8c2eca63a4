// The kept results as the storage of one browser holds them for every tab
// of the page: two tabs keeping lookups in turn, a clear in one and a
// lookup in the other, the clear undone; Back, Forward and reload, which
// type an address's lookup again; and storage filled to its quota.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { preparar, PLAZO } = require('./pestana.js');

const pagina = preparar();
const CLAVE = 'vaptab-liqvap:resultados';

// What storage holds: each entry's answers, newest first.
const almacenado = (t) => t.page.evaluate((clave) =>
  (JSON.parse(localStorage.getItem(clave)) ?? []).map((e) => e.respuestas.join(' ')), CLAVE);
const vistos = (t) => t.page.$$eval('#lista table caption', (cs) => cs.length);

test('two tabs keeping lookups in turn keep them all; a clear in one clears the other, and can be undone', PLAZO, async () => {
  const a = await pagina.abrir('#vaptab');
  // B can be made deaf to the storage event for a while: a tab that writes
  // before the other's news has reached it.
  const b = await a.otra('#vaptab', {
    antes: (page) => page.evaluateOnNewDocument(() => window.addEventListener('storage', (e) => {
      if (window.sordo) e.stopImmediatePropagation();
    }, true)),
  });
  const pasos = [];
  // One step in tab t, in front as with a person: keys typed, or a click;
  // then what storage holds.
  const paso = async (que, t, accion) => {
    await t.page.bringToFront();
    if (typeof accion === 'string') await t.teclear(accion);
    else await accion();
    const lista = await almacenado(a);
    pasos.push(`${que}: [${lista.join(', ')}]`);
    return lista;
  };
  try {
    await b.quieto();
    await a.page.bringToFront();
    await a.quieto();
    await paso('A keeps 6000 1 100', a, '6000 1 100\n');
    await paso('B keeps 6000 1 110', b, '6000 1 110\n');
    await b.page.evaluate(() => { window.sordo = true; });
    await paso('A keeps 6000 1 120', a, 's\n6000 1 120\n');
    let lista = await paso('B, not told of it yet, keeps 6000 1 130', b, 's\n6000 1 130\n');
    await b.page.evaluate(() => { window.sordo = false; });
    assert.deepEqual(lista, ['6000 1 130', '6000 1 120', '6000 1 110', '6000 1 100']);
    // Each tab shows what the other kept.
    await a.page.bringToFront();
    await a.page.waitForFunction(() => document.querySelectorAll('#lista table').length === 4);
    assert.equal(await vistos(b), 4);

    lista = await paso('A clears all', a, () => a.page.click('#borrar'));
    assert.deepEqual(lista, []);
    await b.page.bringToFront();
    await b.page.waitForFunction(() => document.querySelectorAll('#lista table').length === 0);
    lista = await paso('B keeps 6000 1 140', b, 's\n6000 1 140\n');
    assert.deepEqual(lista, ['6000 1 140'], 'what A cleared stays cleared');
    await a.page.bringToFront();
    await a.page.waitForFunction(() => document.querySelectorAll('#lista table').length === 1);

    assert.equal(await a.page.$eval('#deshacer', (d) => (d.hidden ? '' : d.textContent)), 'Deshacer el borrado (4)');
    lista = await paso('A undoes the clear', a, () => a.page.click('#deshacer'));
    assert.deepEqual(lista, ['6000 1 140', '6000 1 130', '6000 1 120', '6000 1 110', '6000 1 100']);
    await b.page.bringToFront();
    await b.page.waitForFunction(() => document.querySelectorAll('#lista table').length === 5);
    assert.equal(await a.page.$eval('#deshacer', (d) => d.hidden), true);
    console.log(`two tabs, what storage held after each step:\n  ${pasos.join('\n  ')}`);
    assert.deepEqual([...a.errores, ...b.errores], []);
  } finally {
    await b.cerrar();
    await a.cerrar();
  }
});

test('Back, Forward and reload type a kept lookup again and keep it once, with its x', PLAZO, async () => {
  const t = await pagina.abrir('#vaptab/6000/1/100');
  const ir = async (mover, hash) => {
    await t.page.evaluate(mover);
    await t.page.waitForFunction((h) => location.hash === h, {}, hash);
    // The replay starts at the hashchange that follows.
    await new Promise((r) => setTimeout(r, 150));
    await t.quieto();
  };
  try {
    await t.page.waitForFunction(() => window.pagina.guardados.length === 1);
    await ir(() => { location.hash = '#liqvap/1/100'; }, '#liqvap/1/100');
    await t.page.evaluate(() => window.pagina.if97Listo);
    await t.page.click('#lista .titulo-x input');
    await t.page.keyboard.type('0.5');
    await ir(() => { location.hash = '#vaptab/6000/1/200'; }, '#vaptab/6000/1/200');
    const tres = ['6000 1 200', '1 100', '6000 1 100'];
    assert.deepEqual(await almacenado(t), tres);
    for (const [mover, hash] of [[() => history.back(), '#liqvap/1/100'], [() => history.back(), '#vaptab/6000/1/100'],
      [() => history.forward(), '#liqvap/1/100'], [() => history.forward(), '#vaptab/6000/1/200']]) {
      await ir(mover, hash);
      assert.deepEqual(await almacenado(t), tres, `after going to ${hash}`);
    }
    await ir(() => history.back(), '#liqvap/1/100');
    await t.page.reload();
    await t.quieto();
    await t.page.evaluate(() => window.pagina.if97Listo);
    assert.deepEqual(await almacenado(t), tres, 'after a reload');
    assert.deepEqual(await t.page.$$eval('#lista .titulo-x input', (cs) => cs.map((c) => c.value)), ['0.5']);
    assert.equal(await vistos(t), 3);
    // A lookup the user types again is theirs to keep.
    await t.teclear('s\n1 100\n');
    assert.equal((await almacenado(t)).length, 4);
  } finally {
    await t.cerrar();
  }
});

test('storage filled to its quota: the result not kept is named where the user looks, the rest stay', PLAZO, async () => {
  const t = await pagina.abrir('#vaptab');
  try {
    await t.quieto();
    // Fill the origin's storage to its quota, then give back room for a
    // few results.
    await t.page.evaluate(() => {
      let bajo = 0;
      let alto = 16 * 1024 * 1024;
      while (alto - bajo > 64) {
        const n = Math.floor((bajo + alto) / 2);
        try {
          localStorage.setItem('relleno', 'x'.repeat(n));
          bajo = n;
        } catch {
          alto = n;
        }
      }
      localStorage.setItem('relleno', 'x'.repeat(bajo - 2000));
    });
    const kept = [];
    let aviso = '';
    for (let i = 0; i < 12 && aviso === ''; i++) {
      await t.teclear(`${i === 0 ? '' : 's\n'}6000 1 ${300 + i}\n`);
      aviso = await t.page.$eval('#no-guardado', (p) => (p.hidden ? '' : p.textContent));
      if (aviso === '') kept.unshift(`6000 1 ${300 + i}`);
    }
    assert.ok(kept.length >= 1 && kept.length < 12, `${kept.length} kept before the storage was full`);
    const perdido = 300 + kept.length;
    assert.equal(aviso, `No se ha guardado el resultado vaptab: P = 6000 Pa, T = ${perdido} °C: el almacenamiento ` +
      `del navegador está lleno. Los ${kept.length} resultados anteriores siguen guardados; borre resultados o ` +
      'descargue el CSV para guardar más.');
    // In view, under the terminal, without scrolling.
    const caja = await t.page.$eval('#no-guardado', (p) => {
      const r = p.getBoundingClientRect();
      return { arriba: r.top, abajo: r.bottom, alto: window.innerHeight };
    });
    assert.ok(caja.arriba >= 0 && caja.abajo <= caja.alto, JSON.stringify(caja));
    assert.deepEqual(await almacenado(t), kept);
    assert.equal(await vistos(t), kept.length);
    await t.page.evaluate(() => history.replaceState(null, '', '#vaptab'));
    await t.page.reload();
    await t.quieto();
    assert.deepEqual(await almacenado(t), kept);
  } finally {
    await t.cerrar();
  }
});

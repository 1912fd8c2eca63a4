// The page in headless Chromium: sessions typed key by key at the
// terminal, compared with the exact screen; the end of a run and another
// run; no request beyond the page's own files. WEB_CARPETA names the
// built page (build-web/web).
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { servir } = require('./servidor.js');
const { abrirNavegador, leerTerminal } = require('./navegador.js');
const { TERMINADO, sesiones, ruta } = require('./sesiones.js');

const CARPETA = ruta('WEB_CARPETA', path.join('build-web', 'web'));

let servidor;
let chromium;

test.before(async () => {
  if (!process.env.WEB_URL && !fs.existsSync(path.join(CARPETA, 'index.html'))) {
    throw new Error(`${CARPETA} holds no page: build it first ` +
      '(npm ci --prefix web; emcmake cmake -S . -B build-web -DWEB=ON && cmake --build build-web)');
  }
  // WEB_URL: the page as another server serves it (python3 -m http.server).
  servidor = process.env.WEB_URL
    ? { url: new URL(process.env.WEB_URL).href, cerrar: async () => {} }
    : await servir(CARPETA);
  chromium = await abrirNavegador();
});

test.after(async () => {
  if (chromium) await chromium.cerrar();
  if (servidor) await servidor.cerrar();
});

// The keys that the sessions write as control characters.
const TECLAS = { '\n': 'Enter', '\b': 'Backspace' };
const CONTROL = { '\x03': 'KeyC', '\x04': 'KeyD' };

// A fresh tab on the page with one program running, and the means to type
// at its terminal and read it.
async function abrir(programa) {
  const page = await chromium.navegador.newPage();
  const pedidos = [];
  const errores = [];
  page.on('request', (r) => pedidos.push(r.url()));
  page.on('pageerror', (e) => errores.push(e.message));
  await page.setViewport({ width: 840, height: 620 });
  await page.goto(`${servidor.url}#${programa}`);
  await page.waitForFunction(() => window.pagina && window.pagina.etapa !== 'cargando');
  const t = {
    page,
    pedidos,
    errores,
    quieto: () => page.evaluate(() => window.pagina.quieto()),
    async teclear(teclas) {
      for (const c of teclas) {
        if (TECLAS[c]) await page.keyboard.press(TECLAS[c]);
        else if (CONTROL[c]) {
          await page.keyboard.down('Control');
          await page.keyboard.press(CONTROL[c]);
          await page.keyboard.up('Control');
        } else await page.keyboard.type(c);
      }
      return t.quieto();
    },
    leer: (vista) => leerTerminal(page, vista),
    final: () => page.evaluate(() => [window.pagina.etapa, window.pagina.codigoSalida]),
  };
  assert.equal(await t.quieto(), 'ejecutando', 'the program must wait for its first answer');
  return t;
}

// A page that stops answering fails its test instead of holding CI up.
const PLAZO = { timeout: 60000 };

for (const s of sesiones()) {
  test(s.nombre, PLAZO, async () => {
    const t = await abrir(s.programa);
    try {
      for (const [i, teclas] of s.teclas.entries()) {
        const etapa = await t.teclear(teclas);
        const fin = i === s.teclas.length - 1 && s.termina !== false;
        assert.equal(etapa, fin ? 'terminado' : 'ejecutando',
          `after keys ${i} ${JSON.stringify(teclas)}`);
      }
      assert.deepEqual(await t.leer(s.vista), s.esperado);
      assert.deepEqual(await t.final(),
        s.termina === false ? ['ejecutando', null] : ['terminado', 0]);
      assert.deepEqual(t.errores, []);
      const ajenos = t.pedidos.filter((u) => !u.startsWith(servidor.url));
      assert.deepEqual(ajenos, [], 'requests beyond the page\'s own files');
    } finally {
      await t.page.close();
    }
  });
}

test('after the end the page runs the program again, and runs the other one', PLAZO, async () => {
  const t = await abrir('vaptab');
  const inicio = ['R.M.T.L.', '', '         PRESION [Pa]:'];
  try {
    assert.equal(await t.teclear('6000 1 100\n'), 'ejecutando');
    assert.equal(await t.teclear('n\n'), 'terminado');
    assert.equal(await t.page.$eval('#otra-vez', (b) => b.hidden), false,
      'the page offers another run');

    // Enter at the terminal: a new run on a reset terminal.
    assert.equal(await t.teclear('\n'), 'ejecutando');
    assert.deepEqual(await t.leer('todo'), inicio);
    assert.equal(await t.page.$eval('#otra-vez', (b) => b.hidden), true);

    // Ctrl-D at once, then the button; the new run reads its own input.
    assert.equal(await t.teclear('\x04'), 'terminado');
    assert.deepEqual(await t.leer('todo'), [...inicio, TERMINADO]);
    await t.page.click('#otra-vez');
    assert.equal(await t.quieto(), 'ejecutando');
    assert.equal(await t.teclear('6000 1 100\n'), 'ejecutando');
    assert.equal((await t.leer('todo')).filter((l) => l.includes('T= 100_[')).length, 1);

    // Picking liqvap while vaptab waits leaves vaptab behind for good.
    await t.page.click('#programa-liqvap');
    assert.equal(await t.quieto(), 'ejecutando');
    assert.equal(await t.page.evaluate(() => window.pagina.programa), 'liqvap');
    assert.equal(await t.page.evaluate(() => location.hash), '#liqvap');
    const menu = await t.leer('todo');
    assert.deepEqual(menu.slice(0, 2), ['', '         INICIAR BUSQUEDA POR:']);
    assert.equal(menu.length, 16);
    assert.equal(await t.teclear('1 4\n'), 'ejecutando');
    assert.ok((await t.leer('todo')).includes('         T=   4_[°C]'));

    // Ctrl-C in the middle of a line stops the program.
    assert.equal(await t.teclear('12\x03'), 'terminado');
    const fin = await t.leer('todo');
    assert.deepEqual(fin.slice(-2), ['         ¿OTRA? (S/N):12^C', TERMINADO]);
    assert.deepEqual(t.errores, []);
  } finally {
    await t.page.close();
  }
});

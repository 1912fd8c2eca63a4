// What people bring to the page: Ctrl+V, a slow link, a new release on a
// static host, a lookup link opened and typed at, Ctrl-C in a replay, an
// address of a program the page has not, a plain-http host.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { servir } = require('./servidor.js');
const { NOMBRE_AJENO } = require('./navegador.js');
const { RAIZ } = require('./sesiones.js');
const { preparar, CARPETA, PLAZO, PERMISOS } = require('./pestana.js');

const pagina = preparar();
const { abrir } = pagina;
const LENTO = { timeout: 120000 };

// The screen that typing these keys leaves, for comparison.
async function tecleado(direccion, teclas) {
  const t = await abrir(direccion);
  try {
    await t.quieto();
    await t.teclear(teclas);
    return await t.pantalla();
  } finally {
    await t.cerrar();
  }
}

test('Ctrl+V pastes as typing does: CR LF, LF and CR each end one line; Ctrl+Shift+V too', PLAZO, async () => {
  const esperado = await tecleado('#vaptab', '6000\n1\n100\n');
  for (const [nombre, texto, teclas] of [
    ['CR LF, Ctrl+V', '6000\r\n1\r\n100\r\n', ['Control', 'KeyV']],
    ['LF, Ctrl+V', '6000\n1\n100\n', ['Control', 'KeyV']],
    ['CR, Ctrl+V', '6000\r1\r100\r', ['Control', 'KeyV']],
    ['CR LF, Ctrl+Shift+V', '6000\r\n1\r\n100\r\n', ['Control', 'Shift', 'KeyV']],
  ]) {
    const t = await abrir('#vaptab');
    try {
      await t.permitirPortapapeles();
      await t.quieto();
      await t.page.evaluate((x) => navigator.clipboard.writeText(x), texto);
      // The keys as the keyboard gives them, with the browser's own paste.
      const ultima = teclas[teclas.length - 1];
      for (const k of teclas.slice(0, -1)) await t.page.keyboard.down(k);
      await t.page.keyboard.down(ultima, { commands: ['paste'] });
      await t.page.keyboard.up(ultima);
      for (const k of teclas.slice(0, -1).reverse()) await t.page.keyboard.up(k);
      await t.page.waitForFunction(() => window.pagina.guardados.length === 1, { timeout: 5000 })
        .catch(() => {});
      await t.quieto();
      assert.deepEqual(await t.pantalla(), esperado, nombre);
      assert.equal(await t.page.evaluate(() => window.pagina.consola.editando), '', nombre);
    } finally {
      await t.cerrar();
    }
  }
});

// A paste with Ctrl+V as the keyboard gives it, the browser's own paste.
async function pegar(t, texto) {
  await t.page.evaluate((x) => navigator.clipboard.writeText(x), texto);
  await t.page.keyboard.down('Control');
  await t.page.keyboard.down('KeyV', { commands: ['paste'] });
  await t.page.keyboard.up('KeyV');
  await t.page.keyboard.up('Control');
}

test('a row pasted from a spreadsheet: its cells are answers, a decimal comma hinted and read by the program\'s rule', PLAZO, async () => {
  // Pasted at once, before the page has its program, and with it waiting;
  // the terminal never clicked.
  for (const lento of [400, 0]) {
    const esperado = await tecleado('#vaptab', '20500 1 72.69\n');
    const t = await abrir('#vaptab', { lento, antes: (page, contexto) => contexto.overridePermissions(pagina.servidor.url, PERMISOS) });
    try {
      if (!lento) await t.quieto();
      await pegar(t, '20500\t1\t72.69\r\n');
      await t.page.waitForFunction(() => window.pagina?.guardados.length === 1, { timeout: 10000 }).catch(() => {});
      await t.quieto();
      assert.deepEqual(await t.pantalla(), esperado, `pasted after ${lento} ms`);
      // A row of a Spanish sheet: 100,5, which the program reads as 100.
      await pegar(t, 's\r\n6000\t1\t100,5');
      await t.quieto();
      assert.equal(await t.page.$eval('#coma', (p) => p.textContent), 'Use el punto decimal: 100.5');
      await t.teclear('\n');
      const lineas = await t.pantalla();
      assert.ok(lineas.includes('         T= 100_[°C]'), JSON.stringify(lineas));
      assert.deepEqual(t.errores, []);
    } finally {
      await t.cerrar();
    }
  }
});

test('without its catalogue of properties the page runs the programs and says what is missing', PLAZO, async () => {
  const t = await abrir('#vaptab', {
    antes: async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (r) => (r.url().endsWith('/propiedades.json') ? r.respond({ status: 404, body: '' }) : r.continue()));
    },
  });
  try {
    await t.teclear('6000 1 100\n');
    assert.ok((await t.pantalla()).includes('         v= 28675.5_[cm^3/g]'));
    assert.match(await t.page.$eval('#nota-resultados', (p) => (p.hidden ? '' : p.textContent)),
      /^Falta el catálogo de propiedades \(propiedades\.json\)/);
    assert.equal(await t.page.evaluate(() => localStorage.getItem('vaptab-liqvap:resultados')), null);
    assert.deepEqual(t.errores.filter((e) => !e.includes('/propiedades.json: ')), []);
  } finally {
    await t.cerrar();
  }
});

test('on a slow link: a loading line with progress, inactive buttons, no file message, and keys typed early kept in order', LENTO, async () => {
  const esperado = await tecleado('#vaptab', '6000\n1\n100\n');
  const t = await abrir('#vaptab', {
    esperar: null,
    antes: async (page) => {
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 400, downloadThroughput: 50 * 1024, uploadThroughput: 50 * 1024,
      });
      let bytes = 0;
      cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
      page.bytes = () => bytes;
    },
  });
  try {
    const inicio = Date.now();
    await t.page.waitForFunction(() => window.teclasTempranas && document.getElementById('cargando'));
    const antes = await t.page.evaluate(() => ({
      archivo: !document.getElementById('sin-servidor').hidden,
      botones: [...document.querySelectorAll('nav button')].map((b) => b.disabled),
      cargando: document.getElementById('cargando').hidden ? null : document.getElementById('cargando').textContent,
      programa: Boolean(window.pagina),
    }));
    assert.equal(antes.programa, false, 'the test must type before the scripts have run');
    assert.deepEqual(antes, { archivo: false, botones: [true, true], cargando: antes.cargando, programa: false });
    assert.match(antes.cargando, /^Cargando/);
    // Typed at once, with no click, while the page is still arriving; the
    // rest once the page is there and its program is still on its way, so
    // that they wait behind the first keys (the last of which ends no line).
    await t.teclear('6000\n1\n1', { esperar: false });
    await t.page.waitForFunction(() => window.pagina, { timeout: 60000 });
    assert.equal(await t.page.evaluate(() => window.pagina.etapa), 'ejecutando');
    assert.equal(await t.page.evaluate(() => window.pagina.consola.esperando), false, 'the program is not there yet');
    await t.teclear('00\n', { esperar: false });
    const vistos = new Set();
    while (!(await t.page.evaluate(() => window.pagina?.guardados.length === 1))) {
      vistos.add(await t.page.$eval('#cargando', (p) => (p.hidden ? '' : p.textContent)));
      assert.ok(Date.now() - inicio < 90000, `the program never got the keys: ${JSON.stringify(await t.page.evaluate(() => [window.pagina?.etapa, window.pagina?.consola?.editando, document.getElementById('cargando').textContent]))} ${t.errores}`);
      await new Promise((r) => setTimeout(r, 100));
    }
    await t.quieto();
    assert.deepEqual(await t.pantalla(), esperado);
    const progreso = [...vistos].filter((v) => /\d/.test(v));
    assert.ok(progreso.length >= 2, `the loading line moved: ${JSON.stringify([...vistos])}`);
    assert.deepEqual(await t.page.$$eval('nav button', (bs) => bs.map((b) => b.disabled)), [false, false]);
    await t.page.evaluate(() => window.pagina.if97Listo);
    console.log(`first visit at 50 KB/s, 400 ms: ${Math.round(t.page.bytes() / 1024)} kB, ` +
      `result after ${((Date.now() - inicio) / 1000).toFixed(1)} s`);
  } finally {
    await t.cerrar();
  }
});

// A copy of the built page as a static host serves it, its files last
// modified long ago.
function desplegar(carpeta, dias) {
  const fecha = new Date(Date.now() - dias * 86400000);
  for (const a of fs.readdirSync(carpeta)) fs.utimesSync(path.join(carpeta, a), fecha, fecha);
}

test('a new release reaches a returning visitor: a notice at the first reload, version 2 at the second', PLAZO, async () => {
  const raiz = fs.mkdtempSync(path.join(os.tmpdir(), 'despliegue-'));
  const [v1, v2] = [path.join(raiz, 'v1'), path.join(raiz, 'v2')];
  fs.cpSync(CARPETA, v1, { recursive: true });
  fs.cpSync(CARPETA, v2, { recursive: true });
  // Version 2, rebuilt: another footer and script, and the worker written
  // again by the build's own step from its files.
  const indice = path.join(v2, 'index.html');
  fs.writeFileSync(indice, fs.readFileSync(indice, 'utf8').replace(/(<footer>[^<]*<p>[^<]*versión )[^<]*/, '$12.0'));
  fs.appendFileSync(path.join(v2, 'pagina.js'), '\nwindow.versionDos = true;\n');
  const archivos = [...fs.readFileSync(path.join(v1, 'sw.js'), 'utf8').match(/const ARCHIVOS = \[(.*)\]/)[1]
    .matchAll(/'([^']+)'/g)].map((m) => m[1]).filter((a) => a !== './');
  const hecho = spawnSync('cmake', [`-DCARPETA=${v2}`, `-DPLANTILLA=${path.join(RAIZ, 'web', 'sw.js.in')}`,
    `-DARCHIVOS=${archivos.join(';')}`, '-P', path.join(RAIZ, 'web', 'cache.cmake')], { encoding: 'utf8' });
  assert.equal(hecho.status, 0, hecho.stderr);
  assert.notEqual(fs.readFileSync(path.join(v2, 'sw.js'), 'utf8'), fs.readFileSync(path.join(v1, 'sw.js'), 'utf8'));
  desplegar(v1, 400);
  desplegar(v2, 300);
  const propio = await servir(v1);
  const t = await abrir('#vaptab', { url: propio.url });
  const version = () => t.page.$eval('footer', (f) => f.textContent.match(/versión (\S+)/)[1]);
  try {
    await t.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((listo) => navigator.serviceWorker.addEventListener('controllerchange', listo));
      }
    });
    assert.equal(await t.page.$eval('#version-nueva', (p) => p.hidden), true, 'no notice for the first worker');
    const primera = await version();
    propio.desplegar(v2);
    await t.page.reload();
    await t.page.waitForFunction(() => !document.getElementById('version-nueva').hidden, { timeout: 20000 });
    assert.equal(await t.page.$eval('#version-nueva', (p) => p.textContent.trim().split('\n')[0]),
      'Hay una versión nueva de la página.');
    // The notice's button is the second reload.
    await Promise.all([t.page.waitForNavigation(), t.page.click('#version-nueva button')]);
    await t.quieto();
    assert.deepEqual([primera, await version()], [primera, '2.0']);
    assert.equal(await t.page.evaluate(() => window.versionDos), true, 'the new script runs');
  } finally {
    await t.cerrar();
    await propio.cerrar();
    fs.rmSync(raiz, { recursive: true, force: true });
  }
});

test('the footer names the project\'s version', PLAZO, async () => {
  const cmake = fs.readFileSync(path.join(RAIZ, 'CMakeLists.txt'), 'utf8');
  const [, numero] = cmake.match(/project\(\w+ VERSION ([\d.]+)/);
  const t = await abrir('#vaptab');
  try {
    assert.equal(await t.page.$eval('footer', (f) => f.textContent.trim()), `vaptab y liqvap, versión ${numero}`);
  } finally {
    await t.cerrar();
  }
});

test('a replay obeys: keys typed at once start a lookup after it, Ctrl-C ends it, 500 lookups take seconds', PLAZO, async () => {
  // A lookup link opened and typed at straight away: the page answers the
  // replay's repeat question, and the keys are a lookup of their own.
  let t = await abrir('#vaptab/20500/1/72.69', { esperar: null });
  try {
    await t.page.waitForFunction(() => window.teclasTempranas && document.getElementById('cargando'));
    await t.teclear('6000 1 100\n', { esperar: false });
    await t.page.waitForFunction(() => window.pagina?.guardados.length === 2, { timeout: 20000 });
    await t.quieto();
    const kept = await t.page.evaluate(() => window.pagina.guardados.map((g) => g.resultado.respuestas.join(' ')));
    assert.deepEqual(kept, ['6000 1 100', '20500 1 72.69']);
  } finally {
    await t.cerrar();
  }

  // 500 lookups in one address; then another, stopped by Ctrl-C.
  const respuestas = [];
  for (let i = 0; i < 500; i++) respuestas.push('6000', '1', String(100 + i / 2), 's');
  respuestas.pop();
  t = await abrir(`#vaptab/${respuestas.join('/')}`);
  try {
    const inicio = Date.now();
    await t.page.waitForFunction(() => window.pagina?.guardados.length === 500, { timeout: 50000, polling: 100 });
    const segundos = (Date.now() - inicio) / 1000;
    console.log(`a 500-lookup address replayed in ${segundos.toFixed(1)} s`);
    assert.ok(segundos < 20, `${segundos} s`);
    await t.quieto();
    assert.equal(await t.page.evaluate(() => location.hash), '#vaptab/6000/1/349.5');

    // Another address, of lookups not kept yet.
    await t.page.evaluate((h) => { location.hash = h; }, `#vaptab/${respuestas.map((r) => (r.includes('.') ? `${r}1` : r)).join('/')}`);
    await t.page.waitForFunction(() => window.pagina.guardados.length > 502);
    await t.control('KeyC');
    assert.equal(await t.quieto(), 'terminado');
    const hechas = await t.page.evaluate(() => window.pagina.guardados.length);
    assert.ok(hechas < 1000, 'Ctrl-C stopped it');
    // A new run starts clean: nothing of the replay is typed into it.
    await t.page.keyboard.press('Enter');
    assert.equal(await t.quieto(), 'ejecutando');
    await new Promise((r) => setTimeout(r, 300));
    assert.deepEqual(await t.pantalla(), ['R.M.T.L.', '', '         PRESION [Pa]:']);
    assert.equal(await t.page.evaluate(() => window.pagina.guardados.length), hechas);
  } finally {
    await t.cerrar();
  }
});

test('an address of another program says so; a plain-http host says offline use needs https', PLAZO, async () => {
  let t = await abrir('#nonexistent');
  try {
    await t.quieto();
    assert.equal(await t.page.$eval('#aviso', (p) => p.textContent), 'No hay ningún programa «nonexistent»: se ejecuta vaptab.');
    assert.equal(await t.page.evaluate(() => window.pagina.programa), 'vaptab');
    assert.equal(await t.page.$eval('#sin-https', (p) => p.hidden), true, 'localhost is a secure origin');
  } finally {
    await t.cerrar();
  }
  const ajeno = pagina.servidor.url.replace('127.0.0.1', NOMBRE_AJENO);
  t = await abrir('#vaptab', { url: ajeno });
  try {
    await t.quieto();
    assert.equal(await t.page.$eval('#sin-https', (p) => p.hidden), false);
    assert.match(await t.page.$eval('#sin-https', (p) => p.textContent), /https/);
  } finally {
    await t.cerrar();
  }
});

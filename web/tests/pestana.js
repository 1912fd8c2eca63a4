// The built page in headless Chromium for the tests of the page as people
// use it: a server for the build, a browser, and a tab of its own (its own
// storage) on an address with the means to type as a person does, with no
// focus call, and to read the terminal and the kept results.
'use strict';
const test = require('node:test');
const fs = require('node:fs');
const path = require('node:path');
const { servir } = require('./servidor.js');
const { abrirNavegador, leerTerminal } = require('./navegador.js');
const { ruta } = require('./sesiones.js');

const CARPETA = ruta('WEB_CARPETA', path.join('build-web', 'web'));
const PLAZO = { timeout: 60000 };
const PERMISOS = ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write'];

// The errors of a page: its own, and the files it asked for and did not get
// (offline, one left out of the service worker's cache).
function vigilar(page) {
  const errores = [];
  page.on('pageerror', (e) => errores.push(e.message));
  page.on('requestfailed', (r) => errores.push(`${r.url()}: ${r.failure()?.errorText}`));
  page.on('response', (r) => { if (!r.ok() && r.status() !== 304) errores.push(`${r.url()}: ${r.status()}`); });
  return errores;
}

// The before and after of a test file; returns the means to open tabs.
function preparar() {
  const compartido = {};
  test.before(async () => {
    if (!fs.existsSync(path.join(CARPETA, 'index.html'))) {
      throw new Error(`${CARPETA} holds no page: build it first ` +
        '(npm ci --prefix web; emcmake cmake -S . -B build-web -DWEB=ON && cmake --build build-web)');
    }
    compartido.servidor = await servir(CARPETA);
    compartido.chromium = await abrirNavegador();
  });
  test.after(async () => {
    if (compartido.chromium) await compartido.chromium.cerrar();
    if (compartido.servidor) await compartido.servidor.cerrar();
  });

  // movil: a phone's screen; vista: another { width, height, ... };
  // lento: the programs' WebAssembly arrives that many ms late;
  // guardados: kept results in storage before the page loads;
  // antes(page): anything else to set before it loads.
  async function abrir(direccion = '', {
    movil = false, vista = null, url = compartido.servidor.url, lento = 0, guardados = null, antes = null,
    esperar = 'load',
  } = {}) {
    const contexto = await compartido.chromium.navegador.createBrowserContext();
    const page = await contexto.newPage();
    if (lento) {
      await page.setRequestInterception(true);
      page.on('request', (r) => {
        if (r.url().endsWith('.wasm')) setTimeout(() => r.continue(), lento);
        else r.continue();
      });
    }
    const errores = vigilar(page);
    if (vista) await page.setViewport(vista);
    else if (movil) await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    else await page.setViewport({ width: 1280, height: 900 });
    if (guardados !== null) {
      await page.evaluateOnNewDocument((texto) => {
        if (!sessionStorage.getItem('prueba:sembrado')) {
          localStorage.setItem('vaptab-liqvap:resultados', texto);
          sessionStorage.setItem('prueba:sembrado', '1');
        }
      }, typeof guardados === 'string' ? guardados : JSON.stringify(guardados));
    }
    if (antes) await antes(page, contexto);
    // esperar null: on as soon as the navigation starts, to act while the
    // page arrives.
    const ida = page.goto(`${url}${direccion}`, { waitUntil: esperar ?? 'load', timeout: 90000 });
    if (esperar) await ida;
    else ida.catch(() => {});
    return pestana(page, contexto, errores, () => contexto.close());
  }

  // The means to type at a tab and read it. cerrar: what closing it closes.
  function pestana(page, contexto, errores, cerrar) {
    const t = {
      page,
      contexto,
      errores,
      // The page's modules wait for the catalogue of properties: the page
      // object exists a little after the load event.
      quieto: () => page.waitForFunction(() => window.pagina, { timeout: 30000 })
        .then(() => page.evaluate(() => window.pagina.quieto())),
      // Keys as the keyboard gives them: '\n' is Enter.
      async teclear(texto, { esperar: espera = true } = {}) {
        for (const c of texto) {
          if (c === '\n') await page.keyboard.press('Enter');
          else await page.keyboard.type(c);
        }
        return espera ? t.quieto() : null;
      },
      async control(tecla) {
        await page.keyboard.down('Control');
        await page.keyboard.press(tecla);
        await page.keyboard.up('Control');
      },
      permitirPortapapeles: () => contexto.overridePermissions(compartido.servidor.url, PERMISOS),
      pantalla: () => leerTerminal(page, 'todo'),
      enTerminal: () => page.evaluate(() => document.activeElement === window.pagina.term.textarea),
      guardados: () => page.$$eval('#lista table', (ts) => ts.map((tabla) => ({
        rotulo: tabla.caption.firstChild.textContent,
        filas: Object.fromEntries([...tabla.tBodies[0].rows].map((r) =>
          [r.cells[0].textContent.split(' ')[0], [...r.cells].slice(1).map((c) => c.textContent)])),
        mezcla: tabla.tBodies[1] ? Object.fromEntries([...tabla.tBodies[1].rows].slice(1).map((r) =>
          [r.cells[0].textContent.split(' ')[0], [...r.cells].slice(1).map((c) => c.textContent)])) : null,
        nota: tabla.tFoot.textContent,
      }))),
      // Another tab of the same browser context (the same storage), on
      // an address of the page.
      async otra(direccion = '', { antes: preparar = null } = {}) {
        const otra = await contexto.newPage();
        const suyos = vigilar(otra);
        if (preparar) await preparar(otra);
        await otra.setViewport({ width: 1280, height: 900 });
        await otra.goto(`${compartido.servidor.url}${direccion}`, { waitUntil: 'load', timeout: 90000 });
        return pestana(otra, contexto, suyos, () => otra.close());
      },
      cerrar,
    };
    return t;
  }

  return {
    abrir,
    get servidor() { return compartido.servidor; },
    get chromium() { return compartido.chromium; },
  };
}

module.exports = { preparar, CARPETA, PLAZO, PERMISOS };

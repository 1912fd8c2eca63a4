// The page as people use it, in headless Chromium: keys typed at once after
// load with no click, on a phone with the on-screen keyboard open, with a
// screen reader and the keyboard alone, offline, and the results kept with
// their IAPWS-IF97 values, their CSV, the address that replays a lookup and
// the hint for a decimal comma. No test focuses the terminal itself: the
// page must. With WEB_CAPTURA set, the pictures go to docs/web.png and
// docs/web-movil.png.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { servir } = require('./servidor.js');
const { RAIZ } = require('./sesiones.js');
const { preparar, CARPETA, PLAZO } = require('./pestana.js');
const { leerTexto } = require('./calc.js');

const CAPTURAS = process.env.WEB_CAPTURA ? path.join(RAIZ, 'docs') : null;
const pagina = preparar();
const { abrir } = pagina;

const SESION_VAPTAB = '6000\n1\n100\n';

test('keys typed at once after load reach the program, on every address', PLAZO, async () => {
  for (const [direccion, programa, teclas, eco, espera] of [
    ['', 'vaptab', '6000\n', '         PRESION [Pa]: 6000', '         SELECCION:'],
    ['#vaptab', 'vaptab', '6000\n', '         PRESION [Pa]: 6000', '         SELECCION:'],
    ['#liqvap', 'liqvap', '1\n', '         SELECCION: 1', '         VALOR:'],
  ]) {
    const t = await abrir(direccion, { lento: 400 });
    try {
      // No click and no wait for the program: the keys go as the page loads.
      await t.teclear(teclas);
      assert.equal(await t.page.evaluate(() => window.pagina.programa), programa, direccion);
      assert.ok(await t.enTerminal(), `${direccion}: the focus is on the terminal`);
      const lineas = await t.pantalla();
      assert.equal(lineas[lineas.length - 1], espera, `${direccion}: ${JSON.stringify(lineas)}`);
      // Typed before the program was there, echoed after its prompt.
      assert.ok(lineas.includes(eco), `${direccion}: ${JSON.stringify(lineas)}`);
      assert.equal(await t.page.evaluate(() => window.pagina.etapa), 'ejecutando');
      assert.deepEqual(t.errores, []);
    } finally {
      await t.cerrar();
    }
  }
});

test('a new fragment switches program; the page\'s own address restarts nothing', PLAZO, async () => {
  const t = await abrir('#vaptab');
  try {
    await t.teclear(SESION_VAPTAB);
    // The page wrote the lookup's address: the same run goes on.
    assert.equal(await t.page.evaluate(() => location.hash), '#vaptab/6000/1/100');
    assert.ok((await t.pantalla()).includes('         ¿OTRA? (S/N):'));
    await t.page.evaluate(() => { location.hash = '#liqvap'; });
    await t.page.waitForFunction(() => window.pagina.programa === 'liqvap');
    await t.quieto();
    assert.equal((await t.pantalla())[1], '         INICIAR BUSQUEDA POR:');
    assert.deepEqual(await t.page.$$eval('nav button', (bs) => bs.map((b) => b.getAttribute('aria-pressed'))),
      ['false', 'true']);
  } finally {
    await t.cerrar();
  }
});

test('Ctrl-C copies a selection and leaves the program running; Tab leaves the terminal', PLAZO, async () => {
  const t = await abrir('#vaptab');
  try {
    await t.permitirPortapapeles();
    await t.quieto();
    // Drag across "R.M.T.L." on the first row, as with the mouse.
    const r = await t.page.$eval('.xterm-screen', (e) => {
      const b = e.getBoundingClientRect();
      return { x: b.left, y: b.top, w: b.width / window.pagina.term.cols, h: b.height / window.pagina.term.rows };
    });
    await t.page.mouse.move(r.x + 1, r.y + r.h / 2);
    await t.page.mouse.down();
    await t.page.mouse.move(r.x + 8 * r.w - 1, r.y + r.h / 2, { steps: 5 });
    await t.page.mouse.up();
    assert.equal(await t.page.evaluate(() => window.pagina.term.getSelection()), 'R.M.T.L.');
    await t.page.keyboard.down('Control');
    await t.page.keyboard.press('KeyC');
    await t.page.keyboard.up('Control');
    assert.equal(await t.page.evaluate(() => navigator.clipboard.readText()), 'R.M.T.L.');
    assert.equal(await t.page.evaluate(() => window.pagina.etapa), 'ejecutando');

    // Without a selection Ctrl-C stops it, as at a console.
    await t.page.evaluate(() => window.pagina.term.clearSelection());
    await t.page.keyboard.down('Control');
    await t.page.keyboard.press('KeyC');
    await t.page.keyboard.up('Control');
    assert.equal(await t.quieto(), 'terminado');

    await t.page.keyboard.press('Enter');
    assert.equal(await t.quieto(), 'ejecutando');
    assert.ok(await t.enTerminal());
    await t.page.keyboard.press('Tab');
    assert.equal(await t.enTerminal(), false, 'Tab moves the focus on');
    assert.equal(await t.page.evaluate(() => window.pagina.consola.editando), '');
  } finally {
    await t.cerrar();
  }
});

test('on a phone: no sideways scroll, readable text, a tap to type, the line in view with the keyboard open', PLAZO, async () => {
  const t = await abrir('#vaptab', { movil: true });
  try {
    await t.quieto();
    const medidas = await t.page.evaluate(() => ({
      ancho: document.documentElement.scrollWidth,
      vista: window.innerWidth,
      escala: window.visualViewport.scale,
      letra: window.pagina.term.options.fontSize,
      columnas: window.pagina.term.cols,
      terminal: document.querySelector('.xterm-screen').getBoundingClientRect().right,
    }));
    assert.equal(medidas.vista, 390);
    assert.ok(medidas.ancho <= medidas.vista, `the page is ${medidas.ancho} px wide`);
    assert.equal(medidas.escala, 1);
    assert.ok(medidas.letra >= 11, `terminal text ${medidas.letra} px`);
    assert.ok(medidas.columnas >= 48, `${medidas.columnas} columns`);
    assert.ok(medidas.terminal <= 390, `the terminal ends at ${medidas.terminal} px`);

    // Focus elsewhere, then a tap on the terminal.
    await t.page.tap('h1');
    await t.page.evaluate(() => document.activeElement.blur());
    await t.page.tap('#terminal');
    assert.ok(await t.enTerminal(), 'a tap focuses the input');
    // The on-screen keyboard takes the lower half of the screen.
    await t.page.setViewport({ width: 390, height: 450, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    for (const respuesta of ['20500\n', '1\n', '72.69\n']) {
      await t.teclear(respuesta);
      const cursor = await t.page.evaluate(() => {
        const b = document.querySelector('.xterm-screen').getBoundingClientRect();
        const alto = b.height / window.pagina.term.rows;
        const arriba = b.top + window.pagina.term.buffer.active.cursorY * alto;
        return { arriba, abajo: arriba + alto, vista: window.visualViewport.height };
      });
      assert.ok(cursor.arriba >= 0 && cursor.abajo <= cursor.vista,
        `after ${JSON.stringify(respuesta)} the line typed is at ${cursor.arriba}-${cursor.abajo} of ${cursor.vista}`);
    }
    assert.ok((await t.pantalla()).includes('         v= 15546.121094_[cm^3/g]'));
    if (CAPTURAS) {
      await t.page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
      await t.quieto();
      await t.page.evaluate(() => window.scrollTo(0, 0));
      await t.page.screenshot({ path: path.join(CAPTURAS, 'web-movil.png') });
    }
  } finally {
    await t.cerrar();
  }
});

test('after one load the page reloads and runs with the server stopped', PLAZO, async () => {
  const propio = await servir(CARPETA);
  const t = await abrir('#vaptab', { url: propio.url });
  try {
    await t.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((listo) => navigator.serviceWorker.addEventListener('controllerchange', listo));
      }
    });
    await propio.cerrar();
    await t.page.reload();
    await t.teclear(SESION_VAPTAB);
    assert.ok((await t.pantalla()).includes('         v= 28675.5_[cm^3/g]'));
    // Everything else came from the cache too: IAPWS-IF97 and the diagram.
    await t.page.evaluate(() => window.pagina.if97Listo);
    const [r] = await t.guardados();
    assert.equal(r.filas.v[1], '28678', `${r.nota} ${t.errores}`);
    await t.page.waitForFunction(() => document.querySelectorAll('#diagrama .isobara').length === 24);
    const manifiesto = await t.page.evaluate(async () => {
      const m = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      return { nombre: m.short_name, iconos: m.icons.map((i) => i.sizes) };
    });
    assert.equal(manifiesto.nombre, 'Tablas de vapor');
    assert.ok(manifiesto.iconos.includes('512x512'));
    // What Chromium itself asks of a page before it offers to install it.
    const cdp = await t.page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    // (The test's own browser context is a private one: that says nothing of the page.)
    assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
    assert.deepEqual(t.errores, []);
  } finally {
    await t.cerrar();
  }
});

test('opened from a file, the page says it must be served; served, it says nothing of it', PLAZO, async () => {
  const t = await abrir('', { url: `file://${path.join(CARPETA, 'index.html')}` });
  try {
    const aviso = await t.page.$eval('#sin-servidor', (p) => (p.hidden ? '' : p.textContent));
    // A command that serves the folder the page is in, wherever that is.
    assert.match(aviso, /carpeta\s+de esta página.*python3 -m http\.server\s*\(/s);
  } finally {
    await t.cerrar();
  }
  const s = await abrir('#vaptab');
  try {
    await s.quieto();
    assert.equal(await s.page.$eval('#sin-servidor', (p) => p.hidden), true);
    assert.equal(await s.page.$eval('#cargando', (p) => p.hidden), true, 'the loading line goes once the program waits');
  } finally {
    await s.cerrar();
  }
});

test('axe finds no serious or critical fault after a lookup; a screen reader hears the prompts and the result', PLAZO, async () => {
  const t = await abrir('#vaptab');
  try {
    await t.teclear('6000\n');
    assert.match(await t.page.$eval('#lector', (e) => e.textContent), /SELECCION:$/);
    await t.teclear('1\n100\n');
    const dicho = await t.page.$eval('#lector', (e) => e.textContent);
    assert.match(dicho, /^T= 100 grados Celsius\nP= 6000 pascales\nv= 28675,5 centímetros cúbicos por gramo\n/);
    assert.match(dicho, /¿OTRA\? \(S\/N\):$/);
    assert.match(await t.page.evaluate(() => window.pagina.term.textarea.getAttribute('aria-label')), /^Entrada del programa/);
    await t.page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
    const faltas = await t.page.evaluate(async () => {
      const r = await window.axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
      });
      return r.violations.map((v) => ({ id: v.id, impacto: v.impact, donde: v.nodes.map((n) => n.target.join(' ')) }));
    });
    const graves = faltas.filter((f) => f.impacto === 'serious' || f.impacto === 'critical');
    assert.deepEqual(graves, []);
    if (faltas.length > 0) console.log('axe, minor:', JSON.stringify(faltas));
  } finally {
    await t.cerrar();
  }
});

test('a lookup is kept with its IAPWS-IF97 value, survives a reload and can be cleared', PLAZO, async () => {
  const t = await abrir('#vaptab');
  try {
    await t.teclear(SESION_VAPTAB);
    await t.page.evaluate(() => window.pagina.if97Listo);
    let [r] = await t.guardados();
    assert.equal(r.rotulo, 'vaptab: P = 6000 Pa, T = 100 °C');
    assert.equal(r.filas.v[0], '28675.5');
    assert.equal(r.filas.h[0], '2688.050049');
    assert.match(r.nota, /Respuestas: 6000 1 100$/);
    // python3-iapws at 6000 Pa and 100 °C: v 28677.999 cm³/g, h 2687.9233 kJ/kg.
    assert.equal(r.filas.v[1], '28678');
    assert.equal(r.filas.v[2], '-0.00871 %');
    assert.equal(r.filas.h[2], '+0.127 kJ/kg');
    assert.match(r.nota, /^vapor a la presión y temperatura del resultado/);
    // The diagram marks it.
    assert.equal(await t.page.$eval('#diagrama .marcas', (g) => g.getAttribute('data-estados')), '1');

    await t.page.reload();
    await t.quieto();
    await t.page.evaluate(() => window.pagina.if97Listo);
    // liqvap above IF97's critical temperature: nothing to compare with.
    await t.page.click('#programa-liqvap');
    await t.teclear('1\n374\n');
    const guardados = await t.guardados();
    assert.equal(guardados.length, 2, 'the first lookup survived the reload, the new one is first');
    [r] = guardados;
    assert.equal(r.rotulo, 'liqvap: T = 374 °C, P = 2.205594e+07 Pa');
    assert.deepEqual(r.filas.vg.slice(1), ['—', '—']);
    assert.match(r.nota, /temperatura crítica de IAPWS-IF97 \(373\.946 °C\)/);
    assert.equal(guardados[1].rotulo, 'vaptab: P = 6000 Pa, T = 100 °C');

    await t.page.click('#borrar');
    assert.deepEqual(await t.guardados(), []);
    // A reload of the lookup's own address would type it again.
    await t.page.evaluate(() => history.replaceState(null, '', '#liqvap'));
    await t.page.reload();
    await t.quieto();
    assert.deepEqual(await t.guardados(), []);
  } finally {
    await t.cerrar();
  }
});

test('CSV downloads every kept result with a header of units; Copiar copies one', PLAZO, async () => {
  const t = await abrir('#liqvap');
  const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'descarga-'));
  try {
    await t.permitirPortapapeles();
    await t.teclear('1\n4.5\ns\n4 150000\n');
    await t.contexto.setDownloadBehavior({ policy: 'allow', downloadPath: carpeta });
    await t.page.click('#csv');
    const archivo = path.join(carpeta, 'resultados-vapor.csv');
    for (let i = 0; i < 100 && !fs.existsSync(archivo); i++) await new Promise((r) => setTimeout(r, 50));
    const texto = fs.readFileSync(archivo, 'utf8');
    // The page's language first: Spanish, as vaplote's semicolon answers.
    assert.equal(texto[0], '\ufeff', 'UTF-8 with its byte order mark');
    assert.ok(texto.includes('\r\n'));
    const [cabecera, nuevo, viejo, ...resto] = leerTexto(texto, ';');
    assert.deepEqual(resto, []);
    assert.deepEqual(cabecera.slice(0, 5), ['programa', 'respuestas', 'T [°C]', 'T IF97 [°C]', 'T desviación [°C]']);
    assert.ok(cabecera.includes('s [kJ/(kg·K)]') && cabecera.includes('vg desviación [%]'));
    const col = (n) => cabecera.indexOf(n);
    assert.deepEqual([nuevo[0], nuevo[1], nuevo[col('T [°C]')], nuevo[col('vg [cm³/g]')]],
      ['liqvap', '4 150000', '4,71519', '150000']);
    assert.deepEqual([viejo[1], viejo[col('P [Pa]')], viejo[col('sg [kJ/(kg·K)]')]], ['1 4.5', '842,5', '9,038549']);
    assert.match(viejo[col('P IF97 [Pa]')], /^842,60/);
    // Every decimal comma inside quotes.
    assert.ok(texto.includes(';"842,5";'), texto.slice(0, 400));

    await t.page.click('#lista .guardado:first-child button.copiar');
    const copiado = await t.page.evaluate(() => navigator.clipboard.readText());
    assert.match(copiado, /^liqvap: T = 4\.71519 °C, P = 855\.196228 Pa/);
    assert.match(copiado, /\nvg\tcm³\/g\t150000\t\d+,\d+\t-?\d+,\d+\t%\n/);
  } finally {
    await t.cerrar();
    fs.rmSync(carpeta, { recursive: true, force: true });
  }
});

test('an address with answers types them into the program, as typing does, and keeps the result', PLAZO, async () => {
  const tecleado = await abrir('#vaptab');
  let esperado;
  try {
    await tecleado.quieto();
    await tecleado.teclear('20500\n1\n72.69\n');
    esperado = await tecleado.pantalla();
  } finally {
    await tecleado.cerrar();
  }
  for (const direccion of ['#vaptab/20500/1/72.69', '#vaptab/20500/1/72%2E69']) {
    const t = await abrir(direccion);
    try {
      await t.page.waitForFunction(() => window.pagina.guardados.length === 1);
      await t.quieto();
      assert.deepEqual(await t.pantalla(), esperado, direccion);
      const [r] = await t.guardados();
      assert.equal(r.filas.v[0], '15546.121094');
      assert.equal(r.filas.v[2], '+101 %');
      assert.equal(await t.page.evaluate(() => location.hash), '#vaptab/20500/1/72.69');
      // The repeat question waits for the person.
      assert.equal(await t.page.evaluate(() => window.pagina.consola.esperando), true);
    } finally {
      await t.cerrar();
    }
  }
});

test('a decimal comma being typed brings a hint; what is sent stays as typed', PLAZO, async () => {
  const t = await abrir('#vaptab');
  const pista = () => t.page.$eval('#coma', (p) => p.textContent);
  try {
    await t.teclear('6000 1 300,5');
    assert.equal(await pista(), 'Use el punto decimal: 300.5');
    await t.page.keyboard.press('Backspace');
    await t.page.keyboard.press('Backspace');
    assert.equal(await pista(), '');
    await t.teclear(',5');
    assert.equal(await pista(), 'Use el punto decimal: 300.5');
    await t.teclear('\n');
    // The program read 300 and its own rule takes ",5" as the next answer.
    const lineas = await t.pantalla();
    assert.ok(lineas.includes('         T= 300_[°C]'), JSON.stringify(lineas));
    assert.equal(await pista(), '');
  } finally {
    await t.cerrar();
  }
});

// Only to refresh the README's picture.
if (CAPTURAS) test('the picture of the page after a lookup, with its kept result', PLAZO, async () => {
  const t = await abrir('#vaptab');
  try {
    await t.quieto();
    for (const respuesta of ['20500\n', '1\n', '72.69\n', 's\n', '6000\n', '1\n', '100\n']) {
      await t.teclear(respuesta);
    }
    await t.page.evaluate(() => window.pagina.if97Listo);
    await t.page.screenshot({ path: path.join(CAPTURAS, 'web.png'), fullPage: true });
  } finally {
    await t.cerrar();
  }
});

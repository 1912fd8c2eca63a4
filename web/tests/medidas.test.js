// The page on every width and font size, and for a screen reader: no
// sideways scroll and the programs' longest line whole from 320 px, the
// terminal in the browser's font size as far as 48 columns fit, a landscape
// phone with its keyboard open, axe-core with best practice, and what the
// live region says. The pictures go to build-web/capturas/ (WEB_CAPTURAS
// names another folder), to be looked at.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { ruta } = require('./sesiones.js');
const { preparar, PLAZO } = require('./pestana.js');

const pagina = preparar();
const { abrir } = pagina;
const CAPTURAS = ruta('WEB_CAPTURAS', path.join('build-web', 'capturas'));
fs.mkdirSync(CAPTURAS, { recursive: true });
const LARGA = '         EL VALOR NO ESTA AL MENOS EN UNA TABLA';

const medidas = (page) => page.evaluate(() => {
  const pantalla = document.querySelector('.xterm-screen').getBoundingClientRect();
  const marco = document.getElementById('terminal').getBoundingClientRect();
  return {
    ancho: document.documentElement.scrollWidth,
    vista: window.innerWidth,
    letra: window.pagina.term.options.fontSize,
    columnas: window.pagina.term.cols,
    derecha: pantalla.right,
    marco: marco.right,
    tablas: [...document.querySelectorAll('.marco-tabla')].map((m) => m.getBoundingClientRect().right),
  };
});

const telefono = (width, height = 740) => ({ width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });

test('from 320 px: no sideways scroll, the longest line whole, the results in their own box', PLAZO, async () => {
  for (const ancho of [320, 360, 390]) {
    const t = await abrir('#vaptab', { vista: telefono(ancho) });
    try {
      await t.quieto();
      await t.teclear('6000 1 5000\n');
      assert.ok((await t.pantalla()).includes(LARGA), `${ancho} px`);
      await t.teclear('s\n20500 1 72.69\n');
      await t.page.evaluate(() => window.pagina.if97Listo);
      const m = await medidas(t.page);
      assert.ok(m.ancho <= m.vista, `${ancho} px: the page is ${m.ancho} px wide`);
      assert.ok(m.columnas >= 48, `${ancho} px: ${m.columnas} columns`);
      assert.ok(m.derecha <= m.marco && m.marco <= m.vista, `${ancho} px: cells end at ${m.derecha}, the frame at ${m.marco}`);
      assert.ok(m.tablas.length === 1 && m.tablas.every((d) => d <= m.vista), `${ancho} px: tables end at ${m.tablas}`);
      console.log(`${ancho} px: terminal font ${m.letra} px, ${m.columnas} columns`);
      await t.page.screenshot({ path: path.join(CAPTURAS, `ancho-${ancho}.png`), fullPage: true });
    } finally {
      await t.cerrar();
    }
  }
});

test('the terminal follows the browser\'s font size as far as 48 columns fit', PLAZO, async () => {
  const fuente = (tamano) => async (page) => {
    const cdp = await page.createCDPSession();
    await cdp.send('Page.enable');
    await cdp.send('Page.setFontSizes', { fontSizes: { standard: tamano, fixed: tamano } });
  };
  for (const [nombre, vista, tamano, letra] of [
    ['1280 px, 16 px', { width: 1280, height: 900 }, 16, (l) => l === 16],
    ['1280 px, 24 px', { width: 1280, height: 900 }, 24, (l) => l === 24],
    ['390 px, 24 px', telefono(390), 24, (l) => l >= 11],
  ]) {
    const t = await abrir('#vaptab', { vista, antes: fuente(tamano) });
    try {
      await t.quieto();
      await t.teclear('6000 1 5000\n');
      assert.equal(await t.page.evaluate(() => getComputedStyle(document.documentElement).fontSize), `${tamano}px`);
      const m = await medidas(t.page);
      assert.ok(letra(m.letra), `${nombre}: terminal font ${m.letra} px`);
      assert.ok(m.columnas >= 48 && m.derecha <= m.vista && m.ancho <= m.vista, `${nombre}: ${JSON.stringify(m)}`);
      assert.ok((await t.pantalla()).includes(LARGA), nombre);
      console.log(`${nombre}: terminal font ${m.letra} px, ${m.columnas} columns`);
      await t.page.screenshot({ path: path.join(CAPTURAS, `letra-${nombre.replace(/[^0-9]+/g, '-')}.png`) });
    } finally {
      await t.cerrar();
    }
  }
});

test('a landscape phone with the keyboard open keeps the line typed and the result above it in view', PLAZO, async () => {
  const t = await abrir('#vaptab', { vista: { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3, isLandscape: true } });
  try {
    await t.quieto();
    await t.page.tap('#terminal');
    // The keyboard takes half of the short side.
    await t.page.setViewport({ width: 844, height: 190, isMobile: true, hasTouch: true, deviceScaleFactor: 3, isLandscape: true });
    await t.teclear('6000\n1\n100\n');
    await new Promise((r) => setTimeout(r, 100));
    const v = await t.page.evaluate(() => {
      const b = document.querySelector('.xterm-screen').getBoundingClientRect();
      const term = window.pagina.term;
      const alto = b.height / term.rows;
      const vista = window.visualViewport;
      const filas = [];
      for (let i = 0; i < term.rows; i++) {
        const arriba = b.top + i * alto;
        if (arriba >= vista.offsetTop - 1 && arriba + alto <= vista.offsetTop + vista.height + 1) {
          filas.push(term.buffer.active.getLine(term.buffer.active.viewportY + i).translateToString().trim());
        }
      }
      return { cursor: term.buffer.active.cursorY, alto, cabe: Math.floor(vista.height / alto), filas,
        abajo: vista.offsetTop + vista.height - (b.top + (term.buffer.active.cursorY + 1) * alto) };
    });
    assert.equal(v.filas[v.filas.length - 1], '¿OTRA? (S/N):', JSON.stringify(v));
    assert.ok(v.filas.length >= v.cabe, `${v.filas.length} of ${v.cabe} rows in view`);
    assert.ok(v.filas.includes('s= 8.6822_[kJ/(kg.K)]'), JSON.stringify(v.filas));
    console.log(`landscape, keyboard open: ${v.filas.length} rows in view: ${JSON.stringify(v.filas)}`);
    await t.page.screenshot({ path: path.join(CAPTURAS, 'apaisado-teclado.png') });
  } finally {
    await t.cerrar();
  }
});

test('axe-core with best practice finds nothing after a lookup of each program', PLAZO, async () => {
  const t = await abrir('#vaptab');
  try {
    await t.teclear('6000 1 100\n');
    await t.page.click('#programa-liqvap');
    await t.teclear('1 100\n');
    await t.page.evaluate(() => window.pagina.if97Listo);
    await t.page.click('#lista .titulo-x input');
    await t.page.keyboard.type('0.5');
    await t.page.evaluate(() => { for (const d of document.querySelectorAll('details')) d.open = true; });
    await t.page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
    const r = await t.page.evaluate(async () => {
      const r = await window.axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
      });
      const ver = (vs) => vs.map((v) => ({ id: v.id, impacto: v.impact, donde: v.nodes.map((n) => n.target.join(' ')) }));
      return { faltas: ver(r.violations), incompletas: ver(r.incomplete), pasan: r.passes.length, inaplicables: r.inapplicable.length };
    });
    console.log('axe-core:', JSON.stringify(r));
    assert.deepEqual(r.faltas, []);
    // The diagram's isobars carry their pressures: each as its name, some written.
    const isobaras = await t.page.$$eval('#diagrama .isobara title', (ts) => ts.map((x) => x.textContent));
    assert.equal(isobaras.length, 24);
    assert.deepEqual([isobaras[0], isobaras[23]], ['isobara de 6 kPa', 'isobara de 32 MPa']);
    assert.ok(await t.page.$$eval('#diagrama text.presion', (ts) => ts.length) >= 5);
    await (await t.page.$('#resultados')).screenshot({ path: path.join(CAPTURAS, 'resultados-mezcla.png') });
  } finally {
    await t.cerrar();
  }
});

test('the live region says units and decimals as words, and the comma hint once per word', PLAZO, async () => {
  const t = await abrir('#vaptab');
  const dicho = () => t.page.$eval('#lector', (e) => e.textContent);
  try {
    await t.teclear('6000 1\n');
    await t.teclear('100\n');
    const vapor = await dicho();
    assert.equal(vapor, ['T= 100 grados Celsius', 'P= 6000 pascales',
      'v= 28675,5 centímetros cúbicos por gramo', 'u= 2516 kilojulios por kilogramo',
      'h= 2688,050049 kilojulios por kilogramo', 's= 8,6822 kilojulios por kilogramo y kelvin',
      '¿OTRA? (S/N):'].join('\n'));
    await t.page.click('#programa-liqvap');
    await t.teclear('1\n');
    await t.teclear('374\n');
    const saturado = await dicho();
    assert.match(saturado, /^T= 374 grados Celsius\nP= 2,205594 por diez a la 7 pascales\nvf= 3,142499 centímetros cúbicos por gramo\n/);
    assert.match(saturado, /\nsg= 4,435967 kilojulios por kilogramo y kelvin\n¿OTRA\? \(S\/N\):$/);
    assert.doesNotMatch((vapor + saturado).replaceAll('(S/N)', ''), /[_^/[\]]|\d\.\d/);
    console.log(`live region, vaptab: ${JSON.stringify(vapor)}`);
    console.log(`live region, liqvap: ${JSON.stringify(saturado)}`);

    // The hint: shown at every key, announced once for each word with a comma.
    await t.teclear('s\n');
    await t.page.click('#programa-vaptab');
    await t.quieto();
    await t.page.evaluate(() => {
      window.avisos = [];
      for (const e of document.querySelectorAll('[aria-live], [role=status], [role=log]')) {
        new MutationObserver(() => window.avisos.push([e.id, e.textContent])).observe(e, { childList: true, characterData: true, subtree: true });
      }
    });
    await t.teclear('6000 1 300,55 7,25', { esperar: false });
    const avisos = await t.page.evaluate(() => window.avisos.filter(([, texto]) => texto.startsWith('Use el punto')));
    assert.deepEqual(avisos.map(([, texto]) => texto), ['Use el punto decimal: 300.5', 'Use el punto decimal: 7.2']);
    assert.equal(await t.page.$eval('#coma', (p) => p.textContent), 'Use el punto decimal: 7.25', 'the hint shown follows every key');
  } finally {
    await t.cerrar();
  }
});

// Kept results of both programs, a liqvap one with its mixture: the
// widest tables the page draws.
async function conTablas(t) {
  await t.teclear('1 0.01\ns\n1 100\n');
  await t.page.evaluate(() => window.pagina.if97Listo);
  for (const campo of await t.page.$$('#lista .titulo-x input')) {
    await campo.click();
    await t.page.keyboard.type('0.123456');
  }
  await t.page.click('#programa-vaptab');
  await t.teclear('20500 1 72.69\n');
}

test('at desktop widths every kept table is whole, a liqvap one with its mixture too', PLAZO, async () => {
  const t = await abrir('#liqvap');
  try {
    await conTablas(t);
    const anchos = Array.from({ length: 53 }, (_, i) => 1024 + 8 * i).concat([1920]);
    for (const ancho of anchos) {
      await t.page.setViewport({ width: ancho, height: 900 });
      const cortes = await t.page.$$eval('.marco-tabla', (ms) => ms.map((m) => m.scrollWidth - m.clientWidth));
      assert.deepEqual(cortes, [0, 0, 0], `${ancho} px: tables wider than their box by ${cortes}`);
      assert.ok(await t.page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), `${ancho} px`);
    }
  } finally {
    await t.cerrar();
  }
});

test('printed: black on white, the kept tables whole with their captions, no terminal, buttons or fields', PLAZO, async () => {
  const t = await abrir('#liqvap');
  try {
    await conTablas(t);
    await t.page.emulateMediaType('print');
    const visto = await t.page.evaluate(() => {
      const estilo = (e) => getComputedStyle(e);
      const visible = (e) => e.getClientRects().length > 0 && estilo(e).visibility !== 'hidden';
      const negro = (e) => estilo(e).color === 'rgb(0, 0, 0)';
      const textos = [...document.querySelectorAll('#resultados *')].filter((e) => visible(e) &&
        [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim() !== ''));
      return {
        fondo: estilo(document.body).backgroundColor,
        grises: textos.filter((e) => !negro(e)).map((e) => e.textContent.slice(0, 30)),
        controles: [...document.querySelectorAll('button, input, #terminal, nav')].filter(visible).map((e) => e.id || e.tagName),
        tablas: [...document.querySelectorAll('.guardado')].map((g) => [estilo(g).breakInside,
          visible(g.querySelector('caption')), g.querySelector('.marco-tabla').scrollWidth <= g.querySelector('.marco-tabla').clientWidth]),
      };
    });
    assert.equal(visto.fondo, 'rgb(255, 255, 255)');
    assert.deepEqual(visto.grises, []);
    assert.deepEqual(visto.controles, []);
    assert.deepEqual(visto.tablas, Array(3).fill(['avoid', true, true]));
    // To be looked at: an A4 page's width at 96 dpi, as paper has it, with
    // no scroll bar.
    const cdp = await t.page.createCDPSession();
    await cdp.send('Emulation.setScrollbarsHidden', { hidden: true });
    await t.page.setViewport({ width: 794, height: 1123 });
    await t.page.screenshot({ path: path.join(CAPTURAS, 'impresion.png'), fullPage: true });
  } finally {
    await t.cerrar();
  }
});

test('no blinking cursor for those who ask for less motion', PLAZO, async () => {
  const t = await abrir('#vaptab', {
    antes: (page) => page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]),
  });
  try {
    await t.quieto();
    assert.equal(await t.page.evaluate(() => window.pagina.term.options.cursorBlink), false);
    await t.page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'no-preference' }]);
    await t.page.waitForFunction(() => window.pagina.term.options.cursorBlink === true);
  } finally {
    await t.cerrar();
  }
});

test('a screen reader hears each table named once, each x field with its result, the landmarks apart', PLAZO, async () => {
  const t = await abrir('#liqvap');
  try {
    await conTablas(t);
    const cdp = await t.page.createCDPSession();
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const nombres = (rol) => nodes.filter((n) => !n.ignored && n.role?.value === rol).map((n) => n.name?.value ?? '');
    assert.deepEqual(nombres('table'), ['vaptab: P = 20500 Pa, T = 72.690002 °C', 'liqvap: T = 100 °C, P = 101325 Pa',
      'liqvap: T = 0.01 °C, P = 611.505005 Pa']);
    assert.deepEqual(nombres('textbox').filter((n) => n.startsWith('título x')),
      ['título x de liqvap: T = 100 °C, P = 101325 Pa', 'título x de liqvap: T = 0.01 °C, P = 611.505005 Pa']);
    const marcas = [...nombres('navigation'), ...nombres('region'), ...nombres('main')];
    assert.equal(new Set(marcas).size, marcas.length, JSON.stringify(marcas));
  } finally {
    await t.cerrar();
  }
});

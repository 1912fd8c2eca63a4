// The kept results in a spreadsheet: the CSV in both forms and Copiar's
// text in both, read back by LibreOffice Calc set to Spanish and to
// English, each form in its own language with its import options and with
// that language's defaults, and in the other language with the form's
// options. Every number must come back a number equal to its text, every
// other cell as its text; and the point form read as Spanish by default
// must go wrong, or this check could not see a number that does.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { preparar } = require('./pestana.js');
const { haySoffice, convertir, comparar } = require('./calc.js');

const pagina = preparar();
const LARGO = { timeout: 600000 };

// form: [separator, its language, its options]; the filter's tokens are
// field separators, text delimiter ", UTF-8 (76), from line 1, no column
// formats, language (3082 Spanish, 1033 English; none: the locale's).
const FORMAS = {
  es: { separador: ';', idioma: 'es-ES', otro: 'en-US', opciones: 'CSV:59,34,76,1,,3082' },
  punto: { separador: ',', idioma: 'en-US', otro: 'es-ES', opciones: 'CSV:44,34,76,1,,1033' },
};
// Copiar's text pastes as tab-separated.
const COPIA = {
  es: { separador: '\t', idioma: 'es-ES', otro: 'en-US', opciones: 'CSV:9,34,76,1,,3082' },
  punto: { separador: '\t', idioma: 'en-US', otro: 'es-ES', opciones: 'CSV:9,34,76,1,,1033' },
};
// A language's defaults: the import dialog's separators (tab, comma and
// semicolon for a file; tab for a paste), the locale's own language.
const DEFECTO_CSV = 'CSV:9/44/59,34,76,1';
const DEFECTO_COPIA = 'CSV:9,34,76,1';

test('both CSV forms and Copiar\'s text read back by LibreOffice in Spanish and English: every number a number equal to its text', LARGO, async (t) => {
  if (!haySoffice()) {
    t.skip('LibreOffice (soffice) is not installed');
    return;
  }
  const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'hoja-'));
  const p = await pagina.abrir('#vaptab');
  const textos = {};
  try {
    await p.permitirPortapapeles();
    await p.contexto.setDownloadBehavior({ policy: 'allow', downloadPath: carpeta });
    // Vapour near saturation at 6 kPa, between two pressures of
    // the table, at 24 MPa (a power of ten printed); saturation with an x,
    // above IF97's critical point (no comparison), at 4.5 °C.
    await p.teclear('6000 1 100\ns\n6000 1 40\ns\n20500 1 72.69\ns\n24000000 1 1000\nn\n');
    await p.page.click('#programa-liqvap');
    await p.teclear('1 100\ns\n1 374\ns\n1 4.5\n');
    await p.page.evaluate(() => window.pagina.if97Listo);
    const caja = async (inicio) => {
      const c = (await p.page.evaluateHandle((inicio) => [...document.querySelectorAll('#lista .guardado')]
        .find((c) => c.querySelector('caption').textContent.startsWith(inicio)), inicio)).asElement();
      assert.ok(c, `a kept table ${inicio}`);
      return c;
    };
    await (await (await caja('liqvap: T = 100 °C')).$('input')).type('0,25');
    // The page's language first, and chosen.
    assert.deepEqual(await p.page.$$eval('input[name=forma-hoja]', (rs) => rs.map((r) => [r.value, r.checked])),
      [['es', true], ['punto', false]]);
    for (const forma of ['es', 'punto']) {
      await p.page.click(`input[name=forma-hoja][value=${forma}]`);
      const archivo = path.join(carpeta, forma === 'es' ? 'resultados-vapor.csv' : 'resultados-vapor-punto.csv');
      await p.page.click('#csv');
      for (let i = 0; i < 100 && !fs.existsSync(archivo); i++) await new Promise((r) => setTimeout(r, 50));
      textos[`csv-${forma}`] = fs.readFileSync(archivo, 'utf8');
      const copias = [];
      for (const inicio of ['liqvap: T = 100 °C', 'liqvap: T = 374 °C', 'vaptab: P = 2.4e+07 Pa', 'vaptab: P = 6000 Pa, T = 40 °C']) {
        await (await (await caja(inicio)).$('button.copiar')).click();
        copias.push(await p.page.evaluate(() => navigator.clipboard.readText()));
      }
      textos[`copia-${forma}`] = copias.join('\n');
    }
  } finally {
    await p.cerrar();
  }
  const copia = textos['copia-es'];
  assert.ok(!copia.includes('—') && !/\t[-+]?\d[^\t\n]* /.test(copia), `bare numbers, no dash: ${copia}`);
  assert.match(copia, /\nhfg\tkJ\/kg\t2256,5\t2256,\d+\t-?\d+,?\d*\tkJ\/kg\n/);
  assert.match(textos['csv-es'], /^\ufeffprograma;respuestas;/);
  for (const [n, texto] of Object.entries(textos)) fs.writeFileSync(path.join(carpeta, n), texto);

  // Each route: [what, file, form, language, filter options, must be right].
  const rutas = [];
  for (const [forma, f] of Object.entries(FORMAS)) {
    rutas.push([`CSV ${forma}, ${f.idioma}, its options`, `csv-${forma}`, f, f.idioma, f.opciones, true],
      [`CSV ${forma}, ${f.idioma}, defaults`, `csv-${forma}`, f, f.idioma, DEFECTO_CSV, true],
      [`CSV ${forma}, ${f.otro}, its options`, `csv-${forma}`, f, f.otro, f.opciones, true]);
  }
  for (const [forma, f] of Object.entries(COPIA)) {
    rutas.push([`Copiar ${forma}, ${f.idioma}, its options`, `copia-${forma}`, f, f.idioma, f.opciones, true],
      [`Copiar ${forma}, ${f.idioma}, defaults`, `copia-${forma}`, f, f.idioma, DEFECTO_COPIA, true],
      [`Copiar ${forma}, ${f.otro}, its options`, `copia-${forma}`, f, f.otro, f.opciones, true]);
  }
  rutas.push(['CSV punto, es-ES, defaults (the naive route)', 'csv-punto', FORMAS.punto, 'es-ES', DEFECTO_CSV, false]);
  // One LibreOffice run per language and options.
  const grupos = new Map();
  for (const r of rutas) {
    const clave = `${r[3]} ${r[4]}`;
    if (!grupos.has(clave)) grupos.set(clave, { idioma: r[3], filtro: r[4], nombres: new Set() });
    grupos.get(clave).nombres.add(r[1]);
  }
  const hojas = new Map();
  for (const [clave, g] of grupos) hojas.set(clave, convertir(carpeta, [...g.nombres], g.idioma, g.filtro));
  const fallos = [];
  for (const [que, nombre, f, idioma, filtro, correcta] of rutas) {
    const r = comparar(que, textos[nombre], f.separador, hojas.get(`${idioma} ${filtro}`)[nombre]);
    console.log(`LibreOffice, ${que}: ${r.bien} of ${r.numeros} numbers numeric and equal, ${r.fallos.length} faults`);
    if (correcta) {
      assert.ok(r.numeros > 0, que);
      fallos.push(...r.fallos);
    } else {
      assert.ok(r.bien < r.numeros, `${que}: every number right, so this check cannot see a wrong one`);
    }
  }
  fs.rmSync(carpeta, { recursive: true, force: true });
  assert.deepEqual(fallos.slice(0, 20), []);
});

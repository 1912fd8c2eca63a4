// LibreOffice Calc, headless, reading a text back as a spreadsheet set to
// Spanish or English would: each run with a HOME and a user profile of
// its own, whose locale setting (Tools > Options > Languages) is the
// given one, so that it works as root, with no standard input and beside
// another office. The sheet comes back as flat XML (fods), read here.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

function haySoffice() {
  return spawnSync('soffice', ['--version'], { stdio: 'ignore' }).status === 0;
}

// A text as a CSV field parser reads it: rows of fields, the separator
// given, quotes doubled inside quotes.
function leerTexto(texto, separador) {
  const filas = [];
  let fila = [];
  let campo = '';
  let entre = false;
  const t = texto.replace(/^\ufeff/, '');
  for (let i = 0; i < t.length; i++) {
    const c = t[i];
    if (entre) {
      if (c === '"' && t[i + 1] === '"') {
        campo += '"';
        i++;
      } else if (c === '"') entre = false;
      else campo += c;
    } else if (c === '"') entre = true;
    else if (c === separador) {
      fila.push(campo);
      campo = '';
    } else if (c === '\r' || c === '\n') {
      if (c === '\r' && t[i + 1] === '\n') i++;
      fila.push(campo);
      filas.push(fila);
      fila = [];
      campo = '';
    } else campo += c;
  }
  if (campo !== '' || fila.length > 0) {
    fila.push(campo);
    filas.push(fila);
  }
  return filas;
}

const ENTIDADES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };
const sinMarcas = (x) => x.replace(/<text:s text:c="(\d+)"\/>/g, (_, n) => ' '.repeat(Number(n)))
  .replace(/<text:s\/>/g, ' ').replace(/<text:tab\/>/g, '\t').replace(/<[^>]*>/g, '')
  .replace(/&(amp|lt|gt|quot|apos);/g, (_, e) => ENTIDADES[e]);

// The first sheet of a fods: rows of { tipo, valor, texto }, empty rows
// and trailing empty cells left out.
function leerFods(xml) {
  const hoja = xml.slice(xml.indexOf('<table:table '), xml.indexOf('</table:table>'));
  const filas = [];
  for (const [, fila] of hoja.matchAll(/<table:table-row[^>]*>([\s\S]*?)<\/table:table-row>/g)) {
    const celdas = [];
    for (const m of fila.matchAll(/<table:(?:covered-)?table-cell([^>]*?)(?:\/>|>([\s\S]*?)<\/table:(?:covered-)?table-cell>)/g)) {
      const atributo = (n) => m[1].match(new RegExp(`${n}="([^"]*)"`))?.[1] ?? null;
      const veces = Number(atributo('table:number-columns-repeated') ?? 1);
      const celda = {
        tipo: atributo('office:value-type'),
        valor: atributo('office:value'),
        texto: [...(m[2] ?? '').matchAll(/<text:p[^>]*>([\s\S]*?)<\/text:p>/g)].map((p) => sinMarcas(p[1])).join('\n'),
      };
      for (let i = 0; i < Math.min(veces, 1024); i++) celdas.push(celda);
    }
    while (celdas.length > 0 && celdas[celdas.length - 1].tipo === null && celdas[celdas.length - 1].texto === '') celdas.pop();
    if (celdas.length > 0) filas.push(celdas);
  }
  return filas;
}

// Each text file converted by one LibreOffice run set to idioma ('es-ES',
// 'en-US') with the CSV filter's options; returns the sheets, by name.
function convertir(carpeta, nombres, idioma, filtro) {
  const trabajo = fs.mkdtempSync(path.join(os.tmpdir(), 'calc-'));
  try {
    fs.mkdirSync(path.join(trabajo, 'perfil', 'user'), { recursive: true });
    fs.writeFileSync(path.join(trabajo, 'perfil', 'user', 'registrymodifications.xcu'),
      '<?xml version="1.0" encoding="UTF-8"?>\n<oor:items xmlns:oor="http://openoffice.org/2001/registry" ' +
      'xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n' +
      '<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse">' +
      `<value>${idioma}</value></prop></item>\n</oor:items>\n`);
    // A .csv name, whatever the separator: the text filter is named anyway.
    const entradas = nombres.map((n) => {
      const copia = path.join(trabajo, `${n}.csv`);
      fs.copyFileSync(path.join(carpeta, n), copia);
      return copia;
    });
    const r = spawnSync('soffice', [`-env:UserInstallation=file://${path.join(trabajo, 'perfil')}`,
      '--headless', '--norestore', `--infilter=${filtro}`, '--convert-to', 'fods', '--outdir', trabajo, ...entradas],
    { stdio: ['ignore', 'pipe', 'pipe'], timeout: 240000, env: { ...process.env, HOME: trabajo } });
    const hojas = {};
    for (const n of nombres) {
      const fods = path.join(trabajo, `${n}.fods`);
      if (!fs.existsSync(fods)) throw new Error(`soffice did not convert ${n}: ${r.stdout} ${r.stderr}`);
      hojas[n] = leerFods(fs.readFileSync(fods, 'utf8'));
    }
    return hojas;
  } finally {
    fs.rmSync(trabajo, { recursive: true, force: true });
  }
}

// A number as the page writes one, with either decimal mark.
const NUMERO = /^-?[0-9]+([.,][0-9]+)?(e[+-][0-9]+)?$/;

// The text's cells against the sheet's: { numeros, bien, fallos }. Each
// number must come back a number equal to its text; each other cell as its
// text.
function comparar(nombre, texto, separador, hoja) {
  const esperadas = leerTexto(texto, separador);
  let numeros = 0;
  let bien = 0;
  const fallos = [];
  if (hoja.length !== esperadas.length) fallos.push(`${nombre}: ${hoja.length} rows read back for ${esperadas.length}`);
  esperadas.forEach((fila, i) => {
    fila.forEach((t, j) => {
      const celda = hoja[i]?.[j] ?? { tipo: null, valor: null, texto: '' };
      if (NUMERO.test(t)) {
        numeros++;
        if (celda.tipo === 'float' && Number(celda.valor) === Number(t.replace(',', '.'))) bien++;
        else fallos.push(`${nombre} row ${i + 1} column ${j + 1}: ${JSON.stringify(t)} came back as ${celda.tipo} ${celda.valor} (${JSON.stringify(celda.texto)})`);
      } else if (t === '' ? celda.tipo !== null || celda.texto !== '' : celda.texto.split(/\s+/).join(' ') !== t.split(/\s+/).join(' ')) {
        fallos.push(`${nombre} row ${i + 1} column ${j + 1}: text ${JSON.stringify(t)} came back as ${celda.tipo} ${JSON.stringify(celda.texto)}`);
      }
    });
  });
  return { numeros, bien, fallos };
}

module.exports = { haySoffice, convertir, comparar, leerTexto };

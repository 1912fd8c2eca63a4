// The kept results for a spreadsheet, in two forms: Spanish (semicolons
// between fields, decimal commas, the form of vaplote's semicolon answers,
// so that one import route serves both) and point-decimal (commas between
// fields). The CSV holds every kept result, one row each; Copiar one
// result, one row per property, tab-separated as a spreadsheet pastes it.
// Every number stands bare in its own cell, as the program printed it or
// as the page shows it, with the decimal mark of the form; units have
// cells of their own, and a cell with no value is empty.
import { cifras } from './comparacion.js';
import { MEZCLA } from './mezcla.js';

// A field with a comma, a semicolon, a tab, a quote or a line end is
// quoted in either form: a decimal comma, or a note's semicolon, stays in
// its field whichever separators the reader ticks.
const CAMPO_ENTRE_COMILLAS = /[,;"\t\r\n]/;
export const FORMAS = {
  es: { separador: ';', decimal: ',' },
  punto: { separador: ',', decimal: '.' },
};

// A number's text (the program's output rule writes at most one point,
// and none in an exponent) in the form's decimal mark; '' stays ''.
const enForma = (texto, forma) => (forma.decimal === ',' ? String(texto).replace('.', ',') : String(texto));

const desvioCSV = (f) => (f && f.desvio !== null ? cifras(f.desvio, 4) : '');
// Three digits, as the table shows them.
const desvioCorto = (f) => (f.desvio === null ? '' : String(Number(f.desvio.toPrecision(3))));

function campoCSV(texto) {
  return CAMPO_ENTRE_COMILLAS.test(texto) ? `"${texto.replace(/"/g, '""')}"` : texto;
}

// All kept results as CSV: UTF-8 with its byte order mark (without it a
// spreadsheet on Windows reads ° and ³ as another code page), CR LF, a
// header row with the units; the program's numbers as printed. Each kept
// entry is { resultado, comparacion, mezcla }: mezcla, a liqvap result's
// wet steam at its quality x (mezcla.js), or none.
export function aCSV(kept, catalogo, forma = FORMAS.punto) {
  const cabecera = ['programa', 'respuestas'];
  for (const { clave, unidad_tipografica: unidad, desvio } of catalogo.todas) {
    cabecera.push(`${clave} [${unidad}]`, `${clave} IF97 [${unidad}]`,
      `${clave} desviación [${desvio === '%' ? '%' : unidad}]`);
  }
  cabecera.push('nota IF97', 'x', ...MEZCLA.map((m) => `${m.clave} mezcla`));
  const lineas = [cabecera];
  for (const { resultado, comparacion, mezcla } of kept) {
    const fila = [resultado.programa, resultado.respuestas.join(' ')];
    for (const { clave } of catalogo.todas) {
      const f = comparacion.filas.find((x) => x.clave === clave);
      fila.push(...(f ? [f.valor, cifras(f.if97), desvioCSV(f)] : ['', '', '']).map((t) => enForma(t, forma)));
    }
    fila.push(comparacion.nota);
    fila.push(mezcla ? enForma(resultado.x, forma) : '',
      ...MEZCLA.map((m) => enForma(mezcla?.filas.find((f) => f.clave === m.clave)?.valor ?? '', forma)));
    lineas.push(fila);
  }
  const texto = lineas.map((l) => l.map(campoCSV).join(forma.separador)).join('\r\n');
  return `\ufeff${texto}\r\n`;
}

// A cell of a tab-separated copy: quoted only where a tab, a line end or a
// quote would break it.
const celda = (t) => (/[\t\r\n"]/.test(t) ? `"${t.replace(/"/g, '""')}"` : t);

// One result as text, for the clipboard: its title, a header, a row per
// property (the program's value, IAPWS-IF97's, the deviation, each with
// its unit beside it), the comparison's note; then the wet steam at x.
export function textoDe(resultado, comparacion, mezcla, rotulo, forma = FORMAS.punto) {
  const n = (t) => enForma(t, forma);
  const fila = (nombre, f) => [nombre, f.unidad, n(f.valor), n(cifras(f.if97)), n(desvioCorto(f)),
    f.desvio === null ? '' : (f.tipo === '%' ? '%' : f.unidad)];
  const lineas = [[`${rotulo} (respuestas: ${resultado.respuestas.join(' ')})`],
    ['propiedad', 'unidad', 'programa', 'IAPWS-IF97', 'desviación', 'unidad de la desviación']];
  for (const f of comparacion.filas) lineas.push(fila(f.clave, f));
  lineas.push([comparacion.nota]);
  if (mezcla) {
    lineas.push(['x', '', n(resultado.x), '', '', '']);
    for (const f of mezcla.filas) lineas.push(fila(`${f.clave} mezcla`, f));
    lineas.push([mezcla.nota]);
  }
  return lineas.map((l) => l.map(celda).join('\t')).join('\n');
}

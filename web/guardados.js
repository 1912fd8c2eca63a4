// The kept results: read from the browser's storage with the shape of each
// entry checked, shown newest first with the same state by IAPWS-IF97, a
// liqvap result's wet steam at the quality the user gives, the diagram's
// marks, the CSV of all and a copy of one. An addon of the page in the
// manner of the terminal's (activate, dispose).
//
// A long history costs a lookup and a reload no more than a short one: a
// new result adds its own table and mark and nothing else is redrawn, a
// reload draws the newest TANDA tables (the rest on demand), and the
// comparison of a result is worked out when its table or the CSV needs it.
import { comparar, aCSV, cifras, formatoDesvio, PROPIEDADES } from './resultados.js';
import { MEZCLA, compararMezcla, leerTitulo } from './mezcla.js';

export const CLAVE = 'vaptab-liqvap:resultados';
// The browser keeps a few megabytes for a page; a result takes under half
// a kilobyte. Beyond this many, the oldest go, and a note says so.
export const MAXIMO = 5000;
export const TANDA = 20;

const numero = (v) => typeof v === 'string' && v.trim() !== '' && Number.isFinite(Number(v));

// A stored entry as the page wrote it: a program, its answers, every value
// of its result block as printed, and a quality x from 0 to 1 if given.
// Anything else, from an older page or another hand, is no result.
export function leerEntrada(r) {
  if (!r || typeof r !== 'object' || !Object.hasOwn(PROPIEDADES, r.programa)) return null;
  const { programa, respuestas, valores, texto, x } = r;
  if (!Array.isArray(respuestas) || !respuestas.every((a) => typeof a === 'string')) return null;
  if (!valores || typeof valores !== 'object') return null;
  const claves = PROPIEDADES[programa].map((p) => p.clave);
  if (!claves.every((c) => numero(valores[c]))) return null;
  if (x !== undefined && !(programa === 'liqvap' && typeof x === 'number' && x >= 0 && x <= 1)) return null;
  const entrada = {
    programa, respuestas: [...respuestas], valores: Object.fromEntries(claves.map((c) => [c, valores[c]])),
  };
  if (typeof texto === 'string') entrada.texto = texto;
  if (x !== undefined) entrada.x = x;
  return entrada;
}

// The stored text: { resultados, ilegibles } with the entries that read,
// newest first, and how many did not. Never throws.
export function leerGuardados(texto) {
  if (texto === null || texto === undefined) return { resultados: [], ilegibles: 0 };
  let datos;
  try {
    datos = JSON.parse(texto);
  } catch {
    return { resultados: [], ilegibles: 1 };
  }
  if (!Array.isArray(datos)) return { resultados: [], ilegibles: 1 };
  const resultados = datos.map(leerEntrada).filter((r) => r !== null);
  return { resultados, ilegibles: datos.length - resultados.length };
}

export function notaIlegibles(n) {
  return n === 1 ? '1 resultado guardado no se pudo leer' : `${n} resultados guardados no se pudieron leer`;
}

export function titulo({ programa, valores }) {
  return programa === 'vaptab'
    ? `vaptab: P = ${valores.P} Pa, T = ${valores.T} °C`
    : `liqvap: T = ${valores.T} °C, P = ${valores.P} Pa`;
}

const celdaIF97 = (f) => (f.if97 === null ? '—' : cifras(f.if97));

// One result as text, for the clipboard: tab-separated, as a spreadsheet
// takes it.
export function textoDe(resultado, comparacion, mezcla) {
  const lineas = [`${titulo(resultado)} (respuestas: ${resultado.respuestas.join(' ')})`,
    'propiedad\tprograma\tIAPWS-IF97\tdesviación'];
  for (const f of comparacion.filas) {
    lineas.push(`${f.clave} [${f.unidad}]\t${f.valor}\t${celdaIF97(f)}\t${formatoDesvio(f)}`);
  }
  lineas.push(comparacion.nota);
  if (mezcla) {
    lineas.push(`mezcla, título x = ${resultado.x}`);
    for (const f of mezcla.filas) {
      lineas.push(`${f.clave} mezcla [${f.unidad}]\t${f.valor}\t${celdaIF97(f)}\t${formatoDesvio(f)}`);
    }
    lineas.push(mezcla.nota);
  }
  return lineas.join('\n');
}

// The clipboard API exists only on a secure origin (https, localhost): a
// page served plainly on a school's network copies the older way.
async function alPortapapeles(texto) {
  if (navigator.clipboard) return navigator.clipboard.writeText(texto);
  const area = document.createElement('textarea');
  area.value = texto;
  document.body.append(area);
  area.select();
  const hecho = document.execCommand('copy');
  area.remove();
  if (!hecho) throw new Error('no se pudo copiar');
}

function fila(cuerpo, cabeza, celdas) {
  const tr = cuerpo.insertRow();
  const th = document.createElement('th');
  th.scope = 'row';
  th.textContent = cabeza;
  tr.append(th);
  for (const t of celdas) tr.insertCell().textContent = t;
  return tr;
}

export class Guardados {
  // diagrama: the T-s diagram (diagrama.js), which marks each result.
  constructor(diagrama) {
    this.diagrama = diagrama;
    this.guardados = [];  // { resultado, comparacion (once worked out) }, newest first
    this.if97 = null;
    this.mostrados = 0;   // tables drawn, the newest ones
    this.notas = [];
    this.oyentes = [];
  }

  activate() {
    const $ = (id) => document.getElementById(id);
    Object.assign(this, {
      lista: $('lista'), sin: $('sin-resultados'), csv: $('csv'), borrar: $('borrar'),
      mas: $('mas-resultados'), nota: $('nota-resultados'),
    });
    const oir = (elemento, suceso, f) => {
      elemento.addEventListener(suceso, f);
      this.oyentes.push(() => elemento.removeEventListener(suceso, f));
    };
    oir(this.csv, 'click', () => this.descargarCSV());
    oir(this.borrar, 'click', () => this.borrarTodos());
    oir(this.mas, 'click', () => this.dibujarMas());
  }

  dispose() {
    for (const quitar of this.oyentes) quitar();
    this.oyentes = [];
  }

  comparacion(g) {
    g.comparacion ??= comparar(g.resultado, this.if97);
    return g.comparacion;
  }

  mezcla(g) {
    const { resultado } = g;
    if (resultado.programa !== 'liqvap' || resultado.x === undefined) return null;
    return compararMezcla(resultado.valores, resultado.x, this.if97);
  }

  // From storage, on load; drawn once IAPWS-IF97 is there or has failed
  // (conIF97), so that the tables are drawn once.
  cargar() {
    let texto = null;
    try {
      texto = localStorage.getItem(CLAVE);
    } catch {}
    const { resultados, ilegibles } = leerGuardados(texto);
    this.guardados = resultados.slice(0, MAXIMO).map((resultado) => ({ resultado, comparacion: null }));
    this.notas = [];
    if (ilegibles > 0) this.notas.push(notaIlegibles(ilegibles));
    if (resultados.length > MAXIMO) this.notas.push(this.notaMaximo());
    this.estado();
  }

  notaMaximo() {
    return `Se guardan los ${MAXIMO} resultados más recientes: los más antiguos se han descartado`;
  }

  guardar(resultado) {
    // A reload of a lookup's address types it again: it is kept once.
    const ultimo = this.guardados[0]?.resultado;
    if (ultimo && JSON.stringify(ultimo) === JSON.stringify(resultado)) return;
    const g = { resultado, comparacion: null };
    this.guardados.unshift(g);
    if (this.guardados.length > MAXIMO) {
      this.guardados.length = MAXIMO;
      if (!this.notas.includes(this.notaMaximo())) this.notas.push(this.notaMaximo());
      // Its table, if drawn, stays until the next reload: nothing is redrawn.
    }
    this.escribir();
    this.lista.prepend(this.tabla(g));
    this.mostrados++;
    this.diagrama.marcar(resultado);
    this.estado();
  }

  escribir() {
    try {
      localStorage.setItem(CLAVE, JSON.stringify(this.guardados.map((g) => g.resultado)));
      this.notas = this.notas.filter((n) => !n.startsWith('No se pudo guardar'));
    } catch (e) {
      const nota = 'No se pudo guardar en este navegador: los resultados se perderán al cerrar la página';
      if (!this.notas.includes(nota)) this.notas.push(nota);
    }
  }

  redibujar() {
    this.lista.replaceChildren();
    this.mostrados = 0;
    this.dibujarMas();
    this.diagrama.estados(this.guardados.map((g) => g.resultado));
  }

  dibujarMas() {
    const hasta = Math.min(this.guardados.length, this.mostrados + TANDA);
    const nuevas = document.createDocumentFragment();
    for (let i = this.mostrados; i < hasta; i++) nuevas.append(this.tabla(this.guardados[i]));
    this.lista.append(nuevas);
    this.mostrados = hasta;
    this.estado();
  }

  // The controls and notes that depend on how many there are.
  estado() {
    const n = this.guardados.length;
    this.sin.hidden = n > 0;
    this.csv.disabled = this.borrar.disabled = n === 0;
    const faltan = n - this.mostrados;
    this.mas.hidden = faltan <= 0;
    this.mas.textContent = `Mostrar ${Math.min(TANDA, faltan)} más (quedan ${faltan})`;
    this.nota.textContent = this.notas.join('. ');
    this.nota.hidden = this.notas.length === 0;
  }

  tabla(g) {
    const { resultado } = g;
    const comparacion = this.comparacion(g);
    const caja = document.createElement('div');
    caja.className = 'guardado';
    const tabla = document.createElement('table');
    tabla.className = 'resultado';
    const leyenda = tabla.createCaption();
    leyenda.textContent = titulo(resultado);
    const copiar = document.createElement('button');
    copiar.type = 'button';
    copiar.textContent = 'Copiar';
    copiar.setAttribute('aria-label', `Copiar el resultado ${titulo(resultado)}`);
    copiar.addEventListener('click', async () => {
      try {
        await alPortapapeles(textoDe(resultado, this.comparacion(g), this.mezcla(g)));
        copiar.textContent = 'Copiado';
      } catch {
        copiar.textContent = 'No se pudo copiar';
      }
      setTimeout(() => { copiar.textContent = 'Copiar'; }, 1500);
    });
    leyenda.append(' ', copiar);
    const cabeza = tabla.createTHead().insertRow();
    for (const t of ['propiedad', 'programa', 'IAPWS-IF97', 'desviación']) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = t;
      cabeza.append(th);
    }
    // The first column's name is plain from its rows: for a screen reader only.
    const nombre = document.createElement('span');
    nombre.className = 'solo-lector';
    nombre.textContent = cabeza.cells[0].textContent;
    cabeza.cells[0].replaceChildren(nombre);
    const cuerpo = tabla.createTBody();
    for (const f of comparacion.filas) {
      fila(cuerpo, `${f.clave} [${f.unidad}]`, [f.valor, celdaIF97(f), formatoDesvio(f)]);
    }
    const pie = tabla.createTFoot().insertRow().insertCell();
    pie.colSpan = 4;
    pie.textContent = `${comparacion.nota}. Respuestas: ${resultado.respuestas.join(' ')}`;
    const marco = document.createElement('div');
    marco.className = 'marco-tabla';
    marco.append(tabla);
    caja.append(marco);
    if (resultado.programa === 'liqvap') caja.append(this.titulo(g, tabla));
    return caja;
  }

  // The quality x of a liqvap result: given, the mixture's rows under the
  // saturation rows; kept with the result.
  titulo(g, tabla) {
    const { resultado } = g;
    const linea = document.createElement('p');
    linea.className = 'titulo-x';
    const etiqueta = document.createElement('label');
    const campo = document.createElement('input');
    campo.type = 'text';
    campo.inputMode = 'decimal';
    campo.autocomplete = 'off';
    campo.size = 8;
    campo.placeholder = '0 a 1';
    campo.value = resultado.x === undefined ? '' : String(resultado.x);
    etiqueta.append('título x ', campo);
    const error = document.createElement('span');
    error.className = 'error';
    error.setAttribute('aria-live', 'polite');
    linea.append(etiqueta, ' ', error);
    let cuerpo = null;
    const mostrar = () => {
      cuerpo?.remove();
      cuerpo = null;
      const mezcla = this.mezcla(g);
      if (!mezcla) return;
      cuerpo = document.createElement('tbody');
      cuerpo.className = 'mezcla';
      const cabeza = cuerpo.insertRow().insertCell();
      cabeza.colSpan = 4;
      cabeza.textContent = `Mezcla de título x = ${resultado.x}: ${mezcla.nota}`;
      for (const f of mezcla.filas) {
        fila(cuerpo, `${f.clave} mezcla [${f.unidad}]`, [f.valor, celdaIF97(f), formatoDesvio(f)]);
      }
      tabla.tFoot.before(cuerpo);
    };
    campo.addEventListener('input', () => {
      const texto = campo.value.trim();
      const x = leerTitulo(texto);
      const bien = texto === '' || x !== null;
      campo.setAttribute('aria-invalid', String(!bien));
      error.textContent = bien ? '' : 'x es un número de 0 a 1';
      if (!bien) return;
      if (x === null) delete resultado.x;
      else resultado.x = x;
      mostrar();
      this.escribir();
    });
    mostrar();
    return linea;
  }

  // IAPWS-IF97 arrived (or null: it could not load): the tables and the
  // diagram's marks, each result with its comparison.
  conIF97(if97) {
    this.if97 = if97;
    for (const g of this.guardados) g.comparacion = null;
    this.redibujar();
  }

  descargarCSV() {
    const todos = this.guardados.map((g) => ({
      resultado: g.resultado, comparacion: this.comparacion(g), mezcla: this.mezcla(g),
    }));
    const blob = new Blob([aCSV(todos, MEZCLA.map((m) => m.clave))], { type: 'text/csv;charset=utf-8' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = 'resultados-vapor.csv';
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }

  borrarTodos() {
    this.guardados = [];
    this.notas = [];
    try {
      localStorage.removeItem(CLAVE);
    } catch {}
    this.redibujar();
  }
}

// The kept results: shown newest first with the same state by IAPWS-IF97,
// a liqvap result's wet steam at the quality the user gives, the diagram's
// marks, the CSV of all and a copy of one, in the spreadsheet form the
// user picks. An addon of the page in the manner of the terminal's
// (activate, dispose). The storage, shared by the page's tabs, is
// almacen.js's; a change made in another tab redraws the list here.
//
// A long history costs a lookup and a reload no more than a short one: a
// new result adds its own table and mark and nothing else is redrawn, a
// reload draws the newest TANDA tables (the rest on demand), and the
// comparison of a result is worked out when its table or the CSV needs it.
import { comparar, cifras, formatoDesvio } from './comparacion.js';
import { aCSV, textoDe, FORMAS } from './hoja.js';
import { compararMezcla, leerTitulo } from './mezcla.js';
import {
  Almacen, CLAVE, MAXIMO, FORMA, nuevoId, identidad, mismaConsulta, notaIlegibles,
} from './almacen.js';

export { CLAVE, MAXIMO };
export const TANDA = 20;
// How long "Borrar todos" can be undone.
export const DESHACER_MS = 5 * 60 * 1000;

// A kept result's name: its table's caption, and how messages name it.
// (The quality x, título in the tables' Spanish, is the liqvap field's.)
export function rotulo({ programa, valores }) {
  return programa === 'vaptab'
    ? `vaptab: P = ${valores.P} Pa, T = ${valores.T} °C`
    : `liqvap: T = ${valores.T} °C, P = ${valores.P} Pa`;
}

const celdaIF97 = (f) => (f.if97 === null ? '—' : cifras(f.if97));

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

function lleno(error) {
  return error && (error.name === 'QuotaExceededError' || error.code === 22 || error.code === 1014);
}

export class Guardados {
  // diagrama: the T-s diagram (diagrama.js), which marks each result.
  // catalogo: the catalogue of properties (catalogo.js), or null when it
  // could not be had: then nothing is read or written.
  constructor(diagrama, catalogo, almacenamiento = globalThis.localStorage) {
    this.diagrama = diagrama;
    this.catalogo = catalogo;
    this.almacen = catalogo ? new Almacen(catalogo, almacenamiento) : null;
    this.guardados = [];  // { resultado, comparacion (once worked out) }, newest first
    this.if97 = null;
    this.mostrados = 0;   // tables drawn, the newest ones
    this.recortados = false;
    this.oyentes = [];
    this.deshacer = null; // the entries of the last clear, while it can be undone
  }

  activate() {
    const $ = (id) => document.getElementById(id);
    Object.assign(this, {
      lista: $('lista'), sin: $('sin-resultados'), csv: $('csv'), borrar: $('borrar'),
      mas: $('mas-resultados'), nota: $('nota-resultados'), aviso: $('no-guardado'),
      botonDeshacer: $('deshacer'), formas: document.getElementsByName('forma-hoja'),
    });
    const oir = (elemento, suceso, f) => {
      elemento.addEventListener(suceso, f);
      this.oyentes.push(() => elemento.removeEventListener(suceso, f));
    };
    oir(this.csv, 'click', () => this.descargarCSV());
    oir(this.borrar, 'click', () => this.borrarTodos());
    oir(this.botonDeshacer, 'click', () => this.deshacerBorrado());
    oir(this.mas, 'click', () => this.dibujarMas());
    // Another tab kept, changed or cleared results.
    oir(window, 'storage', (e) => {
      if (this.almacen && (e.key === CLAVE || e.key === null) && this.almacen.leer()) this.desdeAlmacen();
    });
  }

  dispose() {
    for (const quitar of this.oyentes) quitar();
    this.oyentes = [];
  }

  get forma() {
    const elegida = [...this.formas].find((f) => f.checked);
    return FORMAS[elegida?.value] ?? FORMAS.es;
  }

  comparacion(g) {
    g.comparacion ??= comparar(g.resultado, this.if97, this.catalogo);
    return g.comparacion;
  }

  mezcla(g) {
    const { resultado } = g;
    if (resultado.programa !== 'liqvap' || resultado.x === undefined) return null;
    return compararMezcla(resultado.valores, resultado.x, this.if97, this.catalogo);
  }

  // From storage, on load; drawn once IAPWS-IF97 is there or has failed
  // (conIF97), so that the tables are drawn once.
  cargar() {
    if (!this.almacen) {
      this.ajustarControles();
      return;
    }
    this.almacen.leer();
    this.desdeAlmacen(false);
  }

  // The list as stored now; redrawn unless told not to.
  desdeAlmacen(dibujar = true) {
    const viejos = new Map(this.guardados.map((g) => [g.resultado.id, g]));
    const resultados = this.almacen.resultados;
    // More than the cap, from an older page: the newest are shown, and
    // the next change keeps only those.
    if (resultados.length > MAXIMO) this.recortados = true;
    this.guardados = resultados.slice(0, MAXIMO).map((resultado) => {
      const antes = viejos.get(resultado.id);
      return antes && antes.resultado.x === resultado.x ? antes : { resultado, comparacion: null };
    });
    if (dibujar) this.redibujar();
    else this.ajustarControles();
  }

  notas() {
    const notas = [];
    if (!this.almacen) {
      notas.push('Falta el catálogo de propiedades (propiedades.json): los resultados no se pueden leer ni guardar. Los programas funcionan');
      return notas;
    }
    const ilegibles = this.almacen.ilegibles;
    if (ilegibles > 0) notas.push(notaIlegibles(ilegibles));
    if (this.recortados) {
      notas.push(`Se guardan los ${MAXIMO} resultados más recientes: los más antiguos se han descartado`);
    }
    return notas;
  }

  // The storage refused a change: said under the terminal, where the user
  // is looking, and beside the list.
  avisar(texto) {
    this.aviso.textContent = texto;
    this.aviso.hidden = texto === '';
  }

  // A completed lookup. One that a replay (an address, a reload, Back or
  // Forward) typed again is kept only if no tab has kept it yet.
  guardar(resultado, enRepeticion = false) {
    if (!this.almacen) return;
    const entrada = { forma: FORMA, id: nuevoId(), ...resultado };
    let repetido = false;
    const r = this.almacen.cambiar((crudos) => {
      if (enRepeticion && this.almacen.resultados.some((g) => mismaConsulta(g, resultado))) {
        repetido = true;
        return null;
      }
      return [entrada, ...crudos];
    }, true);
    if (r.error) {
      const causa = lleno(r.error) ? 'el almacenamiento del navegador está lleno' : `el navegador no lo permite (${r.error.name})`;
      this.avisar(`No se ha guardado el resultado ${rotulo(resultado)}: ${causa}. ` +
        `Los ${this.almacen.resultados.length} resultados anteriores siguen guardados; ` +
        'borre resultados o descargue el CSV para guardar más.');
      if (r.otro) this.desdeAlmacen();
      return;
    }
    this.avisar('');
    if (r.recortados > 0) this.recortados = true;
    if (r.otro || r.recortados > 0 || repetido) {
      if (!repetido || r.otro) this.desdeAlmacen();
      return;
    }
    const g = { resultado: this.almacen.lectura(entrada), comparacion: null };
    this.guardados.unshift(g);
    this.lista.prepend(this.tabla(g));
    this.mostrados++;
    this.diagrama.marcar(resultado);
    this.ajustarControles();
  }

  // A result's quality x, given (a number) or taken away (undefined).
  cambiarX(g, x) {
    const { id } = g.resultado;
    const r = this.almacen.cambiar((crudos) => crudos.map((c) => {
      if (identidad(c) !== id || this.almacen.lectura(c) === null) return c;
      const nuevo = { ...c, forma: Math.max(c.forma ?? 1, 1), id };
      if (x === undefined) delete nuevo.x;
      else nuevo.x = x;
      return nuevo;
    }));
    if (x === undefined) delete g.resultado.x;
    else g.resultado.x = x;
    if (r.error) this.avisar(`No se ha guardado el título x de ${rotulo(g.resultado)}: el almacenamiento del navegador está lleno.`);
    else this.avisar('');
    if (r.otro) this.desdeAlmacen();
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
    this.ajustarControles();
  }

  // The controls and notes that depend on how many there are.
  ajustarControles() {
    const n = this.guardados.length;
    const ilegibles = this.almacen?.ilegibles ?? 0;
    this.sin.hidden = n > 0 || !this.almacen;
    this.csv.disabled = n === 0;
    this.borrar.disabled = n === 0 && ilegibles === 0;
    const faltan = n - this.mostrados;
    this.mas.hidden = faltan <= 0;
    this.mas.textContent = `Mostrar ${Math.min(TANDA, faltan)} más (quedan ${faltan})`;
    const notas = this.notas();
    this.nota.textContent = notas.join('. ');
    this.nota.hidden = notas.length === 0;
  }

  tabla(g) {
    const { resultado } = g;
    const comparacion = this.comparacion(g);
    const nombre = rotulo(resultado);
    const caja = document.createElement('div');
    caja.className = 'guardado';
    const tabla = document.createElement('table');
    tabla.className = 'resultado';
    // The caption alone names the table: the button is outside it.
    tabla.createCaption().textContent = nombre;
    const copiar = document.createElement('button');
    copiar.type = 'button';
    copiar.className = 'copiar';
    copiar.textContent = 'Copiar';
    copiar.setAttribute('aria-label', `Copiar el resultado ${nombre}`);
    copiar.addEventListener('click', async () => {
      try {
        await alPortapapeles(textoDe(resultado, this.comparacion(g), this.mezcla(g), nombre, this.forma));
        copiar.textContent = 'Copiado';
      } catch {
        copiar.textContent = 'No se pudo copiar';
      }
      setTimeout(() => { copiar.textContent = 'Copiar'; }, 1500);
    });
    const cabeza = tabla.createTHead().insertRow();
    for (const t of ['propiedad', 'programa', 'IAPWS-IF97', 'desviación']) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = t;
      cabeza.append(th);
    }
    // The first column's name is plain from its rows: for a screen reader only.
    const propiedad = document.createElement('span');
    propiedad.className = 'solo-lector';
    propiedad.textContent = cabeza.cells[0].textContent;
    cabeza.cells[0].replaceChildren(propiedad);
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
    caja.append(copiar, marco);
    if (resultado.programa === 'liqvap') caja.append(this.campoTitulo(g, tabla, nombre));
    return caja;
  }

  // The quality x of a liqvap result: given, the mixture's rows under the
  // saturation rows; kept with the result. An invalid x takes the mixture
  // away until a valid one is typed.
  campoTitulo(g, tabla, nombre) {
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
    const deCual = document.createElement('span');
    deCual.className = 'solo-lector';
    deCual.textContent = ` de ${nombre}`;
    etiqueta.append('título x', deCual, ' ', campo);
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
      error.textContent = bien ? '' : 'x es un número de 0 a 1: sin mezcla hasta que lo sea';
      if (x === resultado.x) return;
      this.cambiarX(g, x ?? undefined);
      mostrar();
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
    const forma = this.forma;
    const todos = this.guardados.map((g) => ({
      resultado: g.resultado, comparacion: this.comparacion(g), mezcla: this.mezcla(g),
    }));
    const blob = new Blob([aCSV(todos, this.catalogo, forma)], { type: 'text/csv;charset=utf-8' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = forma === FORMAS.es ? 'resultados-vapor.csv' : 'resultados-vapor-punto.csv';
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }

  // Every entry goes, the unreadable ones too; they can be brought back
  // for a while.
  borrarTodos() {
    let borrados = [];
    this.almacen.cambiar((crudos) => {
      borrados = crudos;
      return [];
    });
    this.recortados = false;
    this.guardados = [];
    clearTimeout(this.deshacer?.plazo);
    this.deshacer = { borrados, plazo: setTimeout(() => this.olvidarBorrado(), DESHACER_MS) };
    this.botonDeshacer.hidden = false;
    this.botonDeshacer.textContent = `Deshacer el borrado (${borrados.length})`;
    this.avisar('');
    this.redibujar();
  }

  olvidarBorrado() {
    clearTimeout(this.deshacer?.plazo);
    this.deshacer = null;
    this.botonDeshacer.hidden = true;
  }

  // The cleared entries back, after whatever was kept since, in any tab.
  deshacerBorrado() {
    if (!this.deshacer) return;
    const { borrados } = this.deshacer;
    const r = this.almacen.cambiar((crudos) => {
      const hay = new Set(crudos.map(identidad));
      return [...crudos, ...borrados.filter((c) => !hay.has(identidad(c)))];
    });
    if (r.error) {
      this.avisar('No se ha podido deshacer el borrado: el almacenamiento del navegador está lleno.');
      return;
    }
    if (r.recortados > 0) this.recortados = true;
    this.olvidarBorrado();
    this.desdeAlmacen();
  }
}

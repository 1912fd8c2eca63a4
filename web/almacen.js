// The kept results in the browser's storage, shared by every tab of the
// page: each change reads the stored list afresh, makes its change on that
// and writes it back at once, in the same task, so that what another tab
// kept meanwhile is kept too; the other tabs hear of it by the storage
// event. Entries are newest first; each carries its shape (forma) and an
// id. An entry that cannot be read is never dropped by a change: only a
// clear removes it.

export const CLAVE = 'vaptab-liqvap:resultados';
// The browser keeps a few megabytes for a page; a result takes under half
// a kilobyte. Beyond this many, the oldest go, and a note says so.
export const MAXIMO = 5000;
// 1: no forma, no id; a property added to the catalogue since may be
// missing. 2: with both, every property of the catalogue.
export const FORMA = 2;

const numero = (v) => typeof v === 'string' && v.trim() !== '' && Number.isFinite(Number(v));

// A fixed name for an entry written without an id: every tab gives the
// same one (FNV-1a over its text, twice).
function huella(texto) {
  let a = 0x811c9dc5;
  let b = 0x01000193;
  for (let i = 0; i < texto.length; i++) {
    a = Math.imul(a ^ texto.charCodeAt(i), 0x01000193);
    b = Math.imul(b ^ texto.charCodeAt(i), 0x811c9dc5);
  }
  return `h${(a >>> 0).toString(36)}${(b >>> 0).toString(36)}`;
}

export function identidad(crudo) {
  return crudo && typeof crudo === 'object' && typeof crudo.id === 'string' ? crudo.id : huella(JSON.stringify(crudo));
}

export const nuevoId = () => `${Date.now().toString(36)}${Math.random().toString(36).slice(2, 10)}`;

// A stored entry as a page wrote it: a program, its answers, the values of
// its result block as printed, and a quality x from 0 to 1 if given;
// { id, programa, respuestas, valores, texto?, x? }, or null for anything
// else, from another hand.
export function leerEntrada(r, catalogo) {
  if (!r || typeof r !== 'object' || !Object.hasOwn(catalogo.propiedades, r.programa)) return null;
  const { programa, respuestas, valores, texto, x } = r;
  const forma = r.forma ?? 1;
  if (!Number.isInteger(forma) || forma < 1) return null;
  if (!Array.isArray(respuestas) || !respuestas.every((a) => typeof a === 'string')) return null;
  if (!valores || typeof valores !== 'object') return null;
  const claves = catalogo.claves(programa);
  // An older shape may lack a property added since; T and P both programs
  // always printed.
  const presentes = claves.filter((c) => valores[c] !== undefined);
  if (!presentes.every((c) => numero(valores[c]))) return null;
  // A value the program does not print is another program's entry.
  if (Object.keys(valores).some((c) => valores[c] !== undefined && !claves.includes(c))) return null;
  if (forma === FORMA ? presentes.length !== claves.length : !['T', 'P'].every((c) => presentes.includes(c))) return null;
  if (x !== undefined && !(programa === 'liqvap' && typeof x === 'number' && x >= 0 && x <= 1)) return null;
  const entrada = {
    id: identidad(r), programa, respuestas: [...respuestas],
    valores: Object.fromEntries(presentes.map((c) => [c, valores[c]])),
  };
  if (typeof texto === 'string') entrada.texto = texto;
  if (x !== undefined) entrada.x = x;
  return entrada;
}

// The same lookup: program, answers and printed values (x aside).
export function mismaConsulta(a, b) {
  return a.programa === b.programa && JSON.stringify(a.respuestas) === JSON.stringify(b.respuestas) &&
    JSON.stringify(a.valores) === JSON.stringify(b.valores);
}

// The stored text as a list: a text that is no list is one entry that
// could not be read, kept as it is.
function lista(texto) {
  if (texto === null || texto === undefined) return [];
  try {
    const datos = JSON.parse(texto);
    return Array.isArray(datos) ? datos : [texto];
  } catch {
    return [texto];
  }
}

// { resultados, ilegibles } of a stored text: the entries that read,
// newest first, and how many did not. Never throws.
export function leerGuardados(texto, catalogo) {
  const crudos = lista(texto);
  const resultados = crudos.map((c) => leerEntrada(c, catalogo)).filter((r) => r !== null);
  return { resultados, ilegibles: crudos.length - resultados.length };
}

export function notaIlegibles(n) {
  return n === 1 ? '1 resultado guardado no se pudo leer' : `${n} resultados guardados no se pudieron leer`;
}

export class Almacen {
  constructor(catalogo, almacenamiento) {
    this.catalogo = catalogo;
    this.almacenamiento = almacenamiento;
    this.texto = null;     // the stored text as last seen
    this.crudos = [];      // its entries, as stored
    this.esLista = true;   // the text is a JSON list (or nothing)
    this.lecturas = new WeakMap();  // each object entry's reading
    this.cuenta = null;    // how many entries cannot be read, once counted
  }

  lectura(crudo) {
    if (crudo === null || typeof crudo !== 'object') return leerEntrada(crudo, this.catalogo);
    if (!this.lecturas.has(crudo)) this.lecturas.set(crudo, leerEntrada(crudo, this.catalogo));
    return this.lecturas.get(crudo);
  }

  // The readable entries, newest first, and the count of the rest.
  get resultados() {
    return this.crudos.map((c) => this.lectura(c)).filter((r) => r !== null);
  }

  get ilegibles() {
    this.cuenta ??= this.crudos.filter((c) => this.lectura(c) === null).length;
    return this.cuenta;
  }

  // The stored list afresh; true if it changed since last seen.
  leer() {
    let texto = null;
    try {
      texto = this.almacenamiento.getItem(CLAVE);
    } catch {}
    if (texto === this.texto) return false;
    this.texto = texto;
    this.crudos = lista(texto);
    this.esLista = this.crudos.length === 0 || this.crudos[0] !== texto;
    this.cuenta = null;
    return true;
  }

  // cambio(crudos): the new list, or null for no change; anteponer: it is
  // the list with one entry put first. Returns { otro: the
  // storage had changed under this tab, escrito, error, recortados: readable
  // entries dropped beyond MAXIMO }.
  cambiar(cambio, anteponer = false) {
    const otro = this.leer();
    let nuevos = cambio(this.crudos);
    if (nuevos === null) return { otro, escrito: false, recortados: 0 };
    // One entry put first, the most common change: the stored text gains
    // it in front, rather than the whole list being written out anew.
    const delante = anteponer && this.esLista && nuevos.length === this.crudos.length + 1 &&
      nuevos.length <= MAXIMO;
    let recortados = 0;
    let leibles = nuevos.filter((c) => this.lectura(c) !== null).length;
    if (leibles > MAXIMO) {
      recortados = leibles - MAXIMO;
      const fuera = new Set();
      for (let i = nuevos.length - 1; i >= 0 && leibles > MAXIMO; i--) {
        if (this.lectura(nuevos[i]) !== null) {
          fuera.add(i);
          leibles--;
        }
      }
      nuevos = nuevos.filter((_, i) => !fuera.has(i));
    }
    let texto;
    if (nuevos.length === 0) texto = null;
    else if (delante && this.crudos.length > 0) {
      texto = `[${JSON.stringify(nuevos[0])},${this.texto.slice(this.texto.indexOf('[') + 1)}`;
    }
    else texto = JSON.stringify(nuevos);
    try {
      if (texto === null) this.almacenamiento.removeItem(CLAVE);
      else this.almacenamiento.setItem(CLAVE, texto);
    } catch (error) {
      return { otro, escrito: false, error, recortados: 0 };
    }
    const cuenta = delante && this.lectura(nuevos[0]) !== null ? this.cuenta : null;
    this.texto = texto;
    this.crudos = nuevos;
    this.esLista = true;
    this.cuenta = cuenta;
    return { otro, escrito: true, recortados };
  }
}

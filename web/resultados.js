// The lookups a run completes, read from what the program writes and what
// the user hands it, never recomputed: the result block's numbers are kept
// as the program printed them. Beside each, the same state by IAPWS-IF97
// and how far the table's interpolation lies from it.

// The properties of each program's result block, in the order printed:
// the catalogue (web/propiedades.json, which tools/gentablas.py writes),
// beside this file. The page fetches it; under node, which fetches no
// file: URL, it is read from disk.
async function leerCatalogo() {
  const url = new URL('./propiedades.json', import.meta.url);
  if (url.protocol === 'file:') {
    const { readFile } = await import('node:fs/promises');
    return JSON.parse(await readFile(url, 'utf8'));
  }
  const respuesta = await fetch(url);
  if (!respuesta.ok) throw new Error(`propiedades.json: ${respuesta.status}`);
  return respuesta.json();
}

// How a value is held against IAPWS-IF97: '%' for a relative deviation
// (pressure and volumes, which span decades), else the difference in the
// unit.
const RELATIVA = new Set(['P', 'v', 'vf', 'vg']);

export const PROPIEDADES = Object.fromEntries(Object.entries(await leerCatalogo()).map(
  ([programa, lista]) => [programa,
    lista.map((p) => ({ ...p, desvio: RELATIVA.has(p.clave) ? '%' : 'dif' }))]));

// What each program asks, in its own words; an answer is the next word of
// the input. After a rejected answer the program drops the rest of its line.
const PREGUNTA = {
  '\t PRESION [Pa]: ': 'P',
  '\t SELECCION: ': 'seleccion',
  '\t VALOR: ': 'valor',
};
const OTRA = '\t ¿OTRA? (S/N):';
const BORRADO = '\x1b[2J';
const RECHAZO = ['DATO NO VALIDO', 'SELECCION NO VALIDA'];
const SUCESO = /\x1b\[2J|\t PRESION \[Pa\]: |\t SELECCION: |\t VALOR: |\t ¿OTRA\? \(S\/N\):|DATO NO VALIDO|SELECCION NO VALIDA/g;
// A line of the result block: "\t T= 100_[°C]", "\t hfg= 2490.75_[kJ/kg]".
const LINEA_RESULTADO = /\t ([A-Za-z]+)= *([^_\s]+)_\[/g;

// Follows one run of a program: salida() with each text it writes,
// entrada() with each piece of input handed over. alResultado receives
// each completed lookup: { programa, respuestas, valores, texto }.
export class Transcripcion {
  constructor(programa, alResultado) {
    this.programa = programa;
    this.alResultado = alResultado;
    this.texto = '';       // what the program wrote since it cleared the screen
    this.pos = 0;          // how far in texto the events are dealt with
    this.palabras = [];    // words handed over and not yet taken: [word, line]
    this.lineas = 0;
    this.ultimaLinea = -1; // the line of the last word taken
    this.respuestas = [];
    this.cerrado = -1;     // where in texto the repeat question closed the cycle
    this.decodificador = new TextDecoder();
  }

  entrada(texto) {
    const linea = this.lineas++;
    for (const p of texto.split(/\s+/)) if (p !== '') this.palabras.push([p, linea]);
    this.procesar();
  }

  salida(bytes) {
    this.texto += typeof bytes === 'string' ? bytes : this.decodificador.decode(bytes, { stream: true });
    this.procesar();
  }

  procesar() {
    SUCESO.lastIndex = this.pos;
    for (let m; (m = SUCESO.exec(this.texto)) !== null; SUCESO.lastIndex = this.pos) {
      const suceso = m[0];
      const pregunta = PREGUNTA[suceso] || (suceso === OTRA ? 'otra' : null);
      if (pregunta) {
        // The repeat question closes the cycle as soon as it is out.
        if (pregunta === 'otra' && this.cerrado !== m.index) {
          this.cerrado = m.index;
          this.terminarCiclo(m.index);
        }
        // The answer may not be typed yet: wait for it here.
        if (this.palabras.length === 0) return;
        const [palabra, linea] = this.palabras.shift();
        this.ultimaLinea = linea;
        if (pregunta !== 'otra') this.respuestas.push(palabra);
        this.pos = m.index + suceso.length;
      } else if (suceso === BORRADO) {
        this.texto = this.texto.slice(m.index + suceso.length);
        this.pos = 0;
        this.cerrado = -1;
        this.respuestas = [];
      } else {
        if (RECHAZO.includes(suceso)) {
          this.palabras = this.palabras.filter(([, l]) => l !== this.ultimaLinea);
        }
        this.pos = m.index + suceso.length;
      }
    }
  }

  // The repeat question closes a cycle: a full result block before it is
  // a completed lookup.
  terminarCiclo(fin) {
    const bloque = this.texto.slice(0, fin);
    const valores = {};
    for (const [, clave, numero] of bloque.matchAll(LINEA_RESULTADO)) valores[clave] = numero;
    const claves = PROPIEDADES[this.programa].map((p) => p.clave);
    if (claves.every((c) => c in valores)) {
      const texto = bloque.slice(bloque.indexOf('\t ' + claves[0] + '='))
        .split(/\r?\n/).map((l) => l.trim()).filter((l) => l !== '').join('\n');
      this.alResultado({ programa: this.programa, respuestas: this.respuestas, valores, texto });
    }
    this.respuestas = [];
  }
}

export const TEMPERATURA_CRITICA = 373.946;  // °C, IAPWS-IF97

// The IF97 value of each property of a kept result and its deviation:
// { nota, filas: [{ clave, unidad, valor, if97, desvio, tipo }] }, if97
// and desvio null where IF97 gives nothing to compare with.
export function comparar(resultado, if97) {
  const { programa, valores } = resultado;
  const num = (c) => Number(valores[c]);
  let referencia = {};
  let nota = '';
  if (!if97) {
    nota = 'IAPWS-IF97 no se ha podido cargar';
  } else if (programa === 'vaptab') {
    const r = if97.vapor(num('P'), num('T'));
    if (r.estado === 'fuera') {
      nota = 'fuera del dominio de IAPWS-IF97';
    } else {
      if (r.estado === 'saturado') {
        nota = 'T en o por debajo de la temperatura de saturación de IAPWS-IF97 a esta presión: se compara con el vapor saturado a la presión del resultado';
      } else {
        nota = 'vapor a la presión y temperatura del resultado';
      }
      referencia = { T: r.t, P: r.p, v: r.v, u: r.u, h: r.h, s: r.s };
    }
  } else {
    const t = num('T');
    const r = t > TEMPERATURA_CRITICA ? { estado: 'fuera' } : if97.saturacion(t);
    if (r.estado === 'fuera') {
      nota = t > TEMPERATURA_CRITICA
        ? 'por encima de la temperatura crítica de IAPWS-IF97 (373.946 °C) no hay saturación; la tabla llega a 374.14 °C'
        : 'fuera del dominio de IAPWS-IF97';
    } else {
      const { liquido: f, vapor: g } = r;
      nota = 'saturación a la temperatura del resultado';
      referencia = {
        P: g.p, vf: f.v, vg: g.v, uf: f.u, ug: g.u, hf: f.h, hfg: g.h - f.h, hg: g.h, sf: f.s, sg: g.s,
      };
    }
  }
  const filas = PROPIEDADES[programa].map(({ clave, unidad_tipografica: unidad, desvio }) => {
    const valor = valores[clave];
    const ref = referencia[clave];
    const hay = typeof ref === 'number' && Number.isFinite(ref);
    let d = null;
    if (hay) d = desvio === '%' ? (Number(valor) - ref) / ref * 100 : Number(valor) - ref;
    return { clave, unidad, valor, if97: hay ? ref : null, desvio: d, tipo: desvio };
  });
  return { nota, filas };
}

// A number for people: seven significant digits, a decimal point.
export function cifras(x, n = 7) {
  if (x === null || x === undefined) return '';
  return String(Number(x.toPrecision(n)));
}

export function formatoDesvio(fila) {
  if (fila.desvio === null) return '—';
  const d = Number(fila.desvio.toPrecision(3));
  const signo = d > 0 ? '+' : '';
  return fila.tipo === '%' ? `${signo}${d} %` : `${signo}${d} ${fila.unidad}`;
}

// Every property both programs show, for the CSV's columns.
const TODAS = [];
for (const lista of Object.values(PROPIEDADES)) {
  for (const p of lista) if (!TODAS.some((q) => q.clave === p.clave)) TODAS.push(p);
}

// All kept results as CSV: UTF-8 with its byte order mark (without it a
// spreadsheet on Windows reads ° and ³ as another code page), decimal
// points, comma-separated, a header row with the units; the program's
// numbers as printed. Each kept entry is { resultado, comparacion, mezcla }:
// mezcla, a liqvap result's wet steam at its quality x (mezcla.js), or none;
// mezclas, the mixture's properties, whose columns follow the quality x's.
export function aCSV(kept, mezclas = []) {
  const campo = (t) => (/[",\r\n]/.test(t) ? `"${t.replace(/"/g, '""')}"` : t);
  const cabecera = ['programa', 'respuestas'];
  for (const { clave, unidad_tipografica: unidad, desvio } of TODAS) {
    cabecera.push(`${clave} [${unidad}]`, `${clave} IF97 [${unidad}]`,
      `${clave} desviación [${desvio === '%' ? '%' : unidad}]`);
  }
  cabecera.push('nota IF97');
  // A liqvap result's wet steam, where a quality x was given.
  if (mezclas.length > 0) cabecera.push('x', ...mezclas.map((c) => `${c} mezcla`));
  const lineas = [cabecera.map(campo).join(',')];
  for (const { resultado, comparacion, mezcla } of kept) {
    const fila = [resultado.programa, resultado.respuestas.join(' ')];
    for (const { clave } of TODAS) {
      const f = comparacion.filas.find((x) => x.clave === clave);
      fila.push(f ? f.valor : '', f ? cifras(f.if97) : '', f && f.desvio !== null ? cifras(f.desvio, 4) : '');
    }
    fila.push(comparacion.nota);
    if (mezclas.length > 0) {
      fila.push(mezcla ? String(resultado.x) : '',
        ...mezclas.map((c) => mezcla?.filas.find((f) => f.clave === c)?.valor ?? ''));
    }
    lineas.push(fila.map(campo).join(','));
  }
  return `\ufeff${lineas.join('\r\n')}\r\n`;
}

// The address of a lookup: its answers, one per path segment.
export function direccion(programa, respuestas) {
  return `#${[programa, ...respuestas].map(encodeURIComponent).join('/')}`;
}

export function leerDireccion(hash, programas) {
  const partes = hash.replace(/^#/, '').split('/').map((p) => {
    try {
      return decodeURIComponent(p);
    } catch {
      return p;
    }
  });
  const programa = programas.includes(partes[0]) ? partes[0] : null;
  return { programa, respuestas: programa ? partes.slice(1).filter((p) => p !== '') : [] };
}

// A number being typed with a comma between digits: the same with a
// decimal point, for the hint; null when there is none.
export function conPunto(linea) {
  const palabras = linea.split(/\s+/);
  const ultima = palabras[palabras.length - 1];
  for (const p of [ultima, ...palabras]) {
    if (/\d,\d/.test(p)) return p.replace(/(\d),(?=\d)/g, '$1.');
  }
  return null;
}

// A kept result beside the same state by IAPWS-IF97, and how far the
// table's interpolation lies from it.

// IAPWS-IF97's critical temperature, 647.096 K, in °C: the page's only
// copy. The C library that the page runs for IF97 has its own, IF97_TC in
// kelvin (if97/regiones.h); above it there is no saturation to compare a
// liqvap result or a mixture with, although liqvap's table reaches
// 374.14 °C.
export const TEMPERATURA_CRITICA = 373.946;
export const SOBRE_CRITICA =
  `por encima de la temperatura crítica de IAPWS-IF97 (${TEMPERATURA_CRITICA} °C) no hay saturación`;

// IF97's saturation (if97.saturacion's liquido and vapor) as liqvap's
// columns.
export function columnasSaturacion({ liquido: f, vapor: g }) {
  return {
    P: g.p, vf: f.v, vg: g.v, uf: f.u, ug: g.u, hf: f.h, hfg: g.h - f.h, hg: g.h, sf: f.s, sg: g.s,
  };
}

// One row of a comparison: the value as shown beside IF97's (ref; none
// unless a finite number) and the deviation of x, the program's number
// (null: none), from it, relative in % where the property's tipo is '%',
// else the difference in its unit.
export function filaComparada({ clave, unidad_tipografica: unidad, desvio: tipo }, valor, x, ref) {
  const hay = typeof ref === 'number' && Number.isFinite(ref);
  let desvio = null;
  if (hay && x !== null) desvio = tipo === '%' ? (x - ref) / ref * 100 : x - ref;
  return { clave, unidad, valor, if97: hay ? ref : null, desvio, tipo };
}

// The IF97 value of each property of a kept result and its deviation:
// { nota, filas: [{ clave, unidad, valor, if97, desvio, tipo }] }, if97
// and desvio null where IF97 gives nothing to compare with; valor '' (and
// no deviation) for a property that an entry of an older page lacks.
export function comparar(resultado, if97, catalogo) {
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
        ? `${SOBRE_CRITICA}; la tabla llega a 374.14 °C`
        : 'fuera del dominio de IAPWS-IF97';
    } else {
      nota = 'saturación a la temperatura del resultado';
      referencia = columnasSaturacion(r);
    }
  }
  const filas = catalogo.propiedades[programa].map((p) => {
    const valor = valores[p.clave] ?? '';
    return filaComparada(p, valor, valor === '' ? null : Number(valor), referencia[p.clave]);
  });
  return { nota, filas };
}

// A number for people: seven significant digits, a decimal point.
export function cifras(x, n = 7) {
  if (x === null || x === undefined) return '';
  return String(Number(x.toPrecision(n)));
}

// The deviation as the table shows it: three digits, a sign, its unit.
export function formatoDesvio(fila) {
  if (fila.desvio === null) return '—';
  const d = Number(fila.desvio.toPrecision(3));
  const signo = d > 0 ? '+' : '';
  return fila.tipo === '%' ? `${signo}${d} %` : `${signo}${d} ${fila.unidad}`;
}

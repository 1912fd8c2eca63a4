// Wet steam from a kept liqvap result: the mixture of quality x (the mass
// fraction of vapour) of the saturated liquid and vapour the program
// printed, in double precision, and the same mixture of IAPWS-IF97's
// saturation at the printed temperature.
import { TEMPERATURA_CRITICA, SOBRE_CRITICA, columnasSaturacion, filaComparada } from './comparacion.js';

// The mixture's properties: from the liquid's (f) and the vapour's (g)
// columns, or for h from hf and hfg, as the tables give it; each in the
// unit of its columns (from the catalogue).
export const MEZCLA = [
  { clave: 'v', f: 'vf', g: 'vg' },
  { clave: 'u', f: 'uf', g: 'ug' },
  { clave: 'h', f: 'hf', fg: 'hfg' },
  { clave: 's', f: 'sf', g: 'sg' },
];

// The quality as typed: a number from 0 to 1, with a decimal point or
// comma; null for anything else (an empty field included).
export function leerTitulo(texto) {
  const t = String(texto ?? '').trim().replace(',', '.');
  if (!/^(\d+\.?\d*|\.\d+)$/.test(t)) return null;
  const x = Number(t);
  return x >= 0 && x <= 1 ? x : null;
}

// Six decimal places, as the programs print, without trailing zeros.
export function seis(x) {
  return x.toFixed(6).replace(/\.?0+$/, '') || '0';
}

// Each property of the mixture from a state's columns (numbers).
function mezclar(columna, x) {
  return Object.fromEntries(MEZCLA.map((m) => [m.clave, m.fg
    ? columna(m.f) + x * columna(m.fg)
    : columna(m.f) + x * (columna(m.g) - columna(m.f))]));
}

// { nota, filas: [{ clave, unidad, valor, if97, desvio, tipo }] } as the
// other rows of a kept result; if97 and desvio null where IF97 has no
// saturation at that temperature.
export function compararMezcla(valores, x, if97, catalogo) {
  const columna = (c) => catalogo.propiedades.liqvap.find((p) => p.clave === c);
  const programa = mezclar((c) => Number(valores[c]), x);
  const t = Number(valores.T);
  let referencia = null;
  let nota;
  if (!if97) {
    nota = 'IAPWS-IF97 no se ha podido cargar';
  } else if (t > TEMPERATURA_CRITICA) {
    nota = SOBRE_CRITICA;
  } else {
    const r = if97.saturacion(t);
    if (r.estado === 'fuera') {
      nota = 'fuera del dominio de IAPWS-IF97';
    } else {
      const sat = columnasSaturacion(r);
      referencia = mezclar((c) => sat[c], x);
      nota = `mezcla de título ${x} a la temperatura del resultado`;
    }
  }
  // Each row in the unit and deviation of its liquid's column, the
  // program's deviation from its unrounded mixture.
  const filas = MEZCLA.map(({ clave, f }) => filaComparada({ ...columna(f), clave },
    seis(programa[clave]), programa[clave], referencia ? referencia[clave] : null));
  return { nota, filas };
}

// IAPWS-IF97 for the page: the C library (if97/) built to WebAssembly,
// if97.js and if97.wasm beside this file. Units as the programs': Pa, °C,
// cm³/g, kJ/kg, kJ/(kg·K).
//
//   const { vapor, saturacion } = await cargarIF97();
//   vapor(p, t)    -> { estado: 'vapor' | 'saturado' | 'fuera', p, t, v, u, h, s }
//   saturacion(t)  -> { estado: 'saturado' | 'fuera', liquido: {...}, vapor: {...} }
//
// 'saturado' from vapor(p, t): t is at or below the saturation temperature
// at p, and the state is the saturated vapour at p. 'fuera': outside
// IF97's range, or a liquid above the critical pressure; its numbers are
// NaN.
import crearModulo from './if97.js';

// The statuses of if97.h by their values, not by position.
const ESTADOS = { 0: 'fuera', 1: 'vapor', 2: 'saturado' };  // IF97_FUERA, _VAPOR, _SATURADO
const CAMPOS = ['p', 't', 'v', 'u', 'h', 's'];

// opciones: the module's settings, for a loader other than the browser's
// (under node, { wasmBinary } with the bytes of if97.wasm).
export async function cargarIF97(opciones = {}) {
  const m = await crearModulo(opciones);
  const leer = (desde, hay) =>
    Object.fromEntries(CAMPOS.map((c, i) => [c, hay ? m._if97_web_valor(desde + i) : NaN]));
  return {
    vapor(p, t) {
      const estado = ESTADOS[m._if97_web_vapor(p, t)];
      return { estado, ...leer(0, estado !== 'fuera') };
    },
    saturacion(t) {
      const estado = ESTADOS[m._if97_web_saturacion(t)];
      const hay = estado !== 'fuera';
      return { estado, liquido: leer(0, hay), vapor: leer(6, hay) };
    },
  };
}

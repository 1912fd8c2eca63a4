// Stands in for IAPWS-IF97 until its WebAssembly module is built beside
// the page: the same interface, and every state outside its range.
export const provisional = true;
const fuera = { estado: 'fuera' };
export async function cargarIF97() {
  return { vapor: () => fuera, saturacion: () => fuera };
}

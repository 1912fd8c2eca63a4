// The page's IF97 module under node, for its checks: the queries "vapor P T"
// and "saturacion T" of consulta.c, one a line on standard input, answered
// through iapws.js in consulta.c's format.
//
//   node tests/if97/consulta.mjs DIR < queries   (DIR: iapws.js, if97.js, if97.wasm)
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const carpeta = resolve(process.argv[2]);
const { cargarIF97 } = await import(pathToFileURL(`${carpeta}/iapws.js`));
const { vapor, saturacion } = await cargarIF97({
  wasmBinary: readFileSync(`${carpeta}/if97.wasm`),
});

// As printf's %.17g: enough digits to give back the same double.
const numeros = (e) => ['p', 't', 'v', 'u', 'h', 's'].map((c) => ` ${e[c]}`).join('');
const salida = [];
for (const linea of readFileSync(0, 'utf8').split('\n')) {
  const [orden, ...args] = linea.trim().split(/\s+/);
  if (!orden) continue;
  const [x, y] = args.map(Number);
  if (orden === 'vapor') {
    const e = vapor(x, y);
    salida.push(e.estado === 'fuera' ? 'fuera' : e.estado + numeros(e));
  } else if (orden === 'saturacion') {
    const e = saturacion(x);
    salida.push(e.estado === 'fuera' ? 'fuera' : e.estado + numeros(e.liquido) + numeros(e.vapor));
  } else {
    console.error(`consulta.mjs: unknown query ${orden}`);
    process.exit(2);
  }
}
process.stdout.write(salida.map((l) => `${l}\n`).join(''));

// The plain WebAssembly build under node, fed through a pipe the bytes of
// each browser session, writes exactly what the native program writes for
// them, with the same exit status: the page runs the very same programs.
// WASM_DIR and NATIVO_DIR name the two build trees (build-wasm, build).
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { sesiones, entradaDeLasTeclas, ruta } = require('./sesiones.js');

const WASM = ruta('WASM_DIR', 'build-wasm');
const NATIVO = ruta('NATIVO_DIR', 'build');

test.before(() => {
  for (const [carpeta, orden] of [
    [NATIVO, 'cmake -S . -B build && cmake --build build'],
    [WASM, 'emcmake cmake -S . -B build-wasm && cmake --build build-wasm'],
  ]) {
    for (const programa of ['vaptab', 'liqvap']) {
      const archivo = path.join(carpeta, carpeta === WASM ? `${programa}.js` : programa);
      if (!fs.existsSync(archivo)) throw new Error(`${archivo} is missing: build it first (${orden})`);
    }
  }
});

function ejecutar(orden, args, entrada) {
  const r = spawnSync(orden, args, { input: Buffer.from(entrada, 'utf8'), timeout: 60000 });
  if (r.error) throw r.error;
  return { salida: r.stdout, error: r.stderr, codigo: r.status };
}

for (const s of sesiones()) {
  test(`through a pipe, as natively: ${s.nombre}`, { timeout: 120000 }, () => {
    const entrada = entradaDeLasTeclas(s.teclas);
    const nativo = ejecutar(path.join(NATIVO, s.programa), [], entrada);
    const wasm = ejecutar(process.execPath, [path.join(WASM, `${s.programa}.js`)], entrada);
    assert.ok(nativo.salida.length > 0, 'the native program wrote nothing');
    assert.equal(wasm.codigo, nativo.codigo, 'exit status');
    assert.ok(wasm.salida.equals(nativo.salida),
      `standard output differs from byte ${primeraDiferencia(wasm.salida, nativo.salida)}`);
    assert.ok(wasm.error.equals(nativo.error), 'standard error differs');
  });
}

function primeraDiferencia(a, b) {
  let i = 0;
  while (i < a.length && i < b.length && a[i] === b[i]) i++;
  return i;
}

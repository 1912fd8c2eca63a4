// The catalogue of properties (web/propiedades.json, which
// tools/gentablas.py writes): each program's result block in the order
// printed, with units as printed, as typeset and as spoken. The page
// fetches it once and hands it to each job; without it the programs still
// run, and nothing is read back from them.

// How a value is held against IAPWS-IF97: '%' for a relative deviation
// (pressure and volumes, which span decades), else the difference in the
// unit.
const RELATIVA = new Set(['P', 'v', 'vf', 'vg']);

// The catalogue's file: fetched by the page; under node, which fetches no
// file: URL, read from disk.
export async function leerCatalogo(url = new URL('./propiedades.json', import.meta.url)) {
  if (url.protocol === 'file:') {
    const { readFile } = await import('node:fs/promises');
    return crearCatalogo(JSON.parse(await readFile(url, 'utf8')));
  }
  const respuesta = await fetch(url);
  if (!respuesta.ok) throw new Error(`propiedades.json: ${respuesta.status}`);
  return crearCatalogo(await respuesta.json());
}

// { propiedades: { programa: [{ clave, unidad, unidad_tipografica,
// unidad_hablada, desvio }] }, aparte, claves(programa), todas,
// unidadesHabladas }. propiedades holds each program's result lines
// alone: a value the program does not print ("impresa": false, the
// catalogue's values apart) has no line to be read from, and among them a
// lookup would wait for it and never be kept. Those are in aparte.
export function crearCatalogo(datos) {
  const conDesvio = (lista) => lista.map((p) => ({ ...p, desvio: RELATIVA.has(p.clave) ? '%' : 'dif' }));
  const propiedades = Object.fromEntries(Object.entries(datos)
    .map(([programa, lista]) => [programa, conDesvio(lista.filter((p) => p.impresa))]));
  const aparte = Object.fromEntries(Object.entries(datos)
    .map(([programa, lista]) => [programa, conDesvio(lista.filter((p) => !p.impresa))]));
  // The keys of a program's result block, in the order printed.
  const claves = (programa) => propiedades[programa].map((p) => p.clave);
  // Every property both programs print, for the CSV's columns.
  const todas = [];
  for (const lista of Object.values(propiedades)) {
    for (const p of lista) if (!todas.some((q) => q.clave === p.clave)) todas.push(p);
  }
  const unidadesHabladas = Object.fromEntries(Object.values(datos).flat()
    .map((p) => [p.unidad, p.unidad_hablada]));
  return { propiedades, aparte, claves, todas, unidadesHabladas };
}

// The address of a lookup: its program and answers, one per path segment
// of the fragment (#vaptab/20500/1/72.69), there and back.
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

// The T-s diagram beside the kept results: the saturation dome from
// liqvap's rows, vaptab's tabulated isobars, and a mark for each kept
// state (a vaptab state as a point, a liqvap state as its line across the
// dome, from sf to sg). The tables' data comes from diagrama.json, which
// tools/gentablas.py writes from the same rows as the programs' tables.
const SVG = 'http://www.w3.org/2000/svg';
const ANCHO = 400;
const ALTO = 320;
const MARGEN = { izq: 44, der: 10, arr: 10, aba: 34 };
const S_MAX = 10.5;   // kJ/(kg K)
const T_MAX = 1000;   // °C

const x = (s) => MARGEN.izq + (s / S_MAX) * (ANCHO - MARGEN.izq - MARGEN.der);
const y = (t) => ALTO - MARGEN.aba - (t / T_MAX) * (ALTO - MARGEN.arr - MARGEN.aba);

function nodo(nombre, atributos, padre) {
  const n = document.createElementNS(SVG, nombre);
  for (const [k, v] of Object.entries(atributos)) n.setAttribute(k, v);
  if (padre) padre.append(n);
  return n;
}

// 6000 Pa as "6 kPa", 20000000 Pa as "20 MPa".
const presion = (p) => (p >= 1e6 ? `${p / 1e6} MPa` : `${p / 1e3} kPa`);

const camino = (puntos) => puntos.map(([s, t], i) => `${i ? 'L' : 'M'}${x(s).toFixed(1)},${y(t).toFixed(1)}`).join('');

export class Diagrama {
  constructor(figura) {
    this.svg = nodo('svg', {
      viewBox: `0 0 ${ANCHO} ${ALTO}`, role: 'img',
      'aria-labelledby': 'diagrama-titulo',
    });
    nodo('title', { id: 'diagrama-titulo' }, this.svg).textContent =
      'Diagrama temperatura-entropía: campana de saturación, isobaras de la tabla de vapor y los estados guardados';
    this.fondo = nodo('g', {}, this.svg);
    this.marcas = nodo('g', { class: 'marcas' }, this.svg);
    figura.prepend(this.svg);
    this.ejes();
  }

  ejes() {
    const g = nodo('g', { class: 'ejes' }, this.fondo);
    for (let s = 0; s <= 10; s += 2) {
      nodo('line', { x1: x(s), x2: x(s), y1: y(0), y2: y(T_MAX), class: 'rejilla' }, g);
      nodo('text', { x: x(s), y: y(0) + 14, 'text-anchor': 'middle' }, g).textContent = s;
    }
    for (let t = 0; t <= T_MAX; t += 200) {
      nodo('line', { x1: x(0), x2: x(S_MAX), y1: y(t), y2: y(t), class: 'rejilla' }, g);
      nodo('text', { x: x(0) - 4, y: y(t) + 4, 'text-anchor': 'end' }, g).textContent = t;
    }
    nodo('text', { x: (x(0) + x(S_MAX)) / 2, y: ALTO - 4, 'text-anchor': 'middle' }, g)
      .textContent = 's [kJ/(kg·K)]';
    nodo('text', { x: 12, y: y(T_MAX / 2), transform: `rotate(-90 12 ${y(T_MAX / 2)})`, 'text-anchor': 'middle' }, g)
      .textContent = 'T [°C]';
  }

  dibujar(datos) {
    this.datos = datos;
    const g = nodo('g', {}, this.fondo);
    // Each isobar carries its pressure: as its name, and written at its
    // hot end where the words do not run into those already written.
    const escritos = [];
    for (const { p, puntos } of datos.isobaras) {
      const linea = nodo('path', { d: camino(puntos), class: 'isobara' }, g);
      nodo('title', {}, linea).textContent = `isobara de ${presion(p)}`;
      const [s, t] = puntos[puntos.length - 1];
      const texto = presion(p);
      const ancho = texto.length * 6;
      const caja = { x: Math.min(x(s) - ancho / 2, ANCHO - MARGEN.der - ancho), y: y(t) - 13, ancho, alto: 11 };
      const choca = escritos.some((o) => caja.x < o.x + o.ancho && o.x < caja.x + caja.ancho &&
        caja.y < o.y + o.alto && o.y < caja.y + caja.alto);
      if (choca) continue;
      escritos.push(caja);
      nodo('text', { x: caja.x, y: caja.y + caja.alto - 2, class: 'presion' }, g).textContent = texto;
    }
    const sat = datos.saturacion;
    const campana = [...sat.map(([t, sf]) => [sf, t]), ...sat.slice().reverse().map(([t, , sg]) => [sg, t])];
    nodo('path', { d: camino(campana), class: 'campana' }, g);
  }

  // Every kept state: the marks in two paths, however many there are, so
  // that a long history costs the page two elements.
  estados(resultados) {
    this.marcas.replaceChildren();
    let puntos = '';
    let lineas = '';
    const punto = (s, t, r) => `M${(x(s) - r).toFixed(1)},${y(t).toFixed(1)}a${r},${r} 0 1,0 ${2 * r},0a${r},${r} 0 1,0 ${-2 * r},0`;
    for (const { programa, valores } of resultados) {
      const t = Number(valores.T);
      if (programa === 'vaptab') {
        puntos += punto(Number(valores.s), t, 4);
      } else {
        lineas += camino([[Number(valores.sf), t], [Number(valores.sg), t]]);
        puntos += punto(Number(valores.sf), t, 3) + punto(Number(valores.sg), t, 3);
      }
    }
    if (lineas) nodo('path', { d: lineas, class: 'estado-linea' }, this.marcas);
    if (puntos) nodo('path', { d: puntos, class: 'estado' }, this.marcas);
    // How many states are marked, for whoever reads the drawing.
    this.marcas.setAttribute('data-estados', resultados.length);
  }

  // One more state, without redrawing the others.
  marcar({ programa, valores }) {
    this.marcas.setAttribute('data-estados', Number(this.marcas.getAttribute('data-estados') || 0) + 1);
    const t = Number(valores.T);
    if (programa === 'vaptab') {
      nodo('circle', { cx: x(Number(valores.s)), cy: y(t), r: 4, class: 'estado' }, this.marcas);
    } else {
      nodo('path', { d: camino([[Number(valores.sf), t], [Number(valores.sg), t]]), class: 'estado-linea' }, this.marcas);
      for (const s of [valores.sf, valores.sg]) {
        nodo('circle', { cx: x(Number(s)), cy: y(t), r: 3, class: 'estado' }, this.marcas);
      }
    }
  }
}

// The terminal's size, an addon of the widget (activate, dispose): as many
// columns as fit, up to 80, in the browser's own font size; where the 48
// columns of the programs' longest line do not fit in it, 48 columns in the
// largest font that fits them, so that no line is ever wrapped or cut. With
// the on-screen keyboard open the visible part of the page is short: the
// line being typed stays in it, at its foot, with as much of the result
// above it as fits.
const FILAS = 25;
const COLUMNAS_MIN = 48;
const COLUMNAS = 80;
const LETRA_MIN = 4;  // no smaller than the screen can draw at all

export class Tamano {
  constructor(contenedor, fuente) {
    this.contenedor = contenedor;
    this.fuente = fuente;
    this.quitar = [];
  }

  activate(term) {
    this.term = term;
    const c = document.createElement('canvas').getContext('2d');
    c.font = `100px ${this.fuente}`;
    // The width of one cell per pixel of font size, as the widget draws it.
    this.anchoLetra = c.measureText('W').width / 100;
    const main = document.querySelector('main');
    const observador = new ResizeObserver(() => this.ajustar());
    observador.observe(main);
    this.quitar.push(() => observador.disconnect());
    const ver = () => this.verCursor();
    const vista = window.visualViewport;
    vista?.addEventListener('resize', ver);
    this.quitar.push(() => vista?.removeEventListener('resize', ver));
    const escrito = term.onWriteParsed(ver);
    this.quitar.push(() => escrito.dispose());
    const foco = () => setTimeout(ver, 0);
    term.textarea.addEventListener('focus', foco);
    this.quitar.push(() => term.textarea.removeEventListener('focus', foco));
    this.ajustar();
  }

  dispose() {
    for (const q of this.quitar) q();
    this.quitar = [];
  }

  // The width the cells may take.
  ancho() {
    const estilo = getComputedStyle(this.contenedor);
    const margen = parseFloat(estilo.paddingLeft) + parseFloat(estilo.paddingRight) +
      parseFloat(estilo.borderLeftWidth) + parseFloat(estilo.borderRightWidth);
    // The widget's scroll bar takes a little beside the cells.
    return document.querySelector('main').clientWidth - margen - 4;
  }

  ajustar() {
    const { term } = this;
    const ancho = this.ancho();
    // The browser's font size, as the user set it (16 px unless changed).
    const preferida = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
    let letra = preferida;
    let cols = Math.min(COLUMNAS, Math.floor(ancho / (this.anchoLetra * letra)));
    if (cols < COLUMNAS_MIN) {
      cols = COLUMNAS_MIN;
      letra = Math.max(LETRA_MIN, Math.floor(ancho / (this.anchoLetra * COLUMNAS_MIN) * 2) / 2);
    }
    if (term.cols !== cols) term.resize(cols, FILAS);
    this.letra(letra);
    // The widget rounds a cell to the screen's pixels: where that makes the
    // cells wider than the room, half a pixel less until they fit.
    for (let i = 0; i < 8 && letra > LETRA_MIN && this.anchoCeldas() > ancho + 4; i++) {
      letra -= 0.5;
      this.letra(letra);
    }
    this.verCursor();
  }

  letra(n) {
    if (this.term.options.fontSize !== n) this.term.options.fontSize = n;
  }

  anchoCeldas() {
    const pantalla = this.contenedor.querySelector('.xterm-screen');
    return pantalla ? pantalla.getBoundingClientRect().width : 0;
  }

  verCursor() {
    const { term } = this;
    if (document.activeElement !== term.textarea) return;
    const pantalla = this.contenedor.querySelector('.xterm-screen');
    if (!pantalla) return;
    const r = pantalla.getBoundingClientRect();
    const alto = r.height / term.rows;
    const y = r.top + term.buffer.active.cursorY * alto;
    const vista = window.visualViewport;
    const arriba = vista ? vista.offsetTop : 0;
    const alto_vista = vista ? vista.height : window.innerHeight;
    const abajo = arriba + alto_vista;
    if (alto_vista < r.height) {
      // Shorter than the terminal: the line being typed at the foot of the
      // visible part, the lines before it, the result, above it.
      const hueco = abajo - (y + alto);
      if (Math.abs(hueco) > 1) window.scrollBy(0, -hueco);
    } else if (y < arriba) {
      window.scrollBy(0, y - arriba - alto);
    } else if (y + alto > abajo) {
      window.scrollBy(0, y + 2 * alto - abajo);
    }
  }
}

// Headless Chromium for the browser tests: Debian's chromium from PATH, or
// the program named by CHROMIUM, with a fresh profile and nothing that
// reaches the network by itself.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const NOMBRE_AJENO = 'tablas.prueba';

function buscarChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const nombre of ['chromium', 'chromium-browser']) {
      const ruta = path.join(dir, nombre);
      try {
        fs.accessSync(ruta, fs.constants.X_OK);
        return ruta;
      } catch {}
    }
  }
  throw new Error('chromium not found: install it or set CHROMIUM');
}

async function abrirNavegador() {
  const perfil = fs.mkdtempSync(path.join(os.tmpdir(), 'perfil-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${perfil}`,
    // A name for this computer that is not localhost: a page served there
    // by plain http is no secure origin.
    `--host-resolver-rules=MAP ${NOMBRE_AJENO} 127.0.0.1`,
  ];
  // Chromium refuses its sandbox to root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const navegador = await puppeteer.launch({
    executablePath: buscarChromium(),
    headless: true,
    args,
    // puppeteer's own defaults would add flags this list leaves out.
    ignoreDefaultArgs: true,
    // The DevTools protocol over a pipe: no port for anything else to reach.
    pipe: true,
    // CHROMIUM_MENSAJES=1 shows Chromium's own messages, to see why it failed.
    dumpio: Boolean(process.env.CHROMIUM_MENSAJES),
  });
  return {
    navegador,
    cerrar: async () => {
      await navegador.close();
      fs.rmSync(perfil, { recursive: true, force: true });
    },
  };
}

// Every line the page's terminal holds ('todo') or the rows on screen
// ('pantalla'), without blanks at the end of a line or blank lines at the
// end.
function leerTerminal(page, vista) {
  return page.evaluate((vista) => {
    const b = window.pagina.term.buffer.active;
    const desde = vista === 'pantalla' ? b.viewportY : 0;
    const hasta = vista === 'pantalla' ? b.viewportY + window.pagina.term.rows : b.length;
    const lineas = [];
    for (let i = desde; i < hasta; i++) lineas.push(b.getLine(i).translateToString().trimEnd());
    while (lineas.length > 0 && lineas[lineas.length - 1] === '') lineas.pop();
    return lineas;
  }, vista);
}

module.exports = { abrirNavegador, leerTerminal, NOMBRE_AJENO };

// A static server for the built page on 127.0.0.1, on a port the system
// picks, for the browser tests. It records every path asked for, so that a
// test can tell that the page fetched nothing but its own files. As most
// static hosts do, it sends each file's modification time as Last-Modified,
// answers a conditional request for an unchanged file with 304, and sends
// no Cache-Control. Its folder can be changed: a new version deployed.
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const TIPOS = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.csv': 'text/csv; charset=utf-8',
};

async function servir(carpeta) {
  const pedidos = [];
  const servida = { carpeta };
  const servidor = http.createServer((req, res) => {
    const ruta = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    pedidos.push(ruta);
    const raiz = servida.carpeta;
    const archivo = path.join(raiz, ruta === '/' ? 'index.html' : ruta);
    if (!archivo.startsWith(raiz + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(archivo, (error, datos) => {
      if (error) {
        res.writeHead(404).end();
        return;
      }
      const modificado = new Date(Math.floor(fs.statSync(archivo).mtimeMs / 1000) * 1000);
      const desde = Date.parse(req.headers['if-modified-since'] || '');
      if (desde >= modificado.getTime()) {
        res.writeHead(304).end();
        return;
      }
      const tipo = TIPOS[path.extname(archivo)] || 'application/octet-stream';
      res.writeHead(200, { 'Content-Type': tipo, 'Last-Modified': modificado.toUTCString() }).end(datos);
    });
  });
  await new Promise((listo) => servidor.listen(0, '127.0.0.1', listo));
  return {
    url: `http://127.0.0.1:${servidor.address().port}/`,
    pedidos,
    // Another version of the page, from now on.
    desplegar: (otra) => { servida.carpeta = otra; },
    cerrar: () => new Promise((listo) => servidor.close(listo)),
  };
}

module.exports = { servir };

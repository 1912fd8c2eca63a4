// The service worker that keeps the page's files for use offline, an addon
// of the page in the manner of the terminal's (activate, dispose): it is
// registered, and when a new version of the page has taken over, or waits
// to, a notice offers to reload. A page served by plain http from a host
// other than this computer gets no worker from the browser: a line says
// that offline use needs https, rather than losing it silently.
const LOCALES = ['localhost', '127.0.0.1', '[::1]'];

export class Trabajador {
  constructor() {
    this.quitar = [];
  }

  activate() {
    this.notaNueva = document.getElementById('version-nueva');
    this.sinConexion = document.getElementById('sin-https');
    if (location.protocol === 'file:') return;
    if (!('serviceWorker' in navigator) || !window.isSecureContext) {
      if (location.protocol === 'http:' && !LOCALES.includes(location.hostname)) this.sinConexion.hidden = false;
      return;
    }
    const sw = navigator.serviceWorker;
    // The first worker takes a page that had none: that is no new version.
    let habia = Boolean(sw.controller);
    const cambio = () => {
      if (habia) this.nueva();
      habia = true;
    };
    sw.addEventListener('controllerchange', cambio);
    this.quitar.push(() => sw.removeEventListener('controllerchange', cambio));
    const boton = this.notaNueva.querySelector('button');
    const recargar = () => location.reload();
    boton.addEventListener('click', recargar);
    this.quitar.push(() => boton.removeEventListener('click', recargar));
    // A new worker takes over as soon as it has the new files (it skips
    // waiting): the notice comes then, so that the reload it offers gets
    // them. One still waiting (a browser that held it back) is said too.
    sw.register('sw.js').then((registro) => {
      if (registro.waiting && sw.controller) this.nueva();
    }).catch(() => {});
  }

  nueva() {
    this.notaNueva.hidden = false;
  }

  dispose() {
    for (const q of this.quitar) q();
    this.quitar = [];
  }
}

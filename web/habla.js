// What a screen reader hears of the terminal: the programs' own text with
// the screen's control sequences out, each unit as Spanish words and each
// decimal with a comma, as a Spanish reader says it ("8,6822": "ocho coma
// seis ocho dos dos"; with a point it reads a number in thousands), a power
// of ten as words, tabs and runs of blank lines as one blank and the
// menu's runs of dashes as a pause.
//
// unidades: the programs' units as they print them, in words (the
// catalogue's unidadesHabladas); a unit it lacks is read as printed.

import { SECUENCIAS } from './control.js';

function palabras(unidad, unidades) {
  return unidades[unidad] ?? unidad;
}

export function hablado(texto, unidades = {}) {
  return texto.replace(SECUENCIAS, '').replace(/\t/g, ' ')
    // "T= 100_[°C]", "T_[°C]----PULSAR #1": the unit after its value or name.
    .replace(/_\[([^\]]*)\]/g, (_, u) => ` ${palabras(u, unidades)}`)
    // "PRESION [Pa]:": the unit the answer is in.
    .replace(/ \[([^\]]*)\]/g, (_, u) => ` en ${palabras(u, unidades)}`)
    .replace(/-{2,}/g, ': ').replace(/ {2,}/g, ' ')
    .replace(/(\d)e([+-])0*(\d+)/g, (_, d, signo, n) =>
      `${d} por diez a la ${signo === '-' ? 'menos ' : ''}${n}`)
    .replace(/(\d)\.(?=\d)/g, '$1,')
    .split(/\r?\n/).map((l) => l.trim()).filter((l) => l !== '').join('\n');
}

"""vaplote on a pandas DataFrame: its four input columns in, its answer
columns out, with the numbers its texts give."""

import numpy as np
import pandas as pd

from . import _argumentos as arg
from ._biblioteca import LIQVAP, VAPTAB
from ._lotes import buscadas, liqvap, numeros, vaptab

ENTRADA = ("programa", "presion", "propiedad", "valor")


def _nombre(clave, programa):
    return f"{clave} [{arg.UNIDADES[programa][arg.CLAVES[programa].index(clave)]}]"


# vaplote's header: the four fields (the pressure with its unit), vaptab's
# result lines, then those of liqvap's that vaptab has not, the message.
COLUMNAS_ESTADO = list(arg.CLAVES[VAPTAB]) + \
    [c for c in arg.CLAVES[LIQVAP] if c not in arg.CLAVES[VAPTAB]]
CABECERA = ["programa", f"presion [{arg.UNIDADES[VAPTAB][1]}]", "propiedad", "valor"] + \
    [_nombre(c, VAPTAB if c in arg.CLAVES[VAPTAB] else LIQVAP) for c in COLUMNAS_ESTADO] + \
    ["mensaje"]


def _columnas(df):
    """The input columns by name, in any case, a unit after it allowed."""
    por_nombre = {}
    for c in df.columns:
        por_nombre.setdefault(str(c).split("[")[0].strip().lower(), c)
    faltan = [n for n in ENTRADA if n not in por_nombre]
    if faltan:
        raise ValueError(f"faltan las columnas {', '.join(faltan)}: consultas toma las "
                         "columnas programa, presion, propiedad y valor, como vaplote")
    return [por_nombre[n] for n in ENTRADA]


def _en_fila(error, etiqueta):
    return ValueError(f"fila {etiqueta!r}: {error}")


def consultas(df):
    cols = _columnas(df)
    n = len(df)
    programa, presion, propiedad, valor = (df[c].to_numpy() for c in cols)
    etiquetas = df.index
    progs = np.empty(n, dtype=np.int32)
    for i, x in enumerate(programa):
        try:
            progs[i] = arg.programa(x)
        except ValueError as e:
            raise _en_fila(e, etiquetas[i]) from None
    estado = np.full((n, len(COLUMNAS_ESTADO)), np.nan)
    mensajes = np.full(n, "", dtype=object)
    for p in (VAPTAB, LIQVAP):
        filas = np.flatnonzero(progs == p)
        if filas.size == 0:
            continue
        b = _por_filas(lambda x: buscadas(p, x), propiedad[filas], etiquetas[filas])
        if p == VAPTAB:
            pr = _por_filas(lambda x: numeros(x, "presión"), presion[filas],
                            etiquetas[filas])
        else:
            for i in filas:
                if not arg._faltante(presion[i]):
                    raise _en_fila(f"liqvap no lleva presión: {presion[i]!r}",
                                   etiquetas[i])
        v = _por_filas(lambda x: numeros(x, "valor"), valor[filas], etiquetas[filas])
        r = vaptab(pr, b, v) if p == VAPTAB else liqvap(b, v)
        for clave in r.claves:
            estado[filas, COLUMNAS_ESTADO.index(clave)] = r[clave]
        mensajes[filas] = r["mensaje"]
    salida = pd.DataFrame({CABECERA[i]: df[c].to_numpy() for i, c in enumerate(cols)},
                          index=df.index)
    for j, c in enumerate(COLUMNAS_ESTADO):
        salida[CABECERA[4 + j]] = estado[:, j]
    salida["mensaje"] = mensajes
    for c in df.columns:
        if c not in cols:
            salida[c] = df[c].to_numpy()
    return salida


def _por_filas(leer, x, etiquetas):
    """leer(x), its error naming the DataFrame's row rather than a position."""
    try:
        return leer(x)
    except ValueError as e:
        if hasattr(e, "posicion"):
            raise _en_fila(e.motivo, etiquetas[e.posicion]) from None
        raise

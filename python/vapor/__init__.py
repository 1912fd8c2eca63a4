"""The steam tables of vaptab and liqvap in Python, with the programs' own
numbers: the C library libvapor through ctypes.

    >>> import vapor
    >>> e = vapor.vaptab(20000, "T", 200)     # pressure in Pa, search by T = 200 °C
    >>> e.h, e["v"], e.texto("h")
    (2879.072266, 21825.414063, '2879.072266')
    >>> vapor.liqvap("T", 100).P
    101325.0

A state's numbers are the doubles nearest the programs' texts, as a
spreadsheet or pandas reads them from vaplote; e.float32("h") is the
program's single-precision value. The searched property is a key or its
menu number (4, "4"), as in vaplote. Numbers may be texts, with a decimal
point or comma ("200,5"), read as the programs read them.

No state raises SinEstado, a ValueError whose message is the program's;
an argument that is no lookup (an unknown property, a NaN, a missing
value) a ValueError that says what to give.

With arrays (numpy) for any argument, the lookups broadcast and give a
Resultados: r["h"] an array, NaN where there is no state, and r["mensaje"]
the program's words there. consultas(df) answers a pandas DataFrame of
vaplote's input columns with vaplote's answer columns.
"""

import ctypes as _c
import numbers

from . import _argumentos as _arg
from ._biblioteca import VERSION, mensaje as _mensaje
from ._biblioteca import L as _L
from ._estado import Estado, SinEstado

__version__ = VERSION
__all__ = ["vaptab", "liqvap", "consultas", "Estado", "SinEstado", "VERSION"]


def _escalar(x):
    """A single argument, not a list or an array (a numpy scalar is one)."""
    return x is None or isinstance(x, (str, bytes, numbers.Number)) or \
        (hasattr(x, "shape") and x.shape == ())


def _modulo_lotes():
    try:
        from . import _lotes
    except ImportError as e:
        raise ImportError("vapor: las consultas con listas o arrays necesitan numpy "
                          "(apt-get install python3-numpy)") from e
    return _lotes


def _leer(texto):
    return texto.value.decode("ascii")


def vaptab(presion, buscada, valor):
    """vaptab's lookup: the superheated state at presion (Pa) where the
    property buscada (T, v, u, h, s or 1 to 5) has the value valor. An
    Estado (T P v u h s), or with arrays a Resultados."""
    if not all(map(_escalar, (presion, buscada, valor))):
        return _modulo_lotes().vaptab(presion, buscada, valor)
    b = _arg.buscada(_arg.VAPTAB, buscada)
    p = _arg.numero(presion, "presión")
    v = _arg.numero(valor, "valor")
    estado = (_c.c_float * 6)()
    textos = (_c.c_char * 32 * 6)()
    codigo = _L.vapor_vaptab_textos(p, b, v, estado, _c.cast(textos, _c.c_char_p))
    if codigo != 0:
        raise SinEstado(_mensaje(codigo), codigo)
    return Estado(_arg.VAPTAB, list(estado), [_leer(t) for t in textos])


def liqvap(buscada, valor):
    """liqvap's lookup: the saturation state where the property buscada
    (T P vf vg uf ug hf hfg hg sf sg, or 1 to 11) has the value valor. An
    Estado (T P vf vg uf ug hf hfg hg sf sg), or with arrays a Resultados."""
    if not all(map(_escalar, (buscada, valor))):
        return _modulo_lotes().liqvap(buscada, valor)
    b = _arg.buscada(_arg.LIQVAP, buscada)
    v = _arg.numero(valor, "valor")
    estado = (_c.c_float * 11)()
    textos = (_c.c_char * 32 * 11)()
    codigo = _L.vapor_liqvap_textos(b, v, estado, _c.cast(textos, _c.c_char_p))
    if codigo != 0:
        raise SinEstado(_mensaje(codigo), codigo)
    return Estado(_arg.LIQVAP, list(estado), [_leer(t) for t in textos])


def consultas(df):
    """vaplote on a pandas DataFrame: the columns programa, presion,
    propiedad and valor in (a unit after the name, as in vaplote's header,
    is allowed), a DataFrame of vaplote's answer columns out, on the same
    index: the four fields, the state's columns under vaplote's names
    ("h [kJ/kg]"), NaN where a program has no such property or no state,
    the program's words in "mensaje", then the other columns of df."""
    from ._consultas import consultas as c
    return c(df)

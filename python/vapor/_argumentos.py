"""A lookup's arguments as the library takes them, or a ValueError saying
what to give: the searched property as a key or a menu number, the numbers
as floats (a text read by the programs' reading rule, with a decimal point
or a decimal comma)."""

import ctypes
import decimal
import math
import numbers

from ._biblioteca import L, LIQVAP, VAPTAB

PROGRAMAS = {"vaptab": VAPTAB, "liqvap": LIQVAP}


def _catalogo(programa):
    claves, unidades = [], []
    i = 0
    while L.vapor_clave(programa, i) is not None:
        claves.append(L.vapor_clave(programa, i).decode())
        unidades.append(L.vapor_unidad(programa, i).decode())
        i += 1
    return tuple(claves), tuple(unidades)


# The state's keys and units of each program, in the order of its result
# lines, and the properties it searches by (vaptab's pressure is given, not
# searched).
CLAVES, UNIDADES = {}, {}
for _nombre, _p in PROGRAMAS.items():
    CLAVES[_p], UNIDADES[_p] = _catalogo(_p)
BUSCADAS = {VAPTAB: [c for c in CLAVES[VAPTAB] if c != "P"], LIQVAP: list(CLAVES[LIQVAP])}

# What the programs' readers skip around a field: space, tab, line ends.
BLANCOS = " \t\n\v\f\r"


def _ayuda(programa):
    b = BUSCADAS[programa]
    nombre = "vaptab" if programa == VAPTAB else "liqvap"
    return f"{nombre}: {', '.join(b)} o de 1 a {len(b)}"  # vaplote's words


def _faltante(x):
    """None, a NaN or a blank text: a cell left empty."""
    if x is None:
        return True
    if isinstance(x, str):
        return x.strip(BLANCOS) == ""
    try:
        return math.isnan(x)
    except TypeError:
        return False


def programa(x):
    """vaptab or liqvap, in any case, as vaplote takes it."""
    if isinstance(x, str) and x.strip(BLANCOS).lower() in PROGRAMAS:
        return PROGRAMAS[x.strip(BLANCOS).lower()]
    if _faltante(x):
        raise ValueError("falta el programa: vaptab o liqvap")
    raise ValueError(f"programa desconocido {x!r}: vaptab o liqvap")


def buscada(programa, x):
    """The menu number of the searched property: its key ("T", "hfg") or
    its menu number, as a number or as the programs read a selection."""
    if _faltante(x):
        raise ValueError(f"falta la propiedad buscada ({_ayuda(programa)})")
    if isinstance(x, bool):
        raise ValueError(f"propiedad desconocida {x!r} ({_ayuda(programa)})")
    if isinstance(x, numbers.Integral):
        texto = str(int(x))
    elif isinstance(x, numbers.Real) and float(x).is_integer():
        # A column of menu numbers with a blank cell is read as floats.
        texto = str(int(x))
    elif isinstance(x, str):
        texto = x.strip(BLANCOS)
    else:
        raise ValueError(f"propiedad desconocida {x!r} ({_ayuda(programa)})")
    b = texto.encode("utf-8")
    menu = L.vapor_buscada(programa, b, len(b))
    if menu == 0:
        raise ValueError(f"propiedad desconocida {x!r} ({_ayuda(programa)})")
    return menu


FLT_MAX = 3.4028234663852886e38

# vaplote's words for a number field that is missing or is no number.
FALTA = {"presión": "falta la presión", "valor": "falta el valor"}
NO_NUMERICO = {"presión": "presión no numérica", "valor": "valor no numérico"}


def numero(x, que):
    """The float that the library is given for x. A text is read by the
    programs' reading rule, with a decimal point or else a decimal comma;
    a number is rounded to the nearest float. An infinity, or a number past
    the float range, stands as the largest float of its sign, as the rule
    reads a text past the range ("1e40"): the programs then answer with
    their message, where the library would call it no number."""
    if isinstance(x, str):
        if _faltante(x):
            raise ValueError(f"{FALTA[que]}: dé un número")
        b = x.encode("utf-8")
        f = ctypes.c_float()
        if L.vapor_leer(b, len(b), ord("."), ctypes.byref(f)) != 0 and \
                L.vapor_leer(b, len(b), ord(","), ctypes.byref(f)) != 0:
            raise ValueError(f"{NO_NUMERICO[que]} {x!r}: dé un número, con punto o coma "
                             "decimal (200.5, 200,5 o 2e2)")
        v = f.value
    elif isinstance(x, decimal.Decimal) and x.is_finite():
        return numero(str(x), que)  # its digits, as typed
    elif isinstance(x, (numbers.Real, decimal.Decimal)) and not isinstance(x, bool):
        try:
            v = float(x)
        except OverflowError:  # an integer past any double
            v = math.inf if x > 0 else -math.inf
        if math.isnan(v):
            raise ValueError(f"{que} NaN: dé un número")
        v = ctypes.c_float(v).value
    elif x is None:
        raise ValueError(f"{FALTA[que]}: dé un número")
    else:
        raise ValueError(f"{NO_NUMERICO[que]} {x!r}: dé un número")
    return math.copysign(FLT_MAX, v) if math.isinf(v) else v

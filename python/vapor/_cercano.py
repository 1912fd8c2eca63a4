"""The double nearest the program's text of each float of an array, without
writing the texts: float(vapor_texto(x)) for every x, in numpy.

The programs write a float with six places after the point when their
decimal exponent E (estimated from the binary exponent, one less when the
float is below 10^E) lies in -4 to 6, and with seven significant digits
otherwise; either way the last digit is rounded by adding half a unit and
truncating, every step in extended precision. The value of such a text is
an integer D of digits times a power of ten, and both are exact in a
double, so the nearest double is one division or product. What needs the
care is D:

- six places: y = |x| 10^6 is exact in a double (24 bits times 15625 2^6),
  so D = floor(y + 1/2) exactly, unless y's fraction is exactly one half:
  there the extended steps decide, and the library writes the text.
- seven digits: z = |x| 10^(6-E), one rounding; from z the digits are D =
  floor(z + 1/2), or floor((z + 1/2) / 10) when the estimated exponent was
  one low and z has eight digits (the programs round at the eighth and
  keep seven). Within 10^-6 of a half, or beyond the exact powers of ten,
  the library writes the text.
- within 10^-9 of a power of ten (but not one exactly), whether the float
  lies below it is left to the library too.

The extended steps' own errors are below 10^-12 of the last digit, far
inside those margins; tests/ holds this to the library's texts on floats
of every binade and at every boundary.

cercanos takes the six places first, on every element, with no exponent
at all: a float from 10^-4 to 2^24 is always written so. What is left
(the halves, scientific notation, zeros, NaN) goes through the whole rule
above, _cercanos; of a lookup's numbers that is one in thirty or fewer.
"""

import ctypes

import numpy as np

from ._biblioteca import L

def textos_leidos(x):
    """float(vapor_texto(t)) for each float t of x, one call each."""
    buf = ctypes.create_string_buffer(32)
    escribir = L.vapor_texto
    leidos = []
    for t in x.tolist():
        escribir(t, buf)
        leidos.append(float(buf.value))
    return leidos


# 10^k exactly, k from 0 to 22.
_P10 = np.array([float(10 ** k) for k in range(23)])


def _potencia(k):
    """10^k for integer k in -22..22, as a factor and a divisor: x * f / d."""
    f = np.where(k >= 0, _P10[np.clip(k, 0, 22)], 1.0)
    d = np.where(k < 0, _P10[np.clip(-k, 0, 22)], 1.0)
    return f, d


# The floats written with six places: from the float just above 10^-4 (the
# estimate gives E = -4 in its binade, and the float below 10^-4 is less)
# to 2^24 (the binade from 2^23 has E = 6, as its estimate is one low
# from 10^7 on; the next has E = 7). E grows with |x|, so that is all.
FIJA_DESDE, FIJA_HASTA = 1e-4, 16777216.0


def cercanos(x):
    """float64 array, shaped as the float32 array x, of the double nearest
    the program's text of each element; NaN where x is NaN."""
    x = np.asarray(x, dtype=np.float32)
    with np.errstate(invalid="ignore"):  # NaN and infinities go to the whole rule
        return _fijos(x)


def _fijos(x):
    d = x.astype(np.float64)
    # Six places, the common case, in as few steps as can be: the others,
    # and the halves, by the whole rule below.
    a = np.abs(d)
    fija = (a >= FIJA_DESDE) & (a < FIJA_HASTA)
    y = a * 1e6
    piso = np.floor(y)
    fr = y - piso
    piso += fr > 0.5
    v = np.copysign(piso / 1e6, d)
    resto = np.flatnonzero(~fija | (fr == 0.5))
    if resto.size:
        v.reshape(-1)[resto] = _cercanos(x.reshape(-1)[resto])
    return v


def _cercanos(x):
    """cercanos by the whole rule, for any float."""
    with np.errstate(invalid="ignore"):  # a signalling NaN among them
        a = np.abs(x.astype(np.float64))
    resultado = np.full(a.shape, np.nan)
    finito = np.isfinite(a)
    resultado[finito & (a == 0)] = 0.0  # "0", for -0 too
    cuales = finito & (a != 0)
    ai = a[cuales]

    # The decimal exponent as the programs estimate it: the binary exponent
    # times 2466/8192, truncated towards zero, then one less below 10^E.
    _, e = np.frexp(ai)
    b = e.astype(np.int64) - 1
    E = np.where(b >= 0, (b * 2466) // 8192, -((-b * 2466) // 8192))
    f, d = _potencia(np.clip(E, -22, 22))
    # |x| / 10^E: for E >= 0 a division by an exact power; for E < 0 a
    # product by one. Near 1, the rounding could hide which side it is on.
    r = np.where(E >= 0, ai / f, ai * d)
    exacta = (E >= 0) & (E <= 22) & (r == 1.0)
    dudosa = (np.abs(r - 1.0) < 1e-9) & ~exacta
    E = E - (r < 1.0)

    fija = (E >= -4) & (E <= 6)
    # Six places.
    y = ai * 1e6
    piso = np.floor(y)
    fr = y - piso
    D_fija = piso + (fr > 0.5)
    dudosa |= fija & (fr == 0.5)
    v_fija = D_fija / 1e6

    # Seven digits.
    k = 6 - E
    f, d = _potencia(np.clip(k, -22, 22))
    z = np.where(k >= 0, ai * f, ai / d)
    ocho = z + 0.5 >= 1e7
    D_cient = np.where(ocho, np.floor((z + 0.5) / 10), np.floor(z + 0.5))
    fz = z - np.floor(z)
    dudosa |= ~fija & ((np.abs(fz - 0.5) < 1e-6) | (E < -16) | (E > 22))
    f, d = _potencia(np.clip(-k + ocho, -22, 22))
    v_cient = D_cient * f / d

    v = np.where(fija, v_fija, v_cient)
    v = np.where(x[cuales] < 0, -v, v)
    # What the margins leave to the library: its text, read back.
    if dudosa.any():
        idx = np.nonzero(dudosa)[0]
        v[idx] = textos_leidos(x[cuales][idx])
    resultado[cuales] = v
    return resultado

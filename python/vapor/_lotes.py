"""Many lookups in one call: numpy arrays in, broadcast, arrays out by key,
through the library's batch calls (the floating-point environment set
once for the whole batch, not once a lookup)."""

from collections.abc import Mapping

import numpy as np

from . import _argumentos as arg
from ._biblioteca import CODIGOS, L, VAPTAB, mensaje, texto
from ._cercano import cercanos

_MENSAJES = np.array([""] + [mensaje(c) for c in range(1, CODIGOS)], dtype=object)


def _en(error, i, forma):
    """The error of element i (flat) of an array of that shape, naming its
    position; the position and the plain message kept for consultas."""
    donde = f" (posición {np.unravel_index(i, forma) if len(forma) > 1 else i})" if forma else ""
    e = ValueError(f"{error}{donde}")
    e.posicion, e.motivo = i, str(error)
    return e


def numeros(x, que):
    """float32 array for the library: numbers rounded to the nearest
    float, texts read by the reading rule; a NaN, a None or a blank is a
    ValueError naming its position."""
    a = np.asarray(x)
    if a.dtype.kind in "fiu":
        v = a.astype(np.float64)
        nan = np.isnan(v)
        if nan.any():
            i = int(np.flatnonzero(nan)[0])
            raise _en(f"{que} NaN: dé un número", i, a.shape)
        with np.errstate(over="ignore"):
            f = v.astype(np.float32)
    elif a.dtype.kind in "OUS":
        f = np.empty(a.shape, dtype=np.float32)
        plano = a.reshape(-1)
        salida = f.reshape(-1)
        for i, e in enumerate(plano):
            try:
                salida[i] = arg.numero(e.decode() if isinstance(e, bytes) else e, que)
            except ValueError as error:
                raise _en(error, i, a.shape) from None
    else:
        raise ValueError(f"{que}: dé números o textos de números, no {a.dtype}")
    inf = np.isinf(f)
    if inf.any():
        f[inf] = np.copysign(np.float32(arg.FLT_MAX), f[inf])
    return f


def buscadas(programa, x):
    """int32 array of menu numbers, from keys or numbers, each different
    one read once."""
    a = np.asarray(x)
    if a.dtype.kind not in "iuU":
        a = np.asarray(x, dtype=object)
    try:
        unicos, donde = np.unique(a.reshape(-1), return_inverse=True)
    except TypeError:  # keys and numbers mixed: each read as it comes
        unicos, donde = a.reshape(-1), np.arange(a.size)
    menus = np.empty(len(unicos), dtype=np.int32)
    for j, e in enumerate(unicos):
        try:
            menus[j] = arg.buscada(programa, e.item() if isinstance(e, np.generic) else e)
        except ValueError as error:
            i = int(np.flatnonzero(donde == j)[0])
            raise _en(error, i, a.shape) from None
    return menus[donde].reshape(a.shape)


class Resultados(Mapping):
    """The states of a batch: r["h"] (or r.h) an array of doubles, each the
    nearest to the program's text, NaN where there is no state;
    r["mensaje"] the program's words where there is none, "" where there is
    one; r.codigos the library's status codes; r.float32("h") the
    single-precision values; r.texto("h") the texts."""

    def __init__(self, programa, estados, codigos):
        self.programa = "vaptab" if programa == VAPTAB else "liqvap"
        self.claves = arg.CLAVES[programa]
        self.codigos = codigos
        self._simples = estados
        self._columnas = {}

    def __getitem__(self, clave):
        if clave == "mensaje":
            return _MENSAJES[self.codigos]
        if clave not in self._columnas:
            self._columnas[clave] = cercanos(self._simples[..., self._indice(clave)])
        return self._columnas[clave]

    def __getattr__(self, clave):
        if clave.startswith("_"):
            raise AttributeError(clave)
        try:
            return self[clave]
        except KeyError:
            raise AttributeError(clave) from None

    def _indice(self, clave):
        try:
            return self.claves.index(clave)
        except ValueError:
            raise KeyError(f"{self.programa} no tiene {clave!r} "
                           f"(tiene {', '.join(self.claves)}, mensaje)") from None

    def __iter__(self):
        return iter(self.claves + ("mensaje",))

    def __len__(self):
        return len(self.claves) + 1

    @property
    def shape(self):
        return self.codigos.shape

    def float32(self, clave):
        return self._simples[..., self._indice(clave)].copy()

    def texto(self, clave):
        """The program's texts of the property, "" where there is no state."""
        col = self._simples[..., self._indice(clave)]
        t = np.array([texto(float(v)) if v == v else "" for v in col.reshape(-1)],
                     dtype=object)
        return t.reshape(col.shape)

    def __repr__(self):
        encontrados = int((self.codigos == 0).sum())
        return (f"vapor.Resultados({self.programa}, forma {self.shape}: "
                f"{encontrados} estados de {self.codigos.size})")


def vaptab(presion, buscada, valor):
    p, b, v = np.broadcast_arrays(numeros(presion, "presión"),
                                  buscadas(VAPTAB, buscada), numeros(valor, "valor"))
    forma = p.shape
    p, b, v = (np.ascontiguousarray(a).reshape(-1) for a in (p, b, v))
    n = p.size
    estados = np.empty((n, 6), dtype=np.float32)
    codigos = np.empty(n, dtype=np.int32)
    L.vapor_vaptab_lote(n, p.ctypes.data, b.ctypes.data, v.ctypes.data,
                        estados.ctypes.data, codigos.ctypes.data)
    return Resultados(VAPTAB, estados.reshape(forma + (6,)), codigos.reshape(forma))


def liqvap(buscada, valor):
    b, v = np.broadcast_arrays(buscadas(arg.LIQVAP, buscada), numeros(valor, "valor"))
    forma = b.shape
    b, v = (np.ascontiguousarray(a).reshape(-1) for a in (b, v))
    n = b.size
    estados = np.empty((n, 11), dtype=np.float32)
    codigos = np.empty(n, dtype=np.int32)
    L.vapor_liqvap_lote(n, b.ctypes.data, v.ctypes.data, estados.ctypes.data,
                        codigos.ctypes.data)
    return Resultados(arg.LIQVAP, estados.reshape(forma + (11,)), codigos.reshape(forma))

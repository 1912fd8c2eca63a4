"""The C library libvapor, found and loaded by ctypes, its calls declared.

Where it is looked for, first found first taken:
  1. the file named by the environment variable VAPOR_BIBLIOTECA;
  2. the build tree's library, recorded by CMake in _ruta.py (only the
     copy of the package in build/python has that file);
  3. a copy beside this package's files (the spreadsheet extension ships
     one there);
  4. by its soname, through the system's loader (libvapor.so.1, vapor.dll,
     libvapor.1.dylib);
  5. where an install puts it relative to this package: from
     PREFIX/lib/python3/dist-packages/vapor/ to PREFIX/<libdir>/, libdir
     as recorded at install (_instalacion.py), or lib/<multiarch>, lib,
     lib64, bin.
"""

import ctypes
import os
import sys

MAYOR = 1  # the API's major version, the soname's number

if sys.platform == "win32":
    NOMBRE = "vapor.dll"
elif sys.platform == "darwin":
    NOMBRE = "libvapor.1.dylib"
else:
    NOMBRE = "libvapor.so.1"

AQUI = os.path.dirname(os.path.abspath(__file__))


def _candidatas():
    """(path or name, whether it is a name for the loader) in order."""
    propia = os.environ.get("VAPOR_BIBLIOTECA")
    if propia:
        yield propia
    try:
        from . import _ruta
        yield _ruta.BIBLIOTECA
    except ImportError:
        pass
    yield os.path.join(AQUI, NOMBRE)
    yield NOMBRE
    prefijo = os.path.normpath(os.path.join(AQUI, "..", "..", "..", ".."))
    carpetas = []
    try:
        from . import _instalacion
        carpetas.append(_instalacion.LIBDIR)
    except ImportError:
        pass
    multiarch = getattr(sys.implementation, "_multiarch", None)
    if multiarch:
        carpetas.append(os.path.join("lib", multiarch))
    carpetas += ["lib", "lib64", "bin"]
    for c in carpetas:
        yield os.path.join(prefijo, c, NOMBRE)


def _cargar():
    intentos = []
    for c in _candidatas():
        # A path that is not there is not worth a loader's message.
        if os.sep in c and not os.path.exists(c):
            continue
        try:
            return ctypes.CDLL(c)
        except OSError as e:
            intentos.append(f"{c}: {e}")
    raise ImportError(f"vapor: no se encuentra la biblioteca {NOMBRE} (instálela, o dé su "
                      "ruta en la variable VAPOR_BIBLIOTECA)"
                      + "".join("\n  " + i for i in intentos))


L = _cargar()

_f = ctypes.c_float
_pf = ctypes.POINTER(ctypes.c_float)
_pi = ctypes.POINTER(ctypes.c_int)
_t = ctypes.c_char_p
_n = ctypes.c_size_t

for _nombre, _res, _args in [
        ("vapor_vaptab", ctypes.c_int, [_f, ctypes.c_int, _f, _pf]),
        ("vapor_liqvap", ctypes.c_int, [ctypes.c_int, _f, _pf]),
        ("vapor_texto", _n, [_f, ctypes.c_char_p]),
        ("vapor_mensaje", _t, [ctypes.c_int]),
        ("vapor_version", _t, []),
        ("vapor_leer", ctypes.c_int, [ctypes.c_char_p, _n, ctypes.c_int, _pf]),
        ("vapor_buscada", ctypes.c_int, [ctypes.c_int, ctypes.c_char_p, _n]),
        ("vapor_clave", _t, [ctypes.c_int, ctypes.c_int]),
        ("vapor_unidad", _t, [ctypes.c_int, ctypes.c_int]),
        ("vapor_nombre", _t, [ctypes.c_int, ctypes.c_int]),
        ("vapor_vaptab_textos", ctypes.c_int, [_f, ctypes.c_int, _f, _pf, ctypes.c_char_p]),
        ("vapor_liqvap_textos", ctypes.c_int, [ctypes.c_int, _f, _pf, ctypes.c_char_p]),
        ("vapor_vaptab_lote", _n, [_n, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p,
                                   ctypes.c_void_p, ctypes.c_void_p]),
        ("vapor_liqvap_lote", _n, [_n, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p,
                                   ctypes.c_void_p])]:
    _fn = getattr(L, _nombre)
    _fn.restype, _fn.argtypes = _res, _args

VERSION = L.vapor_version().decode()
if VERSION.split(".")[0] != str(MAYOR):
    raise ImportError(f"vapor: la biblioteca es la versión {VERSION}; este módulo pide la {MAYOR}")

# The status codes of vapor.h.
ESTADO, PRESION_FUERA, VALOR_FUERA_DE_TABLA, VALOR_FUERA_DE_RANGO = 0, 1, 2, 3
VAPTAB, LIQVAP = 1, 2
CODIGOS = 9


def mensaje(codigo):
    return L.vapor_mensaje(codigo).decode("utf-8")


def texto(x):
    """The programs' text of the float x."""
    b = ctypes.create_string_buffer(32)
    n = L.vapor_texto(x, b)
    return b.raw[:n].decode("ascii")

"""VAPTAB and LIQVAP for a spreadsheet cell, over the vapor library (ctypes).

What a cell hands over (a number, a text, nothing) is read as vaplote
reads a CSV field, so that a formula and an imported vaplote answer are
equal cell for cell:
- a number goes to the library as its shortest text (repr), read by the
  programs' own reading rule, as vaplote reads the same number written in
  a file: the double's nearest float would round twice now and then;
- a text is read whole, with a comma or a point as its decimal mark
  ("200,5" or "200.5", as an import leaves them);
- the answer is the double nearest the program's text of the float.
A state not found gives the program's own words; a wrong argument, a
sentence that says what to write. Neither raises: a cell shows either.

No UNO here: vapor_calc.py is the component that Calc calls.
"""

import ctypes
import os
import sys

VAPTAB, LIQVAP = 1, 2
NOMBRES = {VAPTAB: "vaptab", LIQVAP: "liqvap"}
TAMANO = {VAPTAB: 6, LIQVAP: 11}
ESTADO = 0
TEXTO_MAX = 32


def nombre_biblioteca():
    return "vapor.dll" if sys.platform == "win32" else "libvapor.so.1"


def ruta_biblioteca():
    """The library that the extension carries: lib/ beside pythonpath/."""
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    return os.path.join(raiz, "lib", nombre_biblioteca())


class Incorrecto(Exception):
    """A wrong argument; its text is what the cell shows."""


class Vapor:
    def __init__(self, ruta):
        b = ctypes.CDLL(ruta)
        f = ctypes.c_float
        b.vapor_vaptab_textos.argtypes = [f, ctypes.c_int, f, ctypes.POINTER(f),
                                          ctypes.c_char_p]
        b.vapor_liqvap_textos.argtypes = [ctypes.c_int, f, ctypes.POINTER(f), ctypes.c_char_p]
        b.vapor_leer.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int,
                                 ctypes.POINTER(f)]
        b.vapor_buscada.argtypes = [ctypes.c_int, ctypes.c_char_p, ctypes.c_size_t]
        b.vapor_indice.argtypes = [ctypes.c_int, ctypes.c_char_p]
        b.vapor_clave.argtypes = [ctypes.c_int, ctypes.c_int]
        b.vapor_clave.restype = ctypes.c_char_p
        b.vapor_mensaje.argtypes = [ctypes.c_int]
        b.vapor_mensaje.restype = ctypes.c_char_p
        self.b = b
        # The keys, in the state's order, and those that a lookup searches
        # by, in menu order: the messages list them as the menus do.
        self.claves = {p: [b.vapor_clave(p, i).decode() for i in range(TAMANO[p])]
                       for p in NOMBRES}
        self.buscables = {p: sorted((k for k in self.claves[p] if self._menu(p, k)),
                                    key=lambda k: self._menu(p, k))
                          for p in NOMBRES}

    def _menu(self, programa, texto):
        t = texto.encode("utf-8")
        return self.b.vapor_buscada(programa, t, len(t))

    def numero(self, arg, que):
        """The float that the programs read from an argument."""
        if isinstance(arg, float):
            texto = repr(arg)
        elif isinstance(arg, str) and arg.strip():
            texto = arg
        else:
            raise Incorrecto(vacio(arg, que, "escriba un número, p. ej. 200,5"))
        t = texto.encode("utf-8")
        x = ctypes.c_float()
        marca = "," if "," in texto else "."
        if self.b.vapor_leer(t, len(t), ord(marca), ctypes.byref(x)) != ESTADO:
            raise Incorrecto(f'{que}: "{texto}" no es un número (escriba un número, '
                             f'p. ej. 200,5 o 200.5)')
        return x.value

    def buscada(self, programa, arg):
        """The menu number of the searched property: a key or a number."""
        if isinstance(arg, float):
            texto = "%d" % arg if arg.is_integer() and abs(arg) < 1e15 else repr(arg)
        elif isinstance(arg, str) and arg.strip():
            texto = arg.strip()
        else:
            raise Incorrecto(vacio(arg, "buscada", self._lista_buscada(programa)))
        m = self._menu(programa, texto)
        if not m:
            raise Incorrecto(f'buscada: propiedad desconocida "{texto}" '
                             f'({self._lista_buscada(programa)})')
        return m

    def _lista_buscada(self, programa):
        b = self.buscables[programa]
        return f"{NOMBRES[programa]}: {', '.join(b)} o de 1 a {len(b)}"

    def resultado(self, programa, arg):
        """The index in the state of the property asked for: a key."""
        claves = self.claves[programa]
        lista = f"{NOMBRES[programa]}: {', '.join(claves[:-1])} o {claves[-1]}"
        if not (isinstance(arg, str) and arg.strip()):
            if isinstance(arg, float):
                raise Incorrecto(f"resultado: el nombre de una propiedad, no un número ({lista})")
            raise Incorrecto(vacio(arg, "resultado", lista))
        i = self.b.vapor_indice(programa, arg.strip().encode("utf-8"))
        if i < 0:
            raise Incorrecto(f'resultado: propiedad desconocida "{arg.strip()}" ({lista})')
        return i

    def _respuesta(self, codigo, textos, i):
        if codigo == ESTADO:
            return float(textos[i * TEXTO_MAX:(i + 1) * TEXTO_MAX].split(b"\0", 1)[0])
        return self.b.vapor_mensaje(codigo).decode("utf-8")

    def vaptab(self, presion, buscada, valor, resultado):
        try:
            p = self.numero(presion, "presion")
            m = self.buscada(VAPTAB, buscada)
            v = self.numero(valor, "valor")
            i = self.resultado(VAPTAB, resultado)
        except Incorrecto as e:
            return str(e)
        estado = (ctypes.c_float * TAMANO[VAPTAB])()
        textos = ctypes.create_string_buffer(TAMANO[VAPTAB] * TEXTO_MAX)
        return self._respuesta(self.b.vapor_vaptab_textos(p, m, v, estado, textos), textos.raw, i)

    def liqvap(self, buscada, valor, resultado):
        try:
            m = self.buscada(LIQVAP, buscada)
            v = self.numero(valor, "valor")
            i = self.resultado(LIQVAP, resultado)
        except Incorrecto as e:
            return str(e)
        estado = (ctypes.c_float * TAMANO[LIQVAP])()
        textos = ctypes.create_string_buffer(TAMANO[LIQVAP] * TEXTO_MAX)
        return self._respuesta(self.b.vapor_liqvap_textos(m, v, estado, textos), textos.raw, i)


def vacio(arg, que, pista):
    """A blank or omitted argument, or a range where one cell goes."""
    if isinstance(arg, tuple):
        return f"{que}: una sola celda, no un rango ({pista})"
    return f"{que}: falta ({pista})"

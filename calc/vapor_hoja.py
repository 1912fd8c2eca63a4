"""VAPTAB and LIQVAP for a spreadsheet cell, over the Python module vapor
(python/vapor/) that the extension carries in its folder vapor/, with its
own copy of the library beside it.

Calc hands every argument over as a text (XVapor.idl): a number as it
shows it in the sheet's language, up to 15 significant digits, so a typed
number as typed ("200,5" in Spanish); a text as it is; an empty cell as
"". The module reads them as vaplote reads a CSV field: a number by the
programs' own reading rule, whole, with a decimal point or comma, so that
a formula and an imported vaplote answer are equal cell for cell; a
property as its key or menu number; "" is a missing argument. The answer
is the module's: the double nearest the program's text. No state gives
the program's own words; a wrong argument, a sentence that says what to
write. Neither raises: a cell shows either.

No UNO here: vapor_calc.py is the component that Calc calls.
"""

import types
import os
import sys

# The extension's root: this file is in its pythonpath/.
RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# A private name: LibreOffice's interpreter is shared with every other
# extension and appends pythonpath/ to sys.path, so an installed python3-vapor
# would win an "import vapor" and load the system's library instead.
NOMBRE = "vapor_de_la_extension"


def cargar_modulo(carpeta=os.path.join(RAIZ, "vapor")):
    """The module in carpeta, its library the one beside it: VAPOR_BIBLIOTECA,
    which the module looks at first, is set aside while it loads."""
    if NOMBRE in sys.modules:
        return sys.modules[NOMBRE]
    modulo = types.ModuleType(NOMBRE)
    inicio = os.path.join(carpeta, "__init__.py")
    # A package of its own name: its submodules are found in carpeta.
    modulo.__file__, modulo.__path__, modulo.__package__ = inicio, [carpeta], NOMBRE
    apartada = os.environ.pop("VAPOR_BIBLIOTECA", None)
    sys.modules[NOMBRE] = modulo
    try:
        with open(inicio, encoding="utf-8") as f:
            exec(compile(f.read(), inicio, "exec"), modulo.__dict__)
    except BaseException:
        del sys.modules[NOMBRE]
        raise
    finally:
        if apartada is not None:
            os.environ["VAPOR_BIBLIOTECA"] = apartada
    return modulo


class Hoja:
    def __init__(self, modulo):
        self.m = modulo
        # The keys of each program's state, in order, from a state of its
        # table (the module gives a state's keys, not a list beside it).
        self.claves = {"vaptab": list(modulo.vaptab("6000", "T", "80")),
                       "liqvap": list(modulo.liqvap("T", "100"))}

    def _resultado(self, programa, x):
        claves = self.claves[programa]
        lista = f"{programa}: {', '.join(claves[:-1])} o {claves[-1]}"
        if x.strip() in claves:
            return x.strip()
        if not x.strip():
            raise ValueError(f"falta el resultado ({lista})")
        if x.strip()[0].isdigit():
            raise ValueError(f"resultado: el nombre de una propiedad, no un número ({lista})")
        raise ValueError(f"resultado: propiedad desconocida {x.strip()!r} ({lista})")

    def _consulta(self, programa, args, resultado):
        try:
            clave = self._resultado(programa, resultado)
            return getattr(self.m, programa)(*args)[clave]
        except ValueError as e:  # SinEstado too: the program's own words
            return str(e)

    def vaptab(self, presion, buscada, valor, resultado):
        return self._consulta("vaptab", (presion, buscada, valor), resultado)

    def liqvap(self, buscada, valor, resultado):
        return self._consulta("liqvap", (buscada, valor), resultado)

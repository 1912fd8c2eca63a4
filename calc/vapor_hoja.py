"""VAPTAB and LIQVAP for a spreadsheet cell, over the Python module vapor
(python/vapor/) that the extension carries in its folder vapor/, with its
own copy of the library beside it.

What a cell hands over (a number, a text, nothing) is given to the module
as vaplote reads a CSV field, so that a formula and an imported vaplote
answer are equal cell for cell:
- a number as its shortest text (repr), which the module reads by the
  programs' own reading rule, as vaplote reads the same number written in
  a file: the double's nearest float would round twice now and then;
- a text as it is: read whole, with a decimal point or comma ("200,5" or
  "200.5", as an import leaves them), or a property's key;
- a menu number, in a cell a double, as the integer it is.
The answer is the module's: the double nearest the program's text. No
state gives the program's own words; a wrong argument, a sentence that
says what to write. Neither raises: a cell shows either.

No UNO here: vapor_calc.py is the component that Calc calls.
"""

import importlib.util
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
    spec = importlib.util.spec_from_file_location(
        NOMBRE, os.path.join(carpeta, "__init__.py"), submodule_search_locations=[carpeta])
    modulo = importlib.util.module_from_spec(spec)
    apartada = os.environ.pop("VAPOR_BIBLIOTECA", None)
    sys.modules[NOMBRE] = modulo
    try:
        spec.loader.exec_module(modulo)
    except BaseException:
        del sys.modules[NOMBRE]
        raise
    finally:
        if apartada is not None:
            os.environ["VAPOR_BIBLIOTECA"] = apartada
    return modulo


def _texto(x):
    """A cell's number as the text the module reads by the programs' rule."""
    return repr(x) if isinstance(x, float) else x


def _menu(x):
    """The searched property: a key, or a menu number (a whole double)."""
    if isinstance(x, float) and x.is_integer() and abs(x) < 1e15:
        return int(x)
    return _texto(x)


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
        if isinstance(x, str) and x.strip() in claves:
            return x.strip()
        if isinstance(x, float):
            raise ValueError(f"resultado: el nombre de una propiedad, no un número ({lista})")
        if isinstance(x, str) and x.strip():
            raise ValueError(f"resultado: propiedad desconocida {x.strip()!r} ({lista})")
        raise ValueError(f"falta el resultado ({lista})")

    def _consulta(self, programa, args, resultado):
        try:
            if any(isinstance(a, tuple) for a in args + (resultado,)):
                raise ValueError("una sola celda en cada argumento, no un rango")
            clave = self._resultado(programa, resultado)
            return getattr(self.m, programa)(*args)[clave]
        except ValueError as e:  # SinEstado too: the program's own words
            return str(e)

    def vaptab(self, presion, buscada, valor, resultado):
        return self._consulta("vaptab", (_texto(presion), _menu(buscada), _texto(valor)),
                              resultado)

    def liqvap(self, buscada, valor, resultado):
        return self._consulta("liqvap", (_menu(buscada), _texto(valor)), resultado)

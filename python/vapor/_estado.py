"""One state, as the program's result block shows it."""

from collections.abc import Mapping

from ._argumentos import CLAVES, UNIDADES
from ._biblioteca import LIQVAP, VAPTAB


class SinEstado(ValueError):
    """The program's answer when there is no state: its own words
    ("PRESION FUERA DE RANGO", "EL VALOR NO ESTA AL MENOS EN UNA TABLA",
    "¡VALOR FUERA DE RANGO!"), and the library's status code in codigo."""

    def __init__(self, mensaje, codigo):
        super().__init__(mensaje)
        self.codigo = codigo


class Estado(Mapping):
    """A state: each property by its key, e["h"] or e.h, as the double
    nearest the program's text (what a spreadsheet reads from vaplote's
    CSV); e.texto("h") that text; e.float32("h") the single-precision value
    the program holds, as a Python float. Iterates over the keys in the
    order of the result block; dict(e) gives them all."""

    __slots__ = ("programa", "_textos", "_simples")

    def __init__(self, programa, simples, textos):
        self.programa = "vaptab" if programa == VAPTAB else "liqvap"
        claves = CLAVES[programa]
        self._simples = dict(zip(claves, simples))
        self._textos = dict(zip(claves, textos))

    def __getitem__(self, clave):
        return float(self._textos[clave])

    def __getattr__(self, clave):
        if clave.startswith("_"):
            raise AttributeError(clave)
        try:
            return float(self._textos[clave])
        except KeyError:
            raise AttributeError(f"el estado de {self.programa} no tiene {clave!r} "
                                 f"(tiene {', '.join(self._textos)})") from None

    def __iter__(self):
        return iter(self._textos)

    def __len__(self):
        return len(self._textos)

    def texto(self, clave):
        """The program's text of the property: "2879.072266"."""
        return self._textos[clave]

    def float32(self, clave):
        """The program's single-precision value, exactly, as a Python float."""
        return self._simples[clave]

    def unidad(self, clave):
        """The unit as the program writes it: "kJ/kg", "cm^3/g", "°C"."""
        p = VAPTAB if self.programa == "vaptab" else LIQVAP
        return UNIDADES[p][CLAVES[p].index(clave)]

    def __repr__(self):
        campos = ", ".join(f"{c}={t}" for c, t in self._textos.items())
        return f"vapor.Estado({self.programa}: {campos})"

"""The Calc add-in: VAPTAB and LIQVAP (org.vapor.calc.XVapor) as UNO sees
them. The cells' arguments are read by vapor_hoja (the extension's
pythonpath/), the lookups made by the Python module vapor in the
extension's vapor/, over the library beside it."""

import unohelper
from org.vapor.calc import XVapor

import vapor_hoja

IMPLEMENTACION = "org.vapor.calc.Vapor"


class Vapor(unohelper.Base, XVapor):
    def __init__(self, ctx):
        self.ctx = ctx
        self.hoja = None
        self.fallo = None

    def _cargar(self):
        # Loaded on the first call, not when Calc lists the add-ins; a
        # library that cannot load (another platform's) is said in the cell.
        if self.hoja is None and self.fallo is None:
            try:
                self.hoja = vapor_hoja.Hoja(vapor_hoja.cargar_modulo())
            except Exception as e:
                self.fallo = f"vapor: no se pudo cargar el módulo o su biblioteca: {e}"
        return self.hoja

    def vaptab(self, presion, buscada, valor, resultado):
        h = self._cargar()
        return h.vaptab(presion, buscada, valor, resultado) if h else self.fallo

    def liqvap(self, buscada, valor, resultado):
        h = self._cargar()
        return h.liqvap(buscada, valor, resultado) if h else self.fallo


g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(Vapor, IMPLEMENTACION, ("com.sun.star.sheet.AddIn",))

"""The Calc add-in: VAPTAB and LIQVAP (org.vapor.calc.XVapor) as UNO sees
them; the reading of the arguments and the lookups are vapor_hoja's, in
the extension's pythonpath/, over the library it carries in lib/."""

import unohelper
from org.vapor.calc import XVapor

import vapor_hoja

IMPLEMENTACION = "org.vapor.calc.Vapor"


class Vapor(unohelper.Base, XVapor):
    def __init__(self, ctx):
        self.ctx = ctx
        self.vapor = None
        self.fallo = None

    def _cargar(self):
        # Loaded on the first call, not when Calc lists the add-ins, and a
        # library that cannot load (another platform's) is said in the cell.
        if self.vapor is None and self.fallo is None:
            ruta = vapor_hoja.ruta_biblioteca()
            try:
                self.vapor = vapor_hoja.Vapor(ruta)
            except OSError as e:
                self.fallo = f"no se pudo cargar {ruta}: {e}"
        return self.vapor

    def vaptab(self, presion, buscada, valor, resultado):
        v = self._cargar()
        return v.vaptab(presion, buscada, valor, resultado) if v else self.fallo

    def liqvap(self, buscada, valor, resultado):
        v = self._cargar()
        return v.liqvap(buscada, valor, resultado) if v else self.fallo


g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(Vapor, IMPLEMENTACION, ("com.sun.star.sheet.AddIn",))

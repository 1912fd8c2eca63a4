#!/usr/bin/python3
"""What a .oxt holds, as LibreOffice will read it.

    tests/oxt_contenido.py OXT PLATAFORMA

The exact list of members (the Python module's sources as in python/vapor/);
the manifest naming the type library, the Python component and the
wizard's texts, each present; the platform token LibreOffice checks; the
library beside the module under the name it loads, of that platform's
machine; every function and parameter of the type
library described in the wizard in Spanish and in English (a parameter
renamed in the IDL but not in CalcAddIns.xcu loses its description); the
Python sources compiling. Prints the listing.
"""

import os
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(RAIZ, "calc"))
import oxt as construir  # noqa: E402

OOR = "{http://openoffice.org/2001/registry}"
XML = "{http://www.w3.org/XML/1998/namespace}"
MANIFIESTO = "{http://openoffice.org/2001/manifest}"
DESCRIPCION = "{http://openoffice.org/extensions/description/2006}"


def parametros_idl():
    """{function: [parameter...]} of XVapor.idl, in order."""
    with open(os.path.join(RAIZ, "calc", "XVapor.idl")) as f:
        idl = re.sub(r"//.*", "", f.read())
    return {m.group(1): re.findall(r"\[in\]\s+\w+\s+(\w+)", m.group(2))
            for m in re.finditer(r"any\s+(\w+)\s*\(([^)]*)\)", idl)}


def textos(nodo, prop):
    return {v.get(XML + "lang"): (v.text or "").strip()
            for p in nodo.findall(f"prop[@{OOR}name='{prop}']") for v in p.findall("value")}


def main():
    ruta, plataforma = sys.argv[1], sys.argv[2]
    token, nombre_lib, formato, numero = construir.PLATAFORMAS[plataforma]
    fallos = []
    z = zipfile.ZipFile(ruta)
    for i in z.infolist():
        print(f"{i.file_size:>9}  {i.filename}")
    esperados = {"META-INF/manifest.xml", "description.xml", "descripcion/es.txt",
                 "descripcion/en.txt", "CalcAddIns.xcu", "vapor.rdb", "vapor_calc.py",
                 "pythonpath/vapor_hoja.py", "vapor/" + nombre_lib}
    esperados |= {n for n, _ in construir.modulo(construir.MODULO)}
    nombres = set(z.namelist())
    if nombres != esperados:
        fallos.append(f"members: missing {sorted(esperados - nombres)}, "
                      f"extra {sorted(nombres - esperados)}")
    if "META-INF/manifest.xml" in nombres:
        m = ET.fromstring(z.read("META-INF/manifest.xml"))
        entradas = {e.get(MANIFIESTO + "full-path"): e.get(MANIFIESTO + "media-type")
                    for e in m.iter(MANIFIESTO + "file-entry")}
        for miembro, tipo in [("vapor.rdb", "uno-typelibrary;type=RDB"),
                              ("vapor_calc.py", "uno-component;type=Python"),
                              ("CalcAddIns.xcu", "configuration-data")]:
            if entradas.get(miembro) != "application/vnd.sun.star." + tipo:
                fallos.append(f"manifest: {miembro} is {entradas.get(miembro)!r}")
        for miembro in entradas:
            if miembro not in nombres:
                fallos.append(f"manifest names {miembro}, not in the .oxt")
    if "description.xml" in nombres:
        d = ET.fromstring(z.read("description.xml"))
        plataformas = [p.get("value") for p in d.iter(DESCRIPCION + "platform")]
        if plataformas != [token]:
            fallos.append(f"description.xml: platform {plataformas}, not [{token!r}]")
        idiomas = {n.get("lang") for n in d.iter(DESCRIPCION + "name")}
        if idiomas != {"es", "en"}:
            fallos.append(f"description.xml: display names in {sorted(idiomas)}")
    if "vapor/" + nombre_lib in nombres:
        visto = construir.maquina(z.read("vapor/" + nombre_lib))
        if visto != (formato, numero):
            fallos.append(f"vapor/{nombre_lib}: {visto}, not {plataforma}'s "
                          f"({formato}, {numero})")
    if "CalcAddIns.xcu" in nombres:
        x = ET.fromstring(z.read("CalcAddIns.xcu"))
        funciones = x.find(f".//node[@{OOR}name='org.vapor.calc.Vapor']"
                           f"/node[@{OOR}name='AddInFunctions']")
        if funciones is None:
            fallos.append("CalcAddIns.xcu: no AddInFunctions for org.vapor.calc.Vapor")
        else:
            for funcion, params in parametros_idl().items():
                f = funciones.find(f"node[@{OOR}name='{funcion}']")
                if f is None:
                    fallos.append(f"CalcAddIns.xcu: no {funcion}")
                    continue
                if textos(f, "DisplayName") != {"es": funcion.upper(), "en": funcion.upper()}:
                    fallos.append(f"{funcion}: names {textos(f, 'DisplayName')}")
                nodos = [(funcion, f)] + [(f"{funcion}({p})", f.find(
                    f"node[@{OOR}name='Parameters']/node[@{OOR}name='{p}']")) for p in params]
                for que, n in nodos:
                    if n is None:
                        fallos.append(f"CalcAddIns.xcu: {que} not described")
                        continue
                    for prop in ("DisplayName", "Description"):
                        t = textos(n, prop)
                        if set(t) != {"es", "en"} or not all(t.values()):
                            fallos.append(f"{que}: {prop} in {t}")
    for miembro in sorted(nombres):
        if miembro.endswith(".py"):
            try:
                compile(z.read(miembro), miembro, "exec")
            except SyntaxError as e:
                fallos.append(f"{miembro}: {e}")
    for f in fallos:
        print("FAILED:", f)
    print(f"oxt_contenido {os.path.basename(ruta)}: {len(fallos)} faults")
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())

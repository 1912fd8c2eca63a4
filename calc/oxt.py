#!/usr/bin/python3
"""Builds the LibreOffice extension for one platform's library.

    calc/oxt.py --plataforma linux-x86_64 --biblioteca build/obj/vapor/libvapor.so.1 \\
        --salida DIR [--version 1.3] [--unoidl-write PATH] [--tipos types.rdb]

writes DIR/vapor-VERSION-PLATAFORMA.oxt: the same Python add-in for every
platform, the Python module (python/vapor/) in the folder vapor/, and
beside it that platform's copy of the native library, under the name the
module loads (libvapor.so.1, vapor.dll). The library must be one
for that platform (its ELF or PE machine is checked), so that a release
cannot pack one platform's library under another's name. The type library
(vapor.rdb) is made from XVapor.idl by the LibreOffice SDK's unoidl-write.
The zip is the same bytes for the same inputs: fixed dates and modes, a
fixed order.
"""

import argparse
import io
import os
import re
import struct
import subprocess
import sys
import tempfile
import zipfile

AQUI = os.path.dirname(os.path.abspath(__file__))
MODULO = os.path.join(os.path.dirname(AQUI), "python", "vapor")
SDK = "/usr/lib/libreoffice/sdk/bin/unoidl-write"
TIPOS = "/usr/lib/libreoffice/program/types.rdb"

# platform: (LibreOffice's platform token, the library's name in vapor/,
# its format and machine: ELF e_machine or PE Machine)
PLATAFORMAS = {
    "linux-x86_64": ("linux_x86_64", "libvapor.so.1", "elf", 62),
    "linux-aarch64": ("linux_aarch64", "libvapor.so.1", "elf", 183),
    "windows-x86_64": ("windows_x86_64", "vapor.dll", "pe", 0x8664),
}
FECHA = (1980, 1, 1, 0, 0, 0)


def maquina(datos):
    """("elf" | "pe", machine) of a shared library's bytes, or None."""
    if datos[:4] == b"\x7fELF" and len(datos) > 20:
        orden = "<" if datos[5] == 1 else ">"
        return "elf", struct.unpack(orden + "H", datos[18:20])[0]
    if datos[:2] == b"MZ" and len(datos) > 0x40:
        pe = struct.unpack("<I", datos[0x3C:0x40])[0]
        if datos[pe:pe + 4] == b"PE\0\0":
            return "pe", struct.unpack("<H", datos[pe + 4:pe + 6])[0]
    return None


def version_de_cabecera():
    with open(os.path.join(os.path.dirname(AQUI), "vapor", "vapor.h")) as f:
        h = f.read()
    mayor = re.search(r"define VAPOR_VERSION_MAYOR (\d+)", h).group(1)
    menor = re.search(r"define VAPOR_VERSION_MENOR (\d+)", h).group(1)
    return f"{mayor}.{menor}"


def descripcion(token, version):
    # The extension manager's version is dotted numbers: a build's
    # "1.3~git20270105.abc1234" is 1.3 there, its file name says the rest.
    numerica = re.match(r"[0-9.]*[0-9]", version).group(0)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<description xmlns="http://openoffice.org/extensions/description/2006"
    xmlns:xlink="http://www.w3.org/1999/xlink">
 <identifier value="org.vapor.calc"/>
 <version value="{numerica}"/>
 <platform value="{token}"/>
 <dependencies>
  <OpenOffice.org-minimal-version xmlns:d="http://openoffice.org/extensions/description/2006"
      d:name="OpenOffice.org 3.4" value="3.4"/>
 </dependencies>
 <display-name>
  <name lang="es">vapor: VAPTAB y LIQVAP</name>
  <name lang="en">vapor: VAPTAB and LIQVAP</name>
 </display-name>
 <extension-description>
  <src lang="es" xlink:href="descripcion/es.txt"/>
  <src lang="en" xlink:href="descripcion/en.txt"/>
 </extension-description>
</description>
"""


MANIFIESTO = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="http://openoffice.org/2001/manifest">
 <manifest:file-entry manifest:full-path="vapor.rdb"
     manifest:media-type="application/vnd.sun.star.uno-typelibrary;type=RDB"/>
 <manifest:file-entry manifest:full-path="vapor_calc.py"
     manifest:media-type="application/vnd.sun.star.uno-component;type=Python"/>
 <manifest:file-entry manifest:full-path="CalcAddIns.xcu"
     manifest:media-type="application/vnd.sun.star.configuration-data"/>
</manifest:manifest>
"""


def tipos_rdb(unoidl_write, tipos):
    with tempfile.TemporaryDirectory() as d:
        salida = os.path.join(d, "vapor.rdb")
        subprocess.run([unoidl_write, tipos, os.path.join(AQUI, "XVapor.idl"), salida],
                       check=True, stdin=subprocess.DEVNULL)
        with open(salida, "rb") as f:
            return f.read()


def leer(nombre, carpeta=AQUI):
    with open(os.path.join(carpeta, nombre), "rb") as f:
        return f.read()


def modulo(carpeta):
    """The Python module's sources: those of the source tree, not the files
    that a build or an install adds (_ruta.py, _instalacion.py name a
    library elsewhere) nor compiled ones."""
    fuentes = sorted(n for n in os.listdir(carpeta)
                     if n.endswith(".py") and n not in ("_ruta.py", "_instalacion.py"))
    return [("vapor/" + n, leer(n, carpeta)) for n in fuentes]


def main():
    a = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    a.add_argument("--plataforma", required=True, choices=sorted(PLATAFORMAS))
    a.add_argument("--biblioteca", required=True)
    a.add_argument("--salida", required=True, help="the folder the .oxt goes to")
    a.add_argument("--version", default=None)
    a.add_argument("--unoidl-write", default=SDK)
    a.add_argument("--tipos", default=TIPOS)
    a.add_argument("--modulo", default=MODULO, help="the Python module's folder")
    o = a.parse_args()
    token, nombre_lib, formato, numero = PLATAFORMAS[o.plataforma]
    version = o.version or version_de_cabecera()
    with open(o.biblioteca, "rb") as f:
        biblioteca = f.read()
    if maquina(biblioteca) != (formato, numero):
        sys.exit(f"oxt.py: {o.biblioteca} is no {o.plataforma} library "
                 f"({maquina(biblioteca)}, wanted {(formato, numero)})")
    miembros = [
        ("META-INF/manifest.xml", MANIFIESTO.encode()),
        ("description.xml", descripcion(token, version).encode()),
        ("descripcion/es.txt", leer("descripcion/es.txt")),
        ("descripcion/en.txt", leer("descripcion/en.txt")),
        ("CalcAddIns.xcu", leer("CalcAddIns.xcu")),
        ("vapor.rdb", tipos_rdb(o.unoidl_write, o.tipos)),
        ("vapor_calc.py", leer("vapor_calc.py")),
        ("pythonpath/vapor_hoja.py", leer("vapor_hoja.py")),
    ] + modulo(o.modulo) + [
        ("vapor/" + nombre_lib, biblioteca),
    ]
    zbytes = io.BytesIO()
    with zipfile.ZipFile(zbytes, "w", zipfile.ZIP_DEFLATED) as z:
        for nombre, datos in miembros:
            info = zipfile.ZipInfo(nombre, FECHA)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = (0o755 if nombre.endswith(nombre_lib) else 0o644) << 16
            info.create_system = 3
            z.writestr(info, datos)
    os.makedirs(o.salida, exist_ok=True)
    destino = os.path.join(o.salida, f"vapor-{version}-{o.plataforma}.oxt")
    with open(destino + ".tmp", "wb") as f:
        f.write(zbytes.getvalue())
    os.replace(destino + ".tmp", destino)
    print(destino)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The core as a library links it keeps no process-wide writable state and
runs nothing when loaded: in the objects of the extended type, the number
rules and both programs' lookups and tables, no object in .data or .bss
(thread-local ones are the thread's; .data.rel.ro is read-only once
loaded) but the kept slopes, whose slots are atomic, and no .init_array
or .ctors section (a dynamic initializer).

usage: sin_estado.py OBJDUMP ARCHIVE... (each archive's members are all
checked but those of the programs' dialogue and console, which no library
links)."""
import re
import subprocess
import sys

# The objects that only the programs link: the dialogue, the console and
# its streams.
SOLO_PROGRAMAS = re.compile(
    r"^(ciclo|consola|consola_sistema|sistema_\w+|dialogo|programa|salida|aviso)\.cpp\.o$")
# Writable data allowed: the kept slopes' slots (common/pendientes.h).
PERMITIDOS = re.compile(r"casillas")
ESCRIBIBLE = re.compile(r"^\.(data|bss)(\.|$)")


def main():
    objdump, archivos = sys.argv[1], sys.argv[2:]
    malos = []
    vistos = 0
    for archivo in archivos:
        miembro = None
        tabla = subprocess.run([objdump, "-t", "-h", archivo], check=True,
                               capture_output=True, text=True).stdout
        for linea in tabla.splitlines():
            m = re.match(r"^(\S+\.o):\s+file format", linea)
            if m:
                miembro = m.group(1)
                if not SOLO_PROGRAMAS.match(miembro):
                    vistos += 1
                continue
            if miembro is None or SOLO_PROGRAMAS.match(miembro):
                continue
            campos = linea.split()
            # A section header: "Idx Name Size VMA LMA Off Algn".
            if len(campos) >= 7 and campos[0].isdigit():
                if campos[1] in (".init_array", ".ctors") or campos[1].startswith(".init_array."):
                    malos.append(f"{archivo}:{miembro}: {campos[1]}, a dynamic initializer")
                continue
            # A symbol: "value flags... section size name"; objects only.
            m = re.match(r"^[0-9a-f]+ (.{7}) (\S+)\s+[0-9a-f]+ (.+)$", linea)
            if not m or "O" not in m.group(1):
                continue
            seccion, nombre = m.group(2), m.group(3)
            if (ESCRIBIBLE.match(seccion) and not seccion.startswith(".data.rel.ro")
                    or seccion == "*COM*") and not PERMITIDOS.search(nombre):
                malos.append(f"{archivo}:{miembro}: {nombre} in {seccion}, writable and shared")
    for m in malos:
        print(m)
    if vistos < 6:
        print(f"only {vistos} objects checked: the archives are not the core's")
        return 1
    print(f"{vistos} objects, {len(malos)} with process-wide state")
    return 1 if malos else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""vaplote's output through a real spreadsheet: LibreOffice Calc, headless.

    tests/hoja_vaplote.py VAPLOTE

Both routes that the manual gives into a spreadsheet set to Spanish: the
semicolon dialect imported as Spanish (field separator ';', language 3082),
and the comma dialect imported with the language set to English (1033);
and the naive route it warns of, which must get numbers wrong.
Each converts to ODS the whole of `--tabla vaptab`, `--tabla liqvap`, and
the answers to random rows of both programs; every cell is read back
(python3-odf). Each number that vaplote wrote must come back as a number
cell, equal to the double nearest to vaplote's text; each other cell as
its text. LibreOffice runs with a HOME and a user profile of its own, so
that it works as root, with no standard input and beside another office.
"""

import csv
import io
import os
import re
import subprocess
import sys
import tempfile

from odf import opendocument
from odf.namespaces import OFFICENS, TABLENS
from odf.table import Table, TableCell, TableRow

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The texts of the programs' number output rule, in either decimal mark.
NUMERO = re.compile(r"^-?[0-9]+([.,][0-9]+)?(e[+-][0-9]+)?$")

RUTAS = {
    # route: vaplote's dialect, its separator, LibreOffice's CSV filter
    # options (field separator, text delimiter ", UTF-8 (76), from line 1,
    # no column formats, language).
    "punto-y-coma": ("punto-y-coma", ";", "CSV:59,34,76,1,,3082"),
    "coma": ("coma", ",", "CSV:44,34,76,1,,1033"),
    # The naive import that the manual warns of: the comma dialect read as
    # Spanish. It must go wrong (0.061 as 61), or this check could not see
    # a number that does.
    "ingenua": ("coma", ",", "CSV:44,34,76,1,,3082"),
}


def celdas(ods):
    """The sheet's rows as lists of (value type, value, text)."""
    doc = opendocument.load(ods)
    filas = []
    for fila in doc.spreadsheet.getElementsByType(Table)[0].getElementsByType(TableRow):
        veces = int(fila.getAttrNS(TABLENS, "number-rows-repeated") or 1)
        valores = []
        for celda in fila.getElementsByType(TableCell):
            n = int(celda.getAttrNS(TABLENS, "number-columns-repeated") or 1)
            tipo = celda.getAttrNS(OFFICENS, "value-type")
            valor = celda.getAttrNS(OFFICENS, "value")
            texto = "".join(str(t) for t in celda.childNodes)
            valores += [(tipo, valor, texto)] * n
        while valores and valores[-1][0] is None:
            valores.pop()
        if valores:  # the sheet's empty rows below the data are no rows
            filas += [valores] * veces
    return filas


def convertir(csv_bytes, nombre, filtro, dir_):
    ruta = os.path.join(dir_, nombre + ".csv")
    with open(ruta, "wb") as f:
        f.write(csv_bytes)
    perfil = "file://" + os.path.join(dir_, "perfil")
    r = subprocess.run(["soffice", "-env:UserInstallation=" + perfil, "--headless",
                        "--norestore", "--infilter=" + filtro, "--convert-to", "ods",
                        "--outdir", dir_, ruta],
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=240,
                       env=dict(os.environ, HOME=dir_))
    ods = os.path.join(dir_, nombre + ".ods")
    if not os.path.exists(ods):
        sys.exit(f"soffice did not convert {nombre}: {r.stdout.decode()} {r.stderr.decode()}")
    return ods


def comprobar(nombre, salida, sep, filtro, dir_, numeros_en):
    """Cells of one output; numeros_en(i, j) says which columns hold the
    program's numbers. Returns (numbers, numeric and equal, faults)."""
    texto = salida.decode("utf-8")
    esperadas = list(csv.reader(io.StringIO(texto.lstrip("\ufeff"), newline=""),
                                delimiter=sep))
    leidas = celdas(convertir(salida, nombre, filtro, dir_))
    numeros = bien = 0
    fallos = []
    if len(leidas) != len(esperadas):
        fallos.append(f"{nombre}: {len(leidas)} rows read back for {len(esperadas)}")
    for i, (esperada, leida) in enumerate(zip(esperadas, leidas)):
        leida = leida + [(None, None, "")] * (len(esperada) - len(leida))
        for j, t in enumerate(esperada):
            tipo, valor, visto = leida[j]
            if numeros_en(i, j) and NUMERO.match(t):
                numeros += 1
                esperado = float(t.replace(",", "."))
                if tipo == "float" and float(valor) == esperado:
                    bien += 1
                else:
                    fallos.append(f"{nombre} row {i + 1} column {j + 1}: {t!r} came back "
                                  f"as {tipo} {valor!r} ({visto!r})")
            elif t and tipo != "float" and visto.split() != t.split():
                fallos.append(f"{nombre} row {i + 1} column {j + 1}: text {t!r} came back "
                              f"as {visto!r}")
    return numeros, bien, fallos


def main():
    vaplote = sys.argv[1]
    filas = subprocess.run([sys.executable, os.path.join(RAIZ, "tests", "diferencial_vaplote.py"),
                            "--csv", "400", "7"], capture_output=True, check=True).stdout
    total = iguales = mal_ingenua = 0
    fallos = []
    with tempfile.TemporaryDirectory() as dir_:
        for ruta, (dialecto, sep, filtro) in RUTAS.items():
            forzar = ["--separador", dialecto]
            salidas = {
                "tabla_vaptab": subprocess.run([vaplote, *forzar, "--tabla", "vaptab"],
                                               capture_output=True, check=True).stdout,
                "tabla_liqvap": subprocess.run([vaplote, *forzar, "--tabla", "liqvap"],
                                               capture_output=True, check=True).stdout,
                # The answers: their state columns are the program's numbers.
                "respuestas": subprocess.run([vaplote], input=filas,
                                             capture_output=True).stdout,
            }
            if dialecto == "punto-y-coma":
                # The same rows answered in the semicolon dialect: from a
                # file of that dialect, as a Spanish user has them.
                pyc = subprocess.run([sys.executable,
                                      os.path.join(RAIZ, "tests", "diferencial_vaplote.py"),
                                      "--csv", "400", "7", dialecto],
                                     capture_output=True, check=True).stdout
                salidas["respuestas"] = subprocess.run([vaplote], input=pyc,
                                                       capture_output=True).stdout
            for nombre, salida in salidas.items():
                if nombre == "respuestas":
                    def numeros_en(i, j):
                        return i > 0 and 4 <= j < 19
                else:
                    def numeros_en(i, j):
                        return i > 0
                n, b, f = comprobar(f"{ruta}_{nombre}", salida, sep, filtro, dir_,
                                    numeros_en)
                print(f"{ruta} {nombre}: {b} of {n} numbers numeric and equal")
                if ruta == "ingenua":
                    mal_ingenua += n - b
                    continue
                total += n
                iguales += b
                fallos += f
    for f in fallos[:20]:
        print(f)
    print(f"LibreOffice Calc: {iguales} of {total} numbers numeric and equal, "
          f"{len(fallos)} faults; the naive import got {mal_ingenua} numbers wrong")
    if mal_ingenua == 0:
        print("the naive import read every number right: this check cannot see a wrong one")
        return 1
    return 1 if fallos or total == 0 else 0


if __name__ == "__main__":
    sys.exit(main())

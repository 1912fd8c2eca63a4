#!/usr/bin/python3
"""vaplote's output through a real spreadsheet: LibreOffice Calc, headless.

    tests/hoja_vaplote.py VAPLOTE

Both routes that the manual gives into a spreadsheet set to Spanish: the
semicolon dialect imported as Spanish (field separator ';', language 3082),
the same with comma, semicolon and tab all ticked (the import dialog's
default), and the comma dialect imported with the language set to English
(1033); and the naive route it warns of, which must get numbers wrong.
And the way back: rows typed into LibreOffice set to Spanish (an es-ES
profile) and saved as its default CSV (commas, decimal commas in quotes),
in Windows-1252 and in UTF-8, read by vaplote, whose answers must be those
to the same rows written by a script, text for text.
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
import random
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
    # The import dialog as it opens: comma, semicolon and tab together.
    "punto-y-coma_todos": ("punto-y-coma", ";", "CSV:44/59/9,34,76,1,,3082"),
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


# A user profile whose locale is Spanish (Spain): its cells' numbers are
# shown, and so saved as CSV, with decimal commas.
PERFIL_ES = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry"
 xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse">
<value>es-ES</value></prop></item>
</oor:items>
"""


def convertir(csv_bytes, nombre, filtro, dir_, destino="ods", perfil="perfil"):
    ruta = os.path.join(dir_, nombre + ".csv")
    with open(ruta, "wb") as f:
        f.write(csv_bytes)
    if perfil == "perfil_es" and not os.path.exists(os.path.join(dir_, perfil, "user")):
        os.makedirs(os.path.join(dir_, perfil, "user"))
        with open(os.path.join(dir_, perfil, "user", "registrymodifications.xcu"), "w") as f:
            f.write(PERFIL_ES)
    salida = os.path.join(dir_, "convertidos")
    r = subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(dir_, perfil),
                        "--headless", "--norestore", "--infilter=" + filtro, "--convert-to",
                        destino, "--outdir", salida, ruta],
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=240,
                       env=dict(os.environ, HOME=dir_))
    hecho = os.path.join(salida, nombre + "." + destino.split(":")[0])
    if not os.path.exists(hecho):
        sys.exit(f"soffice did not convert {nombre}: {r.stdout.decode()} {r.stderr.decode()}")
    return hecho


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


def filas_tecleadas(n, semilla):
    """Rows as a user types them into a sheet: a program, a pressure from
    the table's blocks or between them, a property, a value of five
    significant digits (no exponent, which the sheet would show rounded),
    a note with letters of Windows-1252."""
    sys.path.insert(0, os.path.join(RAIZ, "tests", "apoyo"))
    from sesion_larga import tabla_vaptab  # noqa: E402
    etiq, _ = tabla_vaptab()
    rng = random.Random(semilla)
    notas = ["Muñoz Peña", "Ibáñez, Begoña", "Zoë \"la rápida\"", "café 5 €", "Ñu", "x"]
    filas = []
    for _ in range(n):
        if rng.random() < 0.5:
            p = float(rng.choice(etiq)) if rng.random() < 0.5 else rng.uniform(6000, 3.2e7)
            prop, valor = rng.choice([("T", rng.uniform(40, 1000)), ("h", rng.uniform(2500, 4600)),
                                      ("s", rng.uniform(6, 10))])
            filas.append(["vaptab", "%d" % p, prop, "%.5g" % valor, rng.choice(notas)])
        else:
            prop, valor = rng.choice([("T", rng.uniform(0.01, 374)), ("hfg", rng.uniform(1, 2500)),
                                      ("vg", rng.uniform(3.2, 200000))])
            texto = "%.5g" % valor if valor < 1e5 else "%d" % valor
            filas.append(["liqvap", "", prop, texto, rng.choice(notas)])
    return [["programa", "presion", "propiedad", "valor", "nota"]] + filas


def como_csv(filas, sep, coma):
    texto = io.StringIO()
    w = csv.writer(texto, delimiter=sep, lineterminator="\n")
    for f in filas:
        w.writerow([c.replace(".", ",") if coma and i in (1, 3) else c for i, c in enumerate(f)])
    return texto.getvalue().encode()


def de_vuelta(vaplote, dir_):
    """LibreOffice's own CSV read by vaplote: (numbers, equal, faults)."""
    filas = filas_tecleadas(300, 11)
    directas = subprocess.run([vaplote], input=como_csv(filas, ",", False), capture_output=True)
    esperadas = list(csv.reader(io.StringIO(directas.stdout.decode(), newline="")))
    numeros = bien = 0
    fallos = []
    # The sheet typed as Spanish, saved with LibreOffice's default options:
    # comma, quote, the code page, from line 1, cells as shown.
    for nombre, juego, nota in (("de_vuelta_1252", "1", True), ("de_vuelta_utf8", "76", False)):
        antes_n, antes_b = numeros, bien
        exportado = convertir(como_csv(filas, ";", True), nombre, "CSV:59,34,76,1,,3082", dir_,
                              "csv:Text - txt - csv (StarCalc):44,34," + juego +
                              ",1,,3082,false,true,true", "perfil_es")
        with open(exportado, "rb") as f:
            datos = f.read()
        if b'"200,5"' not in datos and not re.search(rb',"[0-9]+,[0-9]+"', datos):
            fallos.append(f"{nombre}: LibreOffice wrote no quoted decimal comma: {datos[:200]!r}")
        r = subprocess.run([vaplote, exportado], capture_output=True)
        leidas = list(csv.reader(io.StringIO(r.stdout.decode(), newline="")))
        avisos = r.stderr.decode().splitlines()
        if nota != any("Windows-1252" in a for a in avisos) or len(avisos) != int(nota):
            fallos.append(f"{nombre}: standard error {avisos[:3]}")
        if len(leidas) != len(esperadas):
            fallos.append(f"{nombre}: {len(leidas)} rows for {len(esperadas)}")
        for i, (e, l) in enumerate(zip(esperadas[1:], leidas[1:])):
            for j in range(4, 19):
                if e[j]:
                    numeros += 1
                    if l[j] == e[j]:
                        bien += 1
                    else:
                        fallos.append(f"{nombre} row {i + 2} column {j + 1}: {l[j]!r} for {e[j]!r}")
            if l[19:] != e[19:]:
                fallos.append(f"{nombre} row {i + 2}: {l[19:]} for {e[19:]}")
        print(f"{nombre}: {bien - antes_b} of {numeros - antes_n} numbers equal to the "
              "answers to the same rows from a script")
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
        n, b, f = de_vuelta(vaplote, dir_)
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

#!/usr/bin/python3
"""=VAPTAB(...) and =LIQVAP(...) in LibreOffice Calc, as a user writes them.

    tests/hoja_calc.py OXT VAPLOTE [FILAS [SEMILLA]]   (1200 rows, seed 30)

Run as a user, not root (.ci/calc.sh). For each interface, Spanish
(language and locale es-ES) and English (en-US): a fresh profile, the
extension installed by `unopkg add`, soffice headless on a UNO socket. In
a new sheet every random row of both programs becomes a formula typed in
the cell's FormulaLocal (Spanish: =VAPTAB(20000;"T";200,5;"h")), its
arguments now literals, now numbers stored as text, now references to
cells typed as a user types them. After a recalculation every cell must
be what vaplote answered for the same row, as LibreOffice reads vaplote's
CSV: the same double, or the same words where there is no state. Wrong
arguments must give a sentence saying what to write; after all those
lookups an overflowing cell must still be an error, and soffice still
answering. The sheet is saved with its formulas and opened on another
fresh profile with the extension, in the other language: the same values
after recalculating.
"""

import csv
import io
import os
import random
import socket
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue

VAPLOTE_COLUMNA = {k: 4 + i for i, k in enumerate(
    "T P v u h s vf vg uf ug hf hfg hg sf sg".split())}
MENSAJE = 19
ESTADO = {"vaptab": "T P v u h s".split(),
          "liqvap": "T P vf vg uf ug hf hfg hg sf sg".split()}
BUSCADA = {"vaptab": "T v u h s".split(), "liqvap": ESTADO["liqvap"]}
IDIOMAS = {"es": ("es-ES", ";", ","), "en": ("en-US", ",", ".")}
# com.sun.star.sheet.FormulaResult
VALOR, TEXTO, ERROR = 1, 2, 4


def propiedades(v):
    p = PropertyValue()
    p.Name, p.Value = v
    return p


def tabla(vaplote, programa):
    """The built-in table's columns, by key: the values to search by."""
    filas = list(csv.reader(io.StringIO(subprocess.run(
        [vaplote, "--tabla", programa], capture_output=True, check=True, text=True).stdout)))
    claves = [c.split()[0] for c in filas[0]]
    return {k: [float(f[j]) for f in filas[1:]] for j, k in enumerate(claves)}


def numero(rng, bajo, alto):
    """A number's text with a point: inside the range mostly, outside now and then."""
    ancho = alto - bajo or 1.0
    r = rng.random()
    if r < 0.7:
        x = rng.uniform(bajo, alto)
    elif r < 0.95:
        x = rng.choice([bajo - rng.uniform(0, 0.2) * ancho, alto + rng.uniform(0, 0.2) * ancho])
    else:
        return rng.choice(["0", "-1", "1E+40", "1E-50", "123456789"])
    return "%.*f" % (rng.randint(0, 6), x)


# Numbers whose double lies on a point halfway between two floats, though
# their text lies just below it: the programs' reading rule gives the float
# below (8.000004768...), the double rounded to a float the one above
# (8.000005722...). A formula must read them as vaplote reads the text, not
# through the cell's double; the searched column is written as typed, so
# the difference shows in T.
FIJAS = [("liqvap", "", "T", "8.00000524520874", "T"),
         ("liqvap", "", "1", "8.00000810623169", "T")]


def filas(rng, n, tablas):
    """(programa, presion, buscada, valor, resultado) as texts with a point;
    buscada a key or its menu number."""
    presiones = sorted(set(tablas["vaptab"]["P"]))
    out = []
    for j in range(n):
        programa = "vaptab" if j % 2 == 0 else "liqvap"
        t = tablas[programa]
        presion = ""
        claves = BUSCADA[programa]
        m = rng.randrange(len(claves))
        columna = t[claves[m]]
        if programa == "vaptab":
            if rng.random() < 0.6:
                # A block's pressure, and values mostly within that block.
                p = rng.choice(presiones)
                presion = "%g" % p
                columna = [x for x, q in zip(columna, t["P"]) if q == p]
            else:
                presion = numero(rng, presiones[0], presiones[-1])
        valor = numero(rng, min(columna), max(columna))
        if rng.random() < 0.3:
            valor = "%g" % rng.choice(columna)
        buscada = str(m + 1) if rng.random() < 0.3 else claves[m]
        out.append((programa, presion, buscada, valor, rng.choice(ESTADO[programa])))
    return out


class Oficina:
    """soffice headless on a fresh profile with the extension, on a socket."""

    def __init__(self, dir_, oxt, idioma):
        self.perfil = os.path.join(dir_, "perfil")
        usuario = os.path.join(self.perfil, "user")
        os.makedirs(usuario)
        local = IDIOMAS[idioma][0]
        with open(os.path.join(usuario, "registrymodifications.xcu"), "w") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<oor:items '
                    'xmlns:oor="http://openoffice.org/2001/registry" '
                    'xmlns:xs="http://www.w3.org/2001/XMLSchema" '
                    'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n')
            for ruta, nombre in [("/org.openoffice.Setup/L10N", "ooLocale"),
                                 ("/org.openoffice.Setup/L10N", "ooSetupSystemLocale"),
                                 ("/org.openoffice.Office.Linguistic/General", "UILocale")]:
                f.write(f'<item oor:path="{ruta}"><prop oor:name="{nombre}" oor:op="fuse">'
                        f'<value>{local}</value></prop></item>\n')
            f.write("</oor:items>\n")
        url = "-env:UserInstallation=file://" + self.perfil
        self.env = dict(os.environ, HOME=dir_)
        r = subprocess.run(["unopkg", "add", url, oxt], stdin=subprocess.DEVNULL,
                           capture_output=True, text=True, env=self.env, timeout=240)
        if r.returncode != 0:
            sys.exit(f"unopkg add {oxt}: {r.stdout} {r.stderr}")
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            puerto = s.getsockname()[1]
        conexion = f"socket,host=127.0.0.1,port={puerto};urp"
        self.proceso = subprocess.Popen(
            ["soffice", url, "--headless", "--norestore", "--nologo", "--nodefault",
             "--accept=" + conexion + ";"], stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=self.env)
        local_ctx = uno.getComponentContext()
        resolver = local_ctx.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local_ctx)
        for _ in range(600):
            try:
                ctx = resolver.resolve(f"uno:{conexion};StarOffice.ComponentContext")
                break
            except Exception:
                if self.proceso.poll() is not None:
                    sys.exit("soffice ended before it answered")
                time.sleep(0.2)
        else:
            sys.exit("soffice did not answer on its socket")
        self.escritorio = ctx.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", ctx)
        self.ctx = ctx

    def abrir(self, url, *opciones):
        return self.escritorio.loadComponentFromURL(
            url, "_blank", 0, tuple(propiedades(o) for o in (("Hidden", True),) + opciones))

    def responde(self):
        try:
            self.escritorio.getComponents()
            return self.proceso.poll() is None
        except Exception:
            return False

    def cerrar(self):
        try:
            self.escritorio.terminate()
        except Exception:
            pass
        try:
            self.proceso.wait(60)
        except subprocess.TimeoutExpired:
            self.proceso.kill()


def esperados(oficina, dir_, vaplote, rows):
    """vaplote's answer to each row, as LibreOffice reads vaplote's CSV
    (the comma dialect read as English): a double, or the words."""
    entrada = "".join(f"{p},{pr},{b},{v}\n" for p, pr, b, v, _ in rows)
    salida = subprocess.run([vaplote], input=entrada.encode(), capture_output=True).stdout
    ruta = os.path.join(dir_, "respuestas.csv")
    with open(ruta, "wb") as f:
        f.write(salida)
    doc = oficina.abrir(uno.systemPathToFileUrl(ruta),
                        ("FilterName", "Text - txt - csv (StarCalc)"),
                        ("FilterOptions", "44,34,76,1,,1033"))
    hoja = doc.Sheets.getByIndex(0)
    out = []
    for i, (_, _, _, _, resultado) in enumerate(rows):
        mensaje = hoja.getCellByPosition(MENSAJE, i + 1).getString()
        if mensaje:
            out.append(mensaje)
        else:
            celda = hoja.getCellByPosition(VAPLOTE_COLUMNA[resultado], i + 1)
            out.append(celda.getValue() if celda.getType().value == "VALUE" else
                       "not a number: " + celda.getString())
    doc.close(True)
    return out


def escribir(rng, hoja, rows, idioma):
    """Each row as a user writes it: the formula in column A, some of its
    arguments typed into columns B to E and referenced."""
    _, sep, coma = IDIOMAS[idioma]
    for i, (programa, presion, buscada, valor, resultado) in enumerate(rows):
        args = [presion] if programa == "vaptab" else []
        args += [buscada, valor, resultado]
        numericos = [True] if programa == "vaptab" else []
        numericos += [buscada.isdigit(), True, False]
        escritos = []
        for j, (a, es_numero) in enumerate(zip(args, numericos)):
            local = a.replace(".", coma)
            forma = rng.random()
            columna = "BCDE"[j]
            if forma < 0.2:
                # Typed into a cell, as a user types it: a number or a text.
                hoja.getCellByPosition(j + 1, i).FormulaLocal = local
                escritos.append(f"{columna}{i + 1}")
            elif forma < 0.3 and es_numero:
                # A number stored as text in a cell, either decimal mark.
                hoja.getCellByPosition(j + 1, i).setString(rng.choice([a, a.replace(".", ",")]))
                escritos.append(f"{columna}{i + 1}")
            elif forma < 0.4 and es_numero:
                escritos.append('"%s"' % rng.choice([a, a.replace(".", ",")]))
            elif es_numero:
                escritos.append(local)
            else:
                escritos.append(f'"{a}"')
        hoja.getCellByPosition(0, i).FormulaLocal = f"={programa.upper()}({sep.join(escritos)})"


def leer(hoja, n):
    """Column A: each cell's result, a double, a text or ("error", code)."""
    out = []
    for i in range(n):
        c = hoja.getCellByPosition(0, i)
        tipo = c.FormulaResultType2
        if c.getError():
            out.append(("error", c.getError()))
        elif tipo == VALOR:
            out.append(c.getValue())
        else:
            out.append(c.getString())
    return out


def comparar(nombre, leidos, esperados, rows, hoja):
    fallos = []
    for i, (l, e) in enumerate(zip(leidos, esperados)):
        if type(l) is not type(e) or l != e:
            fallos.append(f"{nombre} row {i + 1}: {hoja.getCellByPosition(0, i).FormulaLocal} "
                          f"gave {l!r}, vaplote {e!r} ({rows[i]})")
    numeros = sum(isinstance(e, float) for e in esperados)
    print(f"{nombre}: {len(leidos) - len(fallos)} of {len(leidos)} cells equal "
          f"({numeros} numbers, {len(leidos) - numeros} messages)")
    return fallos


# Wrong arguments: the formula (Spanish spelling; the English one is made
# from it) and words that the cell's sentence must hold, or its error code.
INCORRECTOS = [
    ('=VAPTAB(20000;"x";200;"h")', "de 1 a 5"),
    ('=VAPTAB(20000;"T";200;"hfg")', "(vaptab: T, P, v, u, h o s)"),
    ('=VAPTAB(20000;"T";"200 Pa";"h")', "dé un número"),
    ('=VAPTAB(20000;"T";"";"h")', "falta el valor"),
    ('=VAPTAB(20000;"T";"200";"")', "falta el resultado"),
    # An argument left out: Calc does not call the add-in, the cell is its
    # error 502, "invalid argument": an error all the same, never a 0.
    ('=VAPTAB(20000;"T";;"h")', 502),
    ('=VAPTAB("";"T";200;"h")', "falta la presión"),
    ('=VAPTAB(20000;6;200;"h")', "o de 1 a 5"),
    ('=VAPTAB(20000;"T";200;4)', "el nombre de una propiedad"),
    ('=LIQVAP("hfgx";2000;"T")', "o de 1 a 11"),
    # An empty cell is a missing argument, not 0 (liqvap has a state at T = 0).
    ('=LIQVAP("T";G1;"P")', "falta el valor"),
    ('=VAPTAB(G1;"T";200;"h")', "falta la presión"),
    ('=LIQVAP(G1;0;"P")', "falta la propiedad buscada"),
    ('=LIQVAP("T";"1,2,3";"P")', "dé un número"),
]


def incorrectos(hoja, fila, idioma):
    for k, (f, _) in enumerate(INCORRECTOS):
        hoja.getCellByPosition(0, fila + k).FormulaLocal = (
            f.replace(";", ",") if idioma == "en" else f)


def comprobar_incorrectos(hoja, fila, idioma):
    fallos = []
    for k, (f, pista) in enumerate(INCORRECTOS):
        c = hoja.getCellByPosition(0, fila + k)
        if isinstance(pista, int):
            if c.getError() != pista:
                fallos.append(f"{idioma}: {c.FormulaLocal} gave {c.getString()!r} "
                              f"(error {c.getError()}), not error {pista}")
        elif c.getError() or c.FormulaResultType2 != TEXTO or pista not in c.getString():
            fallos.append(f"{idioma}: {c.FormulaLocal} gave {c.getString()!r} "
                          f"(error {c.getError()}), not a sentence with {pista!r}")
    return fallos


def desbordes(hoja, fila, n):
    """Two cells that overflow, computed after column A's n lookups (they
    depend on them), in the same recalculation: a floating-point state
    left behind by a lookup (a trap unmasked, another rounding) would show
    in them as a number or as soffice gone."""
    lookups = f"A1:A{n}"
    for k, f in enumerate([f"=IF(COUNT({lookups})>=0;10^400;0)",
                           f"=IF(COUNT({lookups})>=0;1E308*10;0)"]):
        hoja.getCellByPosition(0, fila + k).Formula = f


def comprobar_desbordes(hoja, fila, nombre, oficina):
    fallos = []
    for k in range(2):
        c = hoja.getCellByPosition(0, fila + k)
        if not c.getError():
            fallos.append(f"{nombre}: {c.Formula} after the lookups is {c.getString()!r}, "
                          f"not an error")
    if not oficina.responde():
        fallos.append(f"{nombre}: soffice no longer answers after the lookups")
    return fallos


def sesion_nueva(raiz, oxt, vaplote, rng, rows, idioma):
    """A new sheet in one interface: (faults, the saved sheet, vaplote's answers)."""
    dir_ = os.path.join(raiz, idioma)
    os.makedirs(dir_)
    of = Oficina(dir_, oxt, idioma)
    fallos = []
    try:
        esperado = esperados(of, dir_, vaplote, rows)
        doc = of.abrir("private:factory/scalc")
        hoja = doc.Sheets.getByIndex(0)
        # The interface is the language asked for: SUM is SUMA in Spanish.
        prueba = hoja.getCellByPosition(7, 0)
        prueba.Formula = "=SUM(1)"
        if prueba.FormulaLocal != {"es": "=SUMA(1)", "en": "=SUM(1)"}[idioma]:
            fallos.append(f"{idioma}: the interface is not {idioma}: "
                          f"=SUM(1) reads {prueba.FormulaLocal}")
        prueba.setString("")
        fallos += asistente(of, idioma)
        escribir(rng, hoja, rows, idioma)
        fila = len(rows) + 1
        incorrectos(hoja, fila, idioma)
        desborde = fila + len(INCORRECTOS) + 1
        desbordes(hoja, desborde, len(rows))
        doc.calculateAll()
        fallos += comparar(idioma, leer(hoja, len(rows)), esperado, rows, hoja)
        fallos += comprobar_incorrectos(hoja, fila, idioma)
        fallos += comprobar_desbordes(hoja, desborde, idioma, of)
        ods = os.path.join(raiz, f"formulas-{idioma}.ods")
        doc.storeToURL(uno.systemPathToFileUrl(ods), (propiedades(("FilterName", "calc8")),))
        doc.close(True)
        return fallos, ods, esperado
    except Exception as e:  # soffice gone (DisposedException) among them
        return fallos + [f"{idioma}: {type(e).__name__}: {e}"], None, None
    finally:
        of.cerrar()


def sesion_reabierta(raiz, oxt, ods, esperado, rows, idioma, otro):
    """The sheet saved in one interface, opened on a fresh profile in the other."""
    nombre = f"{idioma} sheet reopened in {otro}"
    dir_ = os.path.join(raiz, f"{idioma}-en-{otro}")
    os.makedirs(dir_)
    of = Oficina(dir_, oxt, otro)
    try:
        doc = of.abrir(uno.systemPathToFileUrl(ods))
        doc.calculateAll()
        hoja = doc.Sheets.getByIndex(0)
        fallos = comparar(nombre, leer(hoja, len(rows)), esperado, rows, hoja)
        fallos += comprobar_desbordes(hoja, len(rows) + len(INCORRECTOS) + 2, nombre, of)
        doc.close(True)
        return fallos
    except Exception as e:
        return [f"{nombre}: {type(e).__name__}: {e}"]
    finally:
        of.cerrar()


# What the function wizard shows, in each language: the start of each
# function's description and its arguments' names.
ASISTENTE = {
    "es": {"VAPTAB": ("Vapor sobrecalentado", ["presión", "buscada", "valor", "resultado"]),
           "LIQVAP": ("Agua saturada", ["buscada", "valor", "resultado"])},
    "en": {"VAPTAB": ("Superheated steam", ["pressure", "searched", "value", "result"]),
           "LIQVAP": ("Saturated water", ["searched", "value", "result"])},
}


def asistente(oficina, idioma):
    """The wizard's texts of both functions, from Calc's own list."""
    lista = oficina.ctx.ServiceManager.createInstanceWithContext(
        "com.sun.star.sheet.FunctionDescriptions", oficina.ctx)
    vistas = {}
    for i in range(lista.getCount()):
        d = {p.Name: p.Value for p in lista.getByIndex(i)}
        if d.get("Name") in ASISTENTE[idioma]:
            vistas[d["Name"]] = (d.get("Description", ""),
                                 [a.Name for a in d.get("Arguments", ())])
    fallos = []
    for funcion, (inicio, argumentos) in ASISTENTE[idioma].items():
        descripcion, nombres = vistas.get(funcion, ("", []))
        if not descripcion.startswith(inicio) or nombres != argumentos:
            fallos.append(f"{idioma}: the wizard shows {funcion} as {descripcion!r} "
                          f"{nombres}, not {inicio!r}... {argumentos}")
    return fallos


def main():
    oxt, vaplote = sys.argv[1], sys.argv[2]
    n = int(sys.argv[3]) if len(sys.argv) > 3 else 1200
    semilla = int(sys.argv[4]) if len(sys.argv) > 4 else 30
    if os.geteuid() == 0:
        sys.exit("run this as a user, not root: a user installs the extension")
    rng = random.Random(semilla)
    tablas = {p: tabla(vaplote, p) for p in ESTADO}
    rows = filas(rng, n, tablas) + FIJAS
    fallos = []
    with tempfile.TemporaryDirectory() as raiz:
        guardadas = {}
        for idioma in IDIOMAS:
            f, ods, esperado = sesion_nueva(raiz, oxt, vaplote, rng, rows, idioma)
            fallos += f
            if ods:
                guardadas[idioma] = (ods, esperado)
        for idioma, otro in (("es", "en"), ("en", "es")):
            if idioma in guardadas:
                fallos += sesion_reabierta(raiz, oxt, *guardadas[idioma], rows, idioma, otro)
    for f in fallos[:25]:
        print(f)
    print(f"hoja_calc: {len(fallos)} faults")
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""vaplote, the C library and the Python module against the interactive
programs, row by row.

    tests/diferencial_vaplote.py [--vapor LIB] [--modulo DIR]
                                 VAPLOTE VAPTAB LIQVAP [FILAS [SEMILLA [DIALECTO [DECIMAL]]]]
    tests/diferencial_vaplote.py --csv FILAS SEMILLA [DIALECTO [DECIMAL]] > filas.csv

Makes FILAS random rows of each program (every property, by name and by
menu number in the programs' integer spellings; pressures and values
inside and outside the tables, in many spellings, with blanks around and
in quotes now and then), mixed in one CSV with CR LF or LF line ends. It
answers the CSV through vaplote, types the same answers into vaptab and
liqvap as one session each, and requires, for every row, the texts of the
result block, or the program's message, in vaplote's columns. DIALECTO is
coma (the default), punto-y-coma or tab: the CSV is then written as a
Spanish spreadsheet saves it (semicolons, a decimal comma in every number,
CR LF, a byte-order mark) or as a tab-separated paste, and vaplote's
numbers must be the programs' texts with that dialect's decimal mark.
DECIMAL coma or punto writes every number with that mark (a comma in
quotes in the comma dialect, as LibreOffice exports it) and runs vaplote
with --decimal DECIMAL, whose answers then carry that mark.
--csv only writes the CSV (for the platform comparisons).

With --vapor (the shared library libvapor) the same rows go through its C
API by ctypes: the fields read by vapor_leer (with the dialect's decimal
mark) and vapor_buscada, the lookup by vapor_vaptab_textos or
vapor_liqvap_textos, whose texts, or whose status's words
(vapor_mensaje), must be the programs'. With --modulo (the
folder holding the package vapor) they go through the Python module too:
each row as one call with the fields' texts, whose state's texts and
doubles (the nearest to each text) or SinEstado's words must be the
programs'; and, with numpy, each program's rows as one array call on the
floats that vapor_leer read, whose doubles and messages must be the same.
"""

import csv
import io
import os
import random
import re
import subprocess
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(RAIZ, "tests", "apoyo"))
from sesion_larga import (a_float, deletrear, numero_entre, seleccion,  # noqa: E402
                          tabla_liqvap, tabla_vaptab)

NOMBRES = {"vaptab": "T v u h s".split(),
           "liqvap": "T P vf vg uf ug hf hfg hg sf sg".split()}
# vaplote's state columns, and which of them each program's result block fills,
# in the order of its lines.
COLUMNAS = "T P v u h s vf vg uf ug hf hfg hg sf sg".split()
LINEAS = {"vaptab": "T P v u h s".split(),
          "liqvap": "T P vf vg uf ug hf hfg hg sf sg".split()}
EXTREMOS = ["1e40", "-1e40", "1e-50", "0", "-0", "1e99999999999999999999", "1e-99999"]


def largo(rng, texto):
    """Now and then the same number with thousands of leading zeros: longer
    than the reader's buffer, which then takes the field in parts."""
    if rng.random() < 0.003:
        return re.sub(r"^([-+]?)", lambda m: m.group(1) + "0" * rng.randint(4090, 4200),
                      texto, count=1)
    return texto


def valor(rng, candidatos, bajo, alto):
    """A value's text: tabulated, between the ends, just outside, or extreme."""
    return largo(rng, valor_corto(rng, candidatos, bajo, alto))


def valor_corto(rng, candidatos, bajo, alto):
    r = rng.random()
    if r < 0.25:
        return deletrear(rng, rng.choice(candidatos))
    if r < 0.40:
        ancho = (alto - bajo) or abs(alto) or 1.0
        lado = rng.choice([-1, 1])
        x = (bajo if lado < 0 else alto) + lado * float(numero_entre(rng, 0.0001 * ancho, ancho))
        return deletrear(rng, "%.*g" % (rng.randint(2, 9), x))
    if r < 0.42:
        return rng.choice(EXTREMOS)
    return deletrear(rng, numero_entre(rng, bajo, alto))


def propiedad(rng, programa):
    """(text in the CSV, text typed at the menu, column) for a random property."""
    s = rng.randint(1, len(NOMBRES[programa]))
    if rng.random() < 0.5:
        return NOMBRES[programa][s - 1], str(s), s - 1
    texto = seleccion(rng, s)
    return texto, texto, s - 1


def presion(rng, etiq):
    r = rng.random()
    if r < 0.3:
        return deletrear(rng, rng.choice(etiq))
    if r < 0.4:
        return deletrear(rng, rng.choice([numero_entre(rng, -1e5, 6000), "5999.9995",
                                          numero_entre(rng, 32000000, 1e9), "32000001",
                                          "6000", "32000000"]))
    b = rng.randrange(len(etiq) - 1)
    return deletrear(rng, numero_entre(rng, float(etiq[b]), float(etiq[b + 1])))


def bloques_de(p, etiq):
    """The blocks a pressure's value falls on (for drawing its values)."""
    x = a_float(float(p))
    for b, e in enumerate(etiq):
        if x == float(e):
            return [b]
    for b in range(len(etiq) - 1):
        if float(etiq[b]) < x < float(etiq[b + 1]):
            return [b, b + 1]
    return [0]


def filas(n, semilla):
    """[(programa, presion, propiedad as in the CSV, as typed, valor)], both mixed."""
    rng = random.Random(semilla)
    etiq, bloques = tabla_vaptab()
    sat = tabla_liqvap()
    todas = []
    for _ in range(n):
        p = presion(rng, etiq)
        prop, tecleo, col = propiedad(rng, "vaptab")
        en = bloques_de(p, etiq)
        candidatos = [bloques[b][f][col] for b in en for f in range(12)]
        extremos = sorted([float(bloques[en[0]][0][col]), float(bloques[en[-1]][11][col])])
        todas.append(("vaptab", p, prop, tecleo, valor(rng, candidatos, *extremos)))
    for _ in range(n):
        prop, tecleo, col = propiedad(rng, "liqvap")
        extremos = sorted([float(sat[0][col]), float(sat[69][col])])
        todas.append(("liqvap", "", prop, tecleo, valor(rng, [f[col] for f in sat], *extremos)))
    rng.shuffle(todas)
    return todas, rng


SEPARADOR = {"coma": ",", "punto-y-coma": ";", "tab": "\t"}


def escribir_csv(todas, rng, dialecto="coma", decimal=None):
    """The CSV typed by a user: a header, blanks and quotes here and there;
    in the semicolon dialect each number's point a comma."""
    decimal = decimal or ("coma" if dialecto == "punto-y-coma" else "punto")
    sep = SEPARADOR[dialecto]
    fin = "\r\n" if dialecto == "punto-y-coma" else rng.choice(["\n", "\r\n"])
    blancos = [" ", "  "] if dialecto == "tab" else [" ", "  ", "\t"]
    lineas = [sep.join(["programa", "presion", "propiedad", "valor"])] if rng.random() < 0.9 else []
    for programa, p, prop, _, v in todas:
        campos = []
        for i, texto in enumerate((programa, p, prop, v)):
            if decimal == "coma" and i in (1, 3):
                texto = texto.replace(".", ",")
            if texto and rng.random() < 0.05:
                texto = rng.choice(blancos) + texto + rng.choice([""] + blancos)
            if rng.random() < 0.05 or (sep == "," and "," in texto):
                texto = '"' + texto + '"'
            campos.append(texto)
        lineas.append(sep.join(campos))
    bom = "\ufeff" if dialecto == "punto-y-coma" else ""
    return (bom + fin.join(lineas) + fin).encode()


def sesion(todas, programa, fuera):
    """The same rows typed into the program: after a pressure out of range
    the program asks the repeat question at once."""
    partes = []
    for i, (prog, p, _, tecleo, v) in enumerate(todas):
        if prog != programa:
            continue
        if programa == "vaptab":
            partes.append(f"{p.strip()} s\n" if i in fuera else f"{p.strip()} {tecleo} {v.strip()} s\n")
        else:
            partes.append(f"{tecleo} {v.strip()} s\n")
    partes[-1] = partes[-1][:-2] + "n\n"
    return "".join(partes).encode("latin-1")


def respuestas(salida, programa):
    """Each cycle's texts: {column: number} or the message."""
    ciclos = salida.decode("cp437").split("OTRA? (S/N)")[:-1]
    r = []
    for c in ciclos:
        mensaje = re.search(r"\n\t (PRESION FUERA DE RANGO|EL VALOR NO ESTA AL MENOS EN UNA "
                            r"TABLA|¡VALOR FUERA DE RANGO!|DATO NO VALIDO|SELECCION NO VALIDA)",
                            c)
        if mensaje:
            r.append(mensaje.group(1))
            continue
        numeros = re.findall(r"\n\t (\w+)= +(\S+?)_\[", c)
        r.append({nombre: texto for nombre, texto in numeros})
    return r


# ------------------------------------------------ the library and the module

class Api:
    """The C API by ctypes, declared here from vapor.h on its own, so that
    the module's declarations are not what is tested against."""

    def __init__(self, ruta):
        import ctypes as c
        self.c = c
        self.L = c.CDLL(ruta)
        self.L.vapor_mensaje.restype = c.c_char_p
        self.L.vapor_leer.argtypes = [c.c_char_p, c.c_size_t, c.c_int, c.POINTER(c.c_float)]
        self.L.vapor_buscada.argtypes = [c.c_int, c.c_char_p, c.c_size_t]
        self.L.vapor_vaptab_textos.argtypes = [c.c_float, c.c_int, c.c_float,
                                               c.POINTER(c.c_float), c.c_char_p]
        self.L.vapor_liqvap_textos.argtypes = [c.c_int, c.c_float, c.POINTER(c.c_float),
                                               c.c_char_p]

    def leer(self, texto, decimal):
        b = texto.encode("latin-1")
        x = self.c.c_float()
        if self.L.vapor_leer(b, len(b), ord(decimal), self.c.byref(x)) != 0:
            return None
        return x.value

    def consulta(self, programa, p, prop, v, decimal):
        """The program's texts {column: text}, its words, or what failed."""
        c = self.c
        if decimal == ",":
            p, v = p.replace(".", ","), v.replace(".", ",")
        b = prop.strip(" \t").encode("latin-1")
        menu = self.L.vapor_buscada(1 if programa == "vaptab" else 2, b, len(b))
        valor, presion = self.leer(v, decimal), self.leer(p, decimal) if p else 0.0
        if valor is None or presion is None:
            return "vapor_leer: no number"
        n = 6 if programa == "vaptab" else 11
        estado, textos = (c.c_float * n)(), (c.c_char * 32 * n)()
        if programa == "vaptab":
            codigo = self.L.vapor_vaptab_textos(presion, menu, valor, estado,
                                                c.cast(textos, c.c_char_p))
        else:
            codigo = self.L.vapor_liqvap_textos(menu, valor, estado, c.cast(textos, c.c_char_p))
        if codigo != 0:
            return f"status {codigo}" if codigo > 3 else self.L.vapor_mensaje(codigo).decode()
        return {k: t.value.decode() for k, t in zip(LINEAS[programa], textos)}


def por_modulo(vapor, fuente):
    """One call with the row's texts: {column: text} or the words."""
    programa, p, prop, _, v = fuente
    try:
        e = vapor.vaptab(p, prop, v) if programa == "vaptab" else vapor.liqvap(prop, v)
    except vapor.SinEstado as s:
        return str(s)
    if any(e[c] != float(e.texto(c)) or repr(e[c]) != repr(float(e.texto(c))) for c in e):
        return {"dobles": {c: e[c] for c in e}}
    return {c: e.texto(c) for c in e}


def por_lotes(vapor, api, todas, esperados):
    """Each program's rows as one array call on the floats read: how many
    rows differ from the programs, or None without numpy."""
    try:
        import numpy as np
    except ImportError:
        return None
    fallos = 0
    for programa in ("vaptab", "liqvap"):
        filas = [i for i, f in enumerate(todas) if f[0] == programa]
        props = [todas[i][2] for i in filas]
        valores = np.array([api.leer(todas[i][4], ".") for i in filas], dtype=np.float32)
        if programa == "vaptab":
            presiones = np.array([api.leer(todas[i][1], ".") for i in filas], dtype=np.float32)
            r = vapor.vaptab(presiones, props, valores)
        else:
            r = vapor.liqvap(props, valores)
        for j, i in enumerate(filas):
            esperado = esperados[i]
            if isinstance(esperado, dict):
                bien = r["mensaje"][j] == "" and all(
                    r[c][j] == float(t) for c, t in esperado.items())
            else:
                bien = r["mensaje"][j] == esperado and np.isnan(r[LINEAS[programa][0]][j])
            if not bien:
                fallos += 1
                if fallos <= 5:
                    print(f"row {i + 1} {todas[i][:3] + todas[i][4:]}: array call "
                          f"{ {c: r[c][j] for c in r.claves} } {r['mensaje'][j]!r}, "
                          f"{programa} {esperado}")
    return fallos


def ruta(nombre, todas, esperados, coma, obtener):
    """One route's answers (obtener of each row) against the programs';
    the first five differences shown, and how many there were."""
    malas = 0
    for i, (fuente, esperado) in enumerate(zip(todas, esperados)):
        obtenido = obtener(fuente)
        if obtenido != esperado:
            malas += 1
            if malas <= 5:
                print(f"row {i + 1} {fuente[:3] + fuente[4:]}: {nombre} {obtenido}, "
                      f"{fuente[0]} {esperado}")
    marca = "decimal comma" if coma else "decimal point"
    print(f"{nombre} against vaptab and liqvap, {marca}: {len(todas)} rows, "
          f"{len(todas) - malas} passed, {malas} failed")
    return malas


def rutas(opciones, todas, esperados, coma):
    """The C API's and the module's answers against the programs'."""
    fallos = 0
    api = Api(opciones["--vapor"]) if "--vapor" in opciones else None
    if api:
        decimal = "," if coma else "."
        fallos += ruta("C API", todas, esperados, coma,
                       lambda f: api.consulta(f[0], f[1], f[2], f[4], decimal))
    if "--modulo" in opciones:
        sys.path.insert(0, opciones["--modulo"])
        import vapor
        fallos += ruta("Python module", todas, esperados, coma, lambda f: por_modulo(vapor, f))
        lotes = por_lotes(vapor, api or Api(vapor._biblioteca.L._name), todas, esperados)
        if lotes is None:
            print("Python's array calls not compared: no numpy (apt-get install python3-numpy)")
        else:
            print(f"Python array calls against vaptab and liqvap, {'decimal comma' if coma else 'decimal point'}: {len(todas)} rows, "
                  f"{len(todas) - lotes} passed, {lotes} failed")
            fallos += lotes
    return fallos


def main():
    opciones = {}
    while len(sys.argv) > 2 and sys.argv[1] in ("--vapor", "--modulo"):
        opciones[sys.argv[1]] = sys.argv[2]
        del sys.argv[1:3]
    if sys.argv[1] == "--csv":
        todas, rng = filas(int(sys.argv[2]), int(sys.argv[3]))
        dialecto = sys.argv[4] if len(sys.argv) > 4 else "coma"
        decimal = sys.argv[5] if len(sys.argv) > 5 else None
        sys.stdout.buffer.write(escribir_csv(todas, rng, dialecto, decimal))
        return 0
    vaplote, programas = sys.argv[1], {"vaptab": sys.argv[2], "liqvap": sys.argv[3]}
    n = int(sys.argv[4]) if len(sys.argv) > 4 else 20000
    semilla = int(sys.argv[5]) if len(sys.argv) > 5 else 1
    dialecto = sys.argv[6] if len(sys.argv) > 6 else "coma"
    todas, rng = filas(n, semilla)
    decimal = sys.argv[7] if len(sys.argv) > 7 else None
    entrada = escribir_csv(todas, rng, dialecto, decimal)
    forzar = ["--decimal", decimal] if decimal else []
    coma = decimal == "coma" or (not decimal and dialecto == "punto-y-coma")
    r = subprocess.run([vaplote, *forzar], input=entrada, capture_output=True)
    if r.returncode != 0 or r.stderr:
        print(f"vaplote: status {r.returncode}, {r.stderr.decode(errors='replace')[:500]}")
        return 1
    texto = r.stdout.decode("utf-8")
    if texto.startswith("\ufeff") != (dialecto == "punto-y-coma"):
        print("vaplote: a byte-order mark where the dialect has none, or none where it has")
        return 1
    salida = list(csv.reader(io.StringIO(texto.lstrip("\ufeff"), newline=""),
                             delimiter=SEPARADOR[dialecto]))
    cabecera, salida = salida[0], salida[1:]
    if len(salida) != len(todas):
        print(f"vaplote wrote {len(salida)} rows for {len(todas)}")
        return 1
    fuera = {i for i, f in enumerate(salida) if f[-1] == "PRESION FUERA DE RANGO"}
    esperadas = {}
    for programa, ruta in programas.items():
        s = subprocess.run([ruta], input=sesion(todas, programa, fuera), capture_output=True)
        esperadas[programa] = iter(respuestas(s.stdout, programa))
    indice = {nombre.split(" ")[0]: i for i, nombre in enumerate(cabecera)}
    fallos = 0
    todos_esperados = []
    for i, (fila, fuente) in enumerate(zip(salida, todas)):
        programa = fuente[0]
        esperado = next(esperadas[programa], None)
        todos_esperados.append(esperado)
        if isinstance(esperado, dict):
            if coma:
                esperado = {c: t.replace(".", ",") for c, t in esperado.items()}
            obtenido = {c: fila[indice[c]] for c in COLUMNAS if fila[indice[c]] != ""}
            bien = obtenido == esperado and fila[-1] == ""
        else:
            bien = esperado is not None and fila[-1] == esperado and \
                all(fila[indice[c]] == "" for c in COLUMNAS)
        if not bien:
            fallos += 1
            if fallos <= 10:
                print(f"row {i + 1} {fuente[:3] + fuente[4:]}: vaplote {fila[4:]}, "
                      f"{programa} {esperado}")
    for programa, resto in esperadas.items():
        if next(resto, None) is not None:
            fallos += 1
            print(f"{programa} answered more cycles than vaplote has rows")
    estados = sum(1 for f in salida if f[-1] == "")
    print(f"vaplote against vaptab and liqvap, {dialecto} {decimal or ''}: {len(todas)} rows ({estados} states, "
          f"{len(todas) - estados} messages), {len(todas) - fallos} passed, {fallos} failed")
    fallos += rutas(opciones, todas, todos_esperados, coma)
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())

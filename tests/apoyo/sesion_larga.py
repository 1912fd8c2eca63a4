#!/usr/bin/python3
"""A long random session of vaptab or liqvap, as typed input.

    tests/apoyo/sesion_larga.py PROGRAMA CONSULTAS SEMILLA > sesion.in

PROGRAMA is vaptab or liqvap. The session holds CONSULTAS lookups (cycles
that reach the table with a pressure, selection and value the program
accepts), over every selection of the menu, plus the cycles that end in a
message on the way: bad text, bad selections, pressures and values out of
range. Numbers come in many spellings (signs, leading and trailing zeros,
".5", "5.", exponents, long digit strings), selections in decimal, octal
and hexadecimal, several answers share a line, lines end in LF or CR LF,
and blank lines come between. Every repeat answer is a yes ("s", "S",
"si", ...) but the last, "n". The same SEMILLA gives the same bytes.

The values are drawn from the committed tables (vaptab/tabla.cpp,
liqvap/tabla.cpp), mostly inside each block's or column's range, so that
most cycles give a result.

The session never loses step with the dialogue: the generator knows which
answers are read, which fail (the program then drops the rest of that
line) and which are out of range (the program then asks the repeat
question at once), and places the next answer accordingly.
"""

import argparse
import os
import re
import struct
import sys

import random

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LITERAL = re.compile(r"(-?\d+(?:\.\d*)?(?:[eE][-+]?\d+)?)f\b")


def literales(ruta, desde):
    """The float literals of a generated table, after the text `desde`."""
    with open(os.path.join(RAIZ, ruta)) as f:
        texto = f.read()
    return LITERAL.findall(texto[texto.index(desde):])


def tabla_vaptab():
    """Pressures, and per block the 12 rows of its 5 columns (as typed)."""
    etiq = literales("vaptab/tabla.cpp", "const float etiq[")[:24]
    valores = literales("vaptab/tabla.cpp", "const float data[")
    assert len(etiq) == 24 and len(valores) == 12 * 120
    filas = [valores[120 * r:120 * (r + 1)] for r in range(12)]
    bloques = [[fila[5 * b:5 * b + 5] for fila in filas] for b in range(24)]
    return etiq, bloques


def tabla_liqvap():
    valores = literales("liqvap/tabla.cpp", "const float data[")
    assert len(valores) == 70 * 11
    return [valores[11 * r:11 * (r + 1)] for r in range(70)]


def a_float(x):
    """x rounded to single precision, as the program stores what is typed."""
    try:
        return struct.unpack("f", struct.pack("f", x))[0]
    except OverflowError:
        return float("inf") if x > 0 else float("-inf")


# ------------------------------------------------------------ spellings

def decimal(texto):
    """A decimal number as (negative, digits, exponent): value = digits * 10^exp."""
    m = re.fullmatch(r"([-+]?)(\d*)(?:\.(\d*))?(?:[eE]([-+]?\d+))?", texto)
    signo, entera, fraccion, exp = m.groups()
    fraccion = fraccion or ""
    cifras = (entera + fraccion).lstrip("0") or "0"
    return signo == "-", cifras, int(exp or 0) - len(fraccion)


def deletrear(rng, texto):
    """Another spelling of the same decimal number."""
    negativo, cifras, exp = decimal(texto)
    signo = "-" if negativo else rng.choice(["", "", "", "+"])
    forma = rng.random()
    if forma < 0.55 or cifras == "0":
        # Positional: the point where the exponent puts it, with zeros.
        if exp >= 0:
            entera, fraccion = cifras + "0" * exp, ""
        else:
            relleno = cifras.rjust(-exp + 1, "0")
            entera, fraccion = relleno[:exp], relleno[exp:]
        r = rng.random()
        if r < 0.1:
            entera = "0" * rng.randint(1, 40) + entera
        elif r < 0.2:
            fraccion += "0" * rng.randint(1, 40)
        elif r < 0.25:
            fraccion += "0" * rng.randint(1, 3)
        if entera.strip("0") == "" and fraccion and rng.random() < 0.5:
            entera = ""  # ".5"
        if not fraccion:
            return signo + entera + rng.choice(["", "", "", ".", ".0"])
        return signo + entera + "." + fraccion
    # Scientific: some of the digits before the point, the rest after it.
    antes = rng.randint(0, len(cifras))
    mantisa = cifras[:antes] or "0"
    if antes < len(cifras):
        mantisa += "." + cifras[antes:]
    elif rng.random() < 0.2:
        mantisa += "."
    if mantisa.startswith("0.") and rng.random() < 0.5:
        mantisa = mantisa[1:]
    e = exp + len(cifras) - antes
    signo_e = "-" if e < 0 else rng.choice(["", "", "+"])
    ceros = "0" * rng.choice([0, 0, 0, 1, 2, 25])
    return signo + mantisa + rng.choice("eE") + signo_e + ceros + str(abs(e))


def numero_entre(rng, bajo, alto):
    """A decimal text for a value drawn between bajo and alto."""
    x = rng.uniform(bajo, alto)
    # Now and then more digits than the reader keeps exactly (19).
    cifras = rng.randint(1, 9) if rng.random() < 0.9 else rng.randint(17, 30)
    return "%.*g" % (cifras, x)


MALOS = ["abc", "-", "+", ".", "-.", "+.", "e5", "E", ",5", "x1", "--1",
         "+-2", "2e", "2e+", "1.5E-", ".e1", "\xa8", "\xf8", "\xad", "\xe9",
         "\xff", "\x7f", "\x00", "s", "n", "PRESION"]


def malo(rng):
    """Text on which a number read fails."""
    return rng.choice(MALOS)


def resto_de_linea(rng):
    """What may follow a failed answer on its line: it is dropped unread."""
    return rng.choice(["", "", "", " 1 100", " s", " 6000 1 200 s", " n", " abc"])


def entero(texto):
    """What the program reads from `texto` as a 16-bit integer, or None."""
    m = re.match(r"([-+]?)(0[xX][0-9a-fA-F]+|0[0-7]+|0|[1-9]\d*)", texto)
    if not m:
        return None
    signo, cuerpo = m.groups()
    if cuerpo[:2] in ("0x", "0X"):
        v = int(cuerpo[2:], 16)
    elif len(cuerpo) > 1 and cuerpo[0] == "0":
        v = int(cuerpo, 8)
    else:
        v = int(cuerpo)
    if signo == "-":
        v = -v
    v &= 0xFFFF
    return v - 0x10000 if v >= 0x8000 else v


def seleccion(rng, s):
    """A spelling of the valid selection s (1 to 11)."""
    formas = [str(s), str(s), str(s), "+" + str(s), "0" + oct(s)[2:],
              "00" + oct(s)[2:], hex(s), "0X" + hex(s)[2:].upper(),
              str(s + 65536), str(s - 65536), "-" + str(65536 - s)]
    texto = rng.choice(formas)
    assert entero(texto) == s, texto
    return texto


def seleccion_invalida(rng, mayor):
    """A number that reads as a selection outside 1 to mayor."""
    while True:
        texto = rng.choice(["0", "-1", str(mayor + 1), "12", "70000", "0x7fff",
                            "08", "011", "-0", "0x0", "32768", "99"])
        s = entero(texto)
        if not 1 <= s <= mayor:
            return texto


# ------------------------------------------------------------- sessions

class Sesion:
    """Answers and where lines must end, written out with varied spacing."""

    def __init__(self, rng):
        self.rng = rng
        self.partes = []
        self.crlf = False

    def fin_de_linea(self):
        rng = self.rng
        if rng.random() < 0.02:
            self.crlf = not self.crlf
        fin = "\r\n" if self.crlf else "\n"
        self.partes.append(fin)
        while rng.random() < 0.03:
            self.partes.append(rng.choice(["", " ", "   ", " \t ", "\t", "\x0b", "\x0c"]) + fin)

    def respuesta(self, texto, corta=False):
        """An answer; corta: its read fails, so the line ends after it."""
        rng = self.rng
        self.partes.append(texto)
        if corta:
            self.partes.append(resto_de_linea(rng))
            self.fin_de_linea()
        elif rng.random() < 0.45:
            self.fin_de_linea()
        else:
            self.partes.append(rng.choice([" ", " ", "  ", "\t", " \t"]))

    def otra(self):
        """Yes to the repeat question."""
        self.respuesta(self.rng.choice(["s", "s", "s", "S", "si", "Si", "SI",
                                        "s\xc3\xad", "sss"]))

    def bytes(self):
        self.partes.append("n")
        self.fin_de_linea()
        return "".join(self.partes).encode("latin-1")


def valor(rng, sesion, candidatos, bajo, alto):
    """The value answer: True when the program reads a number."""
    r = rng.random()
    if r < 0.08:
        sesion.respuesta(malo(rng), corta=True)
        return False
    if r < 0.25:
        texto = rng.choice(candidatos)  # a tabulated value, exactly
    elif r < 0.32:
        ancho = (alto - bajo) or abs(alto) or 1.0
        lado = rng.choice([-1, 1])
        texto = numero_entre(rng, 0.001 * ancho, ancho)
        x = (bajo if lado < 0 else alto) + lado * float(texto)
        texto = "%.*g" % (rng.randint(2, 9), x)
    elif r < 0.33:
        # The reader's limits: no respelling, which would write them out.
        sesion.respuesta(rng.choice(["1e40", "-1e40", "1e-50", "0", "-0", "-1e-50",
                                     "1e99999999999999999999", "1e-99999"]))
        return True
    else:
        texto = numero_entre(rng, bajo, alto)
    sesion.respuesta(deletrear(rng, texto))
    return True


def presion(rng, sesion, etiq):
    """The pressure answer: the blocks it falls on, or None."""
    r = rng.random()
    if r < 0.06:
        sesion.respuesta(malo(rng), corta=True)
        return None
    if r < 0.14:
        # Out of range, clearly: the program asks the repeat question next.
        while True:
            texto = rng.choice([numero_entre(rng, -1e5, 5999), numero_entre(rng, 32000100, 1e9),
                                "1e40", "-1e40", "1e-50", "0", "-6000", "5999", "32000100"])
            x = float(texto)
            if x < 5999.5 or x > 32000050:
                break
        sesion.respuesta(deletrear(rng, texto))
        return None
    if r < 0.45:
        b = rng.randrange(len(etiq))
        sesion.respuesta(deletrear(rng, etiq[b]))
        return [b]
    b = rng.randrange(len(etiq) - 1)
    bajo, alto = float(etiq[b]), float(etiq[b + 1])
    texto = numero_entre(rng, bajo, alto)
    x = a_float(float(texto))
    assert 6000 <= x <= 32000000, texto
    sesion.respuesta(deletrear(rng, texto))
    if x == bajo or x == alto:
        return [b if x == bajo else b + 1]
    return [b, b + 1]


def pedir_seleccion(rng, sesion, mayor):
    """The selection answer: the selection, or None after a message."""
    r = rng.random()
    if r < 0.04:
        sesion.respuesta(rng.choice(["abc", "x1", "-", "0x", "+-3", "\xa8", "."]), corta=True)
        return None
    if r < 0.09:
        sesion.respuesta(seleccion_invalida(rng, mayor), corta=True)
        return None
    s = rng.randint(1, mayor)
    sesion.respuesta(seleccion(rng, s))
    return s


def ciclo_vaptab(rng, sesion, etiq, bloques):
    """One cycle up to the repeat answer; True when it reached the table."""
    en = presion(rng, sesion, etiq)
    if en is None:
        return False
    s = pedir_seleccion(rng, sesion, 5)
    if s is None:
        return False
    col = s - 1
    bajo = max(float(bloques[b][0][col]) for b in en)
    alto = min(float(bloques[b][11][col]) for b in en)
    if bajo > alto:
        bajo, alto = alto, bajo
    candidatos = [bloques[b][f][col] for b in en for f in range(12)]
    return valor(rng, sesion, candidatos, bajo, alto)


def ciclo_liqvap(rng, sesion, filas):
    s = pedir_seleccion(rng, sesion, 11)
    if s is None:
        return False
    col = s - 1
    extremos = sorted([float(filas[0][col]), float(filas[69][col])])
    candidatos = [fila[col] for fila in filas]
    return valor(rng, sesion, candidatos, *extremos)


def generar(programa, consultas, semilla):
    rng = random.Random(semilla)
    sesion = Sesion(rng)
    if programa == "vaptab":
        etiq, bloques = tabla_vaptab()
        ciclo = lambda: ciclo_vaptab(rng, sesion, etiq, bloques)
    else:
        filas = tabla_liqvap()
        ciclo = lambda: ciclo_liqvap(rng, sesion, filas)
    hechas = 0
    ciclos = 0
    while hechas < consultas:
        if ciclos:
            sesion.otra()
        ciclos += 1
        hechas += ciclo()
    return sesion.bytes(), ciclos


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("programa", choices=["vaptab", "liqvap"])
    p.add_argument("consultas", type=int)
    p.add_argument("semilla", type=int)
    a = p.parse_args()
    texto, ciclos = generar(a.programa, a.consultas, a.semilla)
    sys.stdout.buffer.write(texto)
    # Each cycle ends at the repeat question: a run that asks it fewer
    # times has lost step with the session.
    sys.stderr.write("%d cycles, %d lookups\n" % (ciclos, a.consultas))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The programs' questions as the page reads a run by them (PREGUNTAS, OTRA
and RECHAZOS in tools/propiedades.py, written into web/preguntas.js) are
the programs' own texts: each a string literal of its program's ciclo.cpp
(the rejections of common/dialogo.cpp), ending where the literal ends, so
that a question reworded or given a trailing blank in either place fails
here instead of leaving the page keeping no result."""

import os
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(RAIZ, "tools"))
import propiedades  # noqa: E402


def fuente(ruta):
    """The source with the macros the texts are spelt with put back as the
    characters they stand for, joined into the literal around them."""
    texto = open(os.path.join(RAIZ, ruta), encoding="utf-8").read()
    return texto.replace('" ABRE_INTERROGACION "', "¿").replace('" GRADO "', "°")


def como_literal(texto):
    return texto.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def main():
    problemas = []
    comun = fuente("common/dialogo.cpp")
    for programa, preguntas in propiedades.PREGUNTAS.items():
        ciclo = fuente(f"{programa}/ciclo.cpp")
        textos = [t for t, _ in preguntas] + [propiedades.OTRA[programa]]
        for t in textos:
            if como_literal(t) + '"' not in ciclo:
                problemas.append(f"{programa}: {t!r} is no text of {programa}/ciclo.cpp")
    for t in propiedades.RECHAZOS:
        if como_literal(t) + '"' not in comun:
            problemas.append(f"{t!r} is no text of common/dialogo.cpp")
    for p in problemas:
        print("preguntas: " + p, file=sys.stderr)
    return 1 if problemas else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""The floors of the code and what each may include.

    tests/capas.py [--grafo]

extendido/ is the ground; common/ stands on it; vaptab/ and liqvap/ on
common/; vapor/, the library, on both programs; vaplote/ on vapor/ and
common/ alone (never on the programs past the library); if97/
stands alone. tests/, bench/
and the fuzz targets may use any floor. Every quoted include is resolved as
the compiler does: the including file's folder first, then the libraries'
include directories, one folder each. Fails when an include runs by a
relative path (".."), when a header is found in no folder or in more than
one, when it runs up or across the floors, or when another folder reaches
into vaptab/, liqvap/ or vapor/ past their public headers (vaptab.h,
liqvap.h, vapor.h).
--grafo prints which folder includes which.
"""

import os
import re
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CARPETAS = ["extendido", "common", "if97", "vaptab", "liqvap", "vapor", "vaplote",
            "tests/apoyo", "tests/fuzz", "tests/if97", "tests", "bench"]
PUEDE = {
    "extendido": {"extendido"},
    "common": {"common", "extendido"},
    "if97": {"if97"},
    "vaptab": {"vaptab", "common", "extendido"},
    "liqvap": {"liqvap", "common", "extendido"},
    "vapor": {"vapor", "vaptab", "liqvap", "common", "extendido"},
    # The library's first client: the lookups, the reading rule and the
    # number texts only through vapor.h; its streams from common/.
    "vaplote": {"vaplote", "vapor", "common"},
}
PUBLICO = {"vaptab": {"vaptab.h"}, "liqvap": {"liqvap.h"}, "vapor": {"vapor.h"}}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def carpeta(ruta):
    for c in CARPETAS:
        if ruta == c or ruta.startswith(c + "/"):
            return c
    return None


def fuentes():
    for c in CARPETAS:
        for nombre in sorted(os.listdir(os.path.join(RAIZ, c))):
            if nombre.endswith((".h", ".c", ".cpp")):
                yield f"{c}/{nombre}"


def main():
    todos = list(fuentes())
    donde = {}
    for f in todos:
        donde.setdefault(os.path.basename(f), set()).add(carpeta(f))
    problemas, grafo = [], {}
    for f in todos:
        de = carpeta(f)
        texto = open(os.path.join(RAIZ, f), encoding="utf-8", errors="replace").read()
        for inc in INCLUDE.findall(texto):
            if ".." in inc.split("/"):
                problemas.append(f"{f}: includes \"{inc}\" by a relative path")
                continue
            if os.path.exists(os.path.join(RAIZ, de, inc)):
                a = de
            elif len(donde.get(inc, ())) == 1:
                a = next(iter(donde[inc]))
            else:
                problemas.append(f"{f}: \"{inc}\" is in "
                                 f"{sorted(donde[inc]) if inc in donde else 'no folder'}")
                continue
            if a != de:
                grafo.setdefault(de, set()).add(a)
            if de in PUEDE and a not in PUEDE[de]:
                problemas.append(f"{f}: {de}/ may not include {a}/{inc}")
            if a in PUBLICO and de != a and inc not in PUBLICO[a]:
                problemas.append(f"{f}: {a}/{inc} is not {a}'s public header")
    if "--grafo" in sys.argv[1:]:
        for de in CARPETAS:
            if de in grafo:
                print(f"{de}/ -> " + ", ".join(f"{a}/" for a in CARPETAS if a in grafo[de]))
    for p in problemas:
        print("capas: " + p, file=sys.stderr)
    return 1 if problemas else 0


if __name__ == "__main__":
    sys.exit(main())

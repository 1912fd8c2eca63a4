"""The catalogue of the programs' properties: per program, in the order of
its result lines, each property's key, its table column (None: not a
column of the table), its menu number (None: not in the menu), its name
and its unit. tools/gentablas.py writes from it vaptab/propiedades.h,
liqvap/propiedades.h and web/propiedades.json; vaplote and the web page
take their names and units from those. The programs' menus and result
lines are literal texts of their own, held equal to this by the tests.

PROPIEDADES holds only what a program prints, one entry per result line:
vaplote and the page read each printed line into its property's place.
A value that vaplote or the page works out and the program does not
print goes in APARTE, never among the result lines: there it would have
no line to be read from. The generated headers refuse at compile time a
catalogue that breaks this (common/propiedad.h).

A unit has three forms: as the programs write it (ASCII but for the degree
sign, which the console writes in code page 437 and vaplote in UTF-8), as
the page sets it in type, and as a screen reader says it.
"""

# unit as written: (as set in type, as spoken)
UNIDADES = {
    "°C": ("°C", "grados Celsius"),
    "Pa": ("Pa", "pascales"),
    "cm^3/g": ("cm³/g", "centímetros cúbicos por gramo"),
    "kJ/kg": ("kJ/kg", "kilojulios por kilogramo"),
    "kJ/(kg.K)": ("kJ/(kg·K)", "kilojulios por kilogramo y kelvin"),
}

# (key, table column, menu number, name, unit as written)
PROPIEDADES = {
    # The result block: T, the pressure as typed (no column of a block:
    # each block has one pressure), then v, u, h, s.
    "vaptab": [
        ("T", 0, 1, "temperatura", "°C"),
        ("P", None, None, "presión", "Pa"),
        ("v", 1, 2, "volumen específico", "cm^3/g"),
        ("u", 2, 3, "energía interna", "kJ/kg"),
        ("h", 3, 4, "entalpía", "kJ/kg"),
        ("s", 4, 5, "entropía", "kJ/(kg.K)"),
    ],
    # Every column of the table. ug and hg keep their numbers, 6 and 9:
    # the menu shows them NO DISPONIBLE but takes them.
    "liqvap": [
        ("T", 0, 1, "temperatura de saturación", "°C"),
        ("P", 1, 2, "presión de saturación", "Pa"),
        ("vf", 2, 3, "volumen específico del líquido", "cm^3/g"),
        ("vg", 3, 4, "volumen específico del vapor", "cm^3/g"),
        ("uf", 4, 5, "energía interna del líquido", "kJ/kg"),
        ("ug", 5, 6, "energía interna del vapor", "kJ/kg"),
        ("hf", 6, 7, "entalpía del líquido", "kJ/kg"),
        ("hfg", 7, 8, "entalpía de vaporización", "kJ/kg"),
        ("hg", 8, 9, "entalpía del vapor", "kJ/kg"),
        ("sf", 9, 10, "entropía del líquido", "kJ/(kg.K)"),
        ("sg", 10, 11, "entropía del vapor", "kJ/(kg.K)"),
    ],
}


# Values of vaplote's or the page's own, per program, as in PROPIEDADES
# (their menu number always None: the program does not know them).
APARTE = {
    "vaptab": [],
    "liqvap": [],
}

# What each program writes when it waits for an answer, from the tab on
# (the line feeds before it vary with what came before), and what the
# answer is; the repeat question apart, as it closes a lookup; and the
# rejections of an answer, after which the program drops the rest of its
# line. The inverted question mark as the page's build writes it (UTF-8;
# the console's is code page 437). tools/gentablas.py writes these into
# web/preguntas.js, the texts the page reads a run by; tests/preguntas.py
# holds them equal to the programs' own literal texts.
PREGUNTAS = {
    "vaptab": [
        ("\t PRESION [Pa]: ", "P"),
        ("\t SELECCION: ", "seleccion"),
        ("\t VALOR: ", "valor"),
    ],
    "liqvap": [
        ("\t SELECCION: ", "seleccion"),
        ("\t VALOR: ", "valor"),
    ],
}
OTRA = {
    "vaptab": "\t ¿OTRA? (S/N): ",
    "liqvap": "\t ¿OTRA? (S/N):",
}
RECHAZOS = ["DATO NO VALIDO", "SELECCION NO VALIDA"]

# The columns of each program's table (vaptab's per pressure block), every
# one a result line; and the result lines that are no column, which the
# program fills from what is typed (vaptab's pressure).
COLUMNAS_TABLA = {"vaptab": 5, "liqvap": 11}
SIN_COLUMNA = {"vaptab": ("P",), "liqvap": ()}


def comprobar():
    """The catalogue's own rules: every unit known, keys distinct, the table
    columns each once and in order, the menu numbers distinct, a result
    line with no column only where the program fills it from its input,
    no menu number for a value apart. The headers assert the same."""
    problemas = []
    for programa, lista in PROPIEDADES.items():
        aparte = APARTE[programa]
        claves = [p[0] for p in lista + aparte]
        columnas = [p[1] for p in lista if p[1] is not None]
        menus = [p[2] for p in lista if p[2] is not None]
        if len(set(claves)) != len(claves):
            problemas.append(f"{programa}: a key twice")
        if columnas != list(range(COLUMNAS_TABLA[programa])):
            problemas.append(f"{programa}: table columns not 0 to "
                             f"{COLUMNAS_TABLA[programa] - 1}, each once, in order")
        if len(set(menus)) != len(menus):
            problemas.append(f"{programa}: a menu number twice")
        sin = tuple(p[0] for p in lista if p[1] is None)
        if sin != SIN_COLUMNA[programa]:
            problemas.append(f"{programa}: result lines with no table column {sin}, "
                             f"not {SIN_COLUMNA[programa]}: a value the program does "
                             "not print goes in APARTE")
        for p in aparte:
            if p[2] is not None:
                problemas.append(f"{programa}: {p[0]}: a value apart has no menu number")
            if p[1] is not None and not 0 <= p[1] < COLUMNAS_TABLA[programa]:
                problemas.append(f"{programa}: {p[0]}: column {p[1]} not in the table")
        for p in lista + aparte:
            if p[4] not in UNIDADES:
                problemas.append(f"{programa}: {p[0]}: unknown unit {p[4]}")
    return problemas


def cadena_c(texto):
    """A C++ string literal of the text (UTF-8, as the sources are)."""
    return '"' + texto.replace("\\", "\\\\").replace('"', '\\"') + '"'


def lineas_cpp(lista, impresa):
    """The initialisers of a catalogue's entries, one a line."""
    s = []
    for clave, columna, menu, nombre, unidad in lista:
        campos = [cadena_c(clave), "-1" if columna is None else str(columna),
                  "0" if menu is None else str(menu), cadena_c(nombre), cadena_c(unidad),
                  cadena_c(UNIDADES[unidad][0]), "true" if impresa else "false"]
        s.append("    {" + ", ".join(campos) + "},\n")
    return "".join(s)


def cabecera_cpp(programa, aviso):
    s = [aviso]
    s.append(f"// {programa}'s properties in the order of its result lines: the key, the\n"
             "// table column (-1: none), the menu number (0: none), the name and the\n"
             "// unit as the programs write it (the degree sign here in UTF-8; the\n"
             "// console writes it in code page 437) and as set in type, and\n"
             "// whether the program prints it.\n")
    s.append("#pragma once\n\n#include \"propiedad.h\"\n\n")
    # Laid out here, one property a line; the formatter leaves it alone.
    s.append("// clang-format off\n\n")
    s.append(f"namespace {programa} {{\n\n")
    lista = PROPIEDADES[programa]
    aparte = APARTE[programa]
    s.append(f"enum {{ LINEAS_RESULTADO = {len(lista)} }};\n")
    s.append(f"enum {{ COLUMNAS_TABLA = {COLUMNAS_TABLA[programa]}, "
             f"LINEAS_SIN_COLUMNA = {len(SIN_COLUMNA[programa])}, "
             f"VALORES_APARTE = {len(aparte)} }};\n\n")
    s.append("inline constexpr Propiedad CATALOGO[LINEAS_RESULTADO] = {\n")
    s.append(lineas_cpp(lista, True))
    s.append("};\n\n")
    if aparte:
        s.append("// Values of vaplote's or the page's own, which the program does not print.\n")
        s.append("inline constexpr Propiedad APARTE[VALORES_APARTE] = {\n")
        s.append(lineas_cpp(aparte, False))
        s.append("};\n\n")
    else:
        s.append("// No value of vaplote's or the page's own: APARTE[VALORES_APARTE] once\n"
                 "// there is one.\n\n")
    s.append("static_assert(catalogo_impreso(CATALOGO), \"every result line is printed\");\n")
    s.append("static_assert(columnas_una_vez(CATALOGO, COLUMNAS_TABLA),\n"
             "              \"each table column is one result line, none outside the table\");\n")
    s.append("static_assert(lineas_sin_columna(CATALOGO) == LINEAS_SIN_COLUMNA,\n"
             "              \"a result line with no table column has no number to be read from: \"\n"
             "              \"a value the program does not print goes apart\");\n")
    s.append("static_assert(menus_distintos(CATALOGO), \"each menu number once\");\n")
    if aparte:
        s.append("static_assert(aparte_valido(APARTE, COLUMNAS_TABLA),\n"
                 "              \"a value apart is not printed, has no menu number, \"\n"
                 "              \"and any column it has is in the table\");\n")
    s.append(f"\n}}  // namespace {programa}\n")
    return "".join(s)


def json_pagina():
    """web/propiedades.json: per program an array in result-line order, then
    the values apart ("impresa": false)."""
    import json
    datos = {}
    for programa, lista in PROPIEDADES.items():
        datos[programa] = [
            {"clave": clave, "columna": columna, "menu": menu, "nombre": nombre,
             "unidad": unidad, "unidad_tipografica": UNIDADES[unidad][0],
             "unidad_hablada": UNIDADES[unidad][1], "impresa": impresa}
            for impresa, entradas in ((True, lista), (False, APARTE[programa]))
            for clave, columna, menu, nombre, unidad in entradas]
    texto = json.dumps(datos, ensure_ascii=False, indent=2)
    return texto + "\n"


def preguntas_js(aviso):
    """web/preguntas.js: the programs' questions and rejections, as the page
    reads a run by them (transcripcion.js)."""
    import json

    def js(x):
        return json.dumps(x, ensure_ascii=False)

    s = [aviso.replace("tools/propiedades.py", "tools/propiedades.py (PREGUNTAS, OTRA, RECHAZOS)")]
    s.append("// What each program asks, in its own words, from the tab on, and what\n"
             "// the answer is; its repeat question; the rejections of an answer.\n\n")
    s.append("export const PREGUNTAS = {\n")
    for programa, lista in PREGUNTAS.items():
        s.append(f"  {programa}: {{\n")
        for texto, respuesta in lista:
            s.append(f"    {js(texto)}: {js(respuesta)},\n")
        s.append("  },\n")
    s.append("};\n\n")
    s.append("export const OTRA = {\n")
    for programa, texto in OTRA.items():
        s.append(f"  {programa}: {js(texto)},\n")
    s.append("};\n\n")
    s.append(f"export const RECHAZOS = [{', '.join(js(r) for r in RECHAZOS)}];\n")
    return "".join(s)

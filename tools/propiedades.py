"""The catalogue of the programs' properties: per program, in the order of
its result lines, each property's key, its table column (None: not a
column of the table), its menu number (None: not in the menu), its name
and its unit. tools/gentablas.py writes from it vaptab/propiedades.h,
liqvap/propiedades.h and web/propiedades.json; vaplote and the web page
take their names and units from those. The programs' menus and result
lines are literal texts of their own, held equal to this by the tests.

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


def comprobar():
    """The catalogue's own rules: every unit known, keys distinct, the table
    columns each once and in order, the menu numbers distinct."""
    problemas = []
    for programa, lista in PROPIEDADES.items():
        claves = [p[0] for p in lista]
        columnas = [p[1] for p in lista if p[1] is not None]
        menus = [p[2] for p in lista if p[2] is not None]
        if len(set(claves)) != len(claves):
            problemas.append(f"{programa}: a key twice")
        if columnas != list(range(len(columnas))):
            problemas.append(f"{programa}: table columns not 0, 1, ... in order")
        if len(set(menus)) != len(menus):
            problemas.append(f"{programa}: a menu number twice")
        for p in lista:
            if p[4] not in UNIDADES:
                problemas.append(f"{programa}: {p[0]}: unknown unit {p[4]}")
    return problemas


def cadena_c(texto):
    """A C++ string literal of the text (UTF-8, as the sources are)."""
    return '"' + texto.replace("\\", "\\\\").replace('"', '\\"') + '"'


def cabecera_cpp(programa, aviso):
    nulo = "-1"
    s = [aviso]
    s.append(f"// {programa}'s properties in the order of its result lines: the key, the\n"
             "// table column (-1: none), the menu number (0: none), the name and the\n"
             "// unit as the programs write it (the degree sign here in UTF-8; the\n"
             "// console writes it in code page 437) and as set in type.\n")
    s.append("#pragma once\n\n#include \"propiedad.h\"\n\n")
    s.append(f"namespace {programa} {{\n\n")
    lista = PROPIEDADES[programa]
    s.append(f"enum {{ LINEAS_RESULTADO = {len(lista)} }};\n\n")
    s.append("inline constexpr Propiedad CATALOGO[LINEAS_RESULTADO] = {\n")
    for clave, columna, menu, nombre, unidad in lista:
        campos = [cadena_c(clave), nulo if columna is None else str(columna),
                  "0" if menu is None else str(menu), cadena_c(nombre), cadena_c(unidad),
                  cadena_c(UNIDADES[unidad][0])]
        s.append("    {" + ", ".join(campos) + "},\n")
    s.append(f"}};\n\n}}  // namespace {programa}\n")
    return "".join(s)


def json_pagina():
    """web/propiedades.json: per program an array in result-line order."""
    import json
    datos = {}
    for programa, lista in PROPIEDADES.items():
        datos[programa] = [
            {"clave": clave, "columna": columna, "menu": menu, "nombre": nombre,
             "unidad": unidad, "unidad_tipografica": UNIDADES[unidad][0],
             "unidad_hablada": UNIDADES[unidad][1]}
            for clave, columna, menu, nombre, unidad in lista]
    texto = json.dumps(datos, ensure_ascii=False, indent=2)
    return texto + "\n"

"""consultas(df) against vaplote itself: the same CSV through both, read
back by pandas; and the loading of the library from each place it may be."""

import io
import os
import random
import shutil
import subprocess
import sys

import numpy as np
import pandas as pd
import pytest

import vapor

VAPLOTE = os.environ.get("VAPLOTE")


def _filas(n, semilla):
    """Rows of both programs, every property by key or number, values in
    and out of the tables, numbers with a point or in exponent form."""
    rng = random.Random(semilla)
    filas = []
    for _ in range(n):
        if rng.random() < 0.5:
            prop = rng.choice("T v u h s".split() + ["1", "2", "3", "4", "5"])
            rango = {"T": (0, 900), "1": (0, 900), "v": (1, 30000), "2": (1, 30000),
                     "s": (5, 10), "5": (5, 10)}.get(prop, (2000, 4500))
            p = rng.choice([f"{rng.uniform(5000, 33e6):.6g}", "20000", "6000", "32000000"])
            filas.append(("vaptab", p, prop, f"{rng.uniform(*rango):.7g}"))
        else:
            prop = rng.choice("T P vf vg uf ug hf hfg hg sf sg".split() + ["4", "9", "11"])
            filas.append(("liqvap", "", prop, rng.choice([f"{rng.uniform(0, 3000):.6g}",
                                                          f"{rng.uniform(0, 3e7):.4e}"])))
    return filas


@pytest.mark.skipif(not VAPLOTE, reason="VAPLOTE names no vaplote")
def test_consultas_es_vaplote():
    filas = _filas(3000, 5)
    csv = "programa,presion,propiedad,valor,nombre\n" + "".join(
        f"{a},{b},{c},{d},fila{i}\n" for i, (a, b, c, d) in enumerate(filas))
    r = subprocess.run([VAPLOTE], input=csv.encode(), capture_output=True, check=True)
    suyo = pd.read_csv(io.BytesIO(r.stdout), dtype={"mensaje": str}, keep_default_na=False,
                       na_values={c: [""] for c in ["presion [Pa]"]})
    nuestro = vapor.consultas(pd.read_csv(io.StringIO(csv), dtype={"propiedad": str}))
    assert list(nuestro.columns) == list(suyo.columns)
    for c in suyo.columns[4:-2]:
        a = pd.to_numeric(suyo[c].replace("", np.nan)).to_numpy(dtype=float)
        b = nuestro[c].to_numpy(dtype=float)
        assert np.array_equal(a, b, equal_nan=True), c
    assert list(nuestro["mensaje"]) == list(suyo["mensaje"])
    assert list(nuestro["nombre"]) == list(suyo["nombre"])
    assert (nuestro["mensaje"] == "").sum() > 500


@pytest.mark.parametrize("tabla, dice", [
    ({"programa": ["vaptab"], "presion": [20000], "propiedad": ["T"]}, "faltan las columnas valor"),
    ({"programa": ["vaptab", "vaptab"], "presion": [20000, 20000], "propiedad": ["T", "h"],
      "valor": [200, np.nan]}, r"fila 1: falta el valor|fila 1: valor NaN"),
    ({"programa": ["liqvap"], "presion": [20000], "propiedad": ["T"], "valor": [100]},
     "fila 0: liqvap no lleva presión"),
    ({"programa": ["vapor"], "presion": [20000], "propiedad": ["T"], "valor": [100]},
     "fila 0: programa desconocido 'vapor'"),
    ({"programa": ["vaptab"], "presion": [None], "propiedad": ["T"], "valor": [100]},
     "fila 0: falta la presión"),
])
def test_consultas_con_una_celda_mala(tabla, dice):
    with pytest.raises(ValueError, match=dice):
        vapor.consultas(pd.DataFrame(tabla))


def _importar(entorno, paquetes):
    """Where a fresh interpreter loads the library from."""
    codigo = "import vapor, vapor._biblioteca as b; print(b.L._name)"
    r = subprocess.run([sys.executable, "-c", codigo], capture_output=True, text=True,
                       env=dict(entorno, PYTHONPATH=paquetes))
    assert r.returncode == 0, r.stderr
    return r.stdout.strip()


def test_la_biblioteca_desde_cada_sitio(tmp_path):
    import vapor._biblioteca as b
    construida = os.path.realpath(b.L._name)
    entorno = {k: v for k, v in os.environ.items()
               if k not in ("VAPOR_BIBLIOTECA", "LD_LIBRARY_PATH")}
    # The package as installed in Debian's layout, the library in its
    # multiarch folder, no note of a build tree.
    raiz = tmp_path / "usr"
    paquete = raiz / "lib/python3/dist-packages/vapor"
    shutil.copytree(os.path.dirname(vapor.__file__), paquete,
                    ignore=shutil.ignore_patterns("_ruta.py", "_instalacion.py", "__pycache__"))
    carpeta = raiz / "lib" / (getattr(sys.implementation, "_multiarch", None) or "")
    carpeta.mkdir(parents=True, exist_ok=True)
    shutil.copy(construida, carpeta / b.NOMBRE)
    assert _importar(entorno, str(paquete.parent)) == str(carpeta / b.NOMBRE)
    # By its soname, through the loader.
    otra = tmp_path / "otra"
    otra.mkdir()
    shutil.copy(construida, otra / b.NOMBRE)
    os.remove(carpeta / b.NOMBRE)
    assert _importar(dict(entorno, LD_LIBRARY_PATH=str(otra)), str(paquete.parent)) == b.NOMBRE
    # The build tree's, whatever else there is.
    assert os.path.realpath(_importar(dict(entorno, LD_LIBRARY_PATH=str(otra)),
                                      os.path.dirname(os.path.dirname(vapor.__file__)))) \
        == construida


def test_tras_cmake_install(tmp_path):
    """The install of this build tree, imported with nothing pointing at it."""
    construccion = os.path.dirname(os.path.dirname(os.path.dirname(vapor.__file__)))
    cmake = shutil.which("cmake")
    if not cmake or not os.path.exists(os.path.join(construccion, "CMakeCache.txt")):
        pytest.skip("not run from a build tree with cmake at hand")
    subprocess.run([cmake, "--install", construccion, "--prefix", str(tmp_path)],
                   check=True, capture_output=True)
    entorno = {k: v for k, v in os.environ.items()
               if k not in ("VAPOR_BIBLIOTECA", "LD_LIBRARY_PATH")}
    paquetes = tmp_path / "lib/python3/dist-packages"
    cargada = _importar(entorno, str(paquetes))
    assert cargada.startswith(str(tmp_path) + os.sep) and os.path.exists(cargada)
    r = subprocess.run([sys.executable, "-c", "import vapor; print(vapor.vaptab(20000, 'T', 200))"],
                       capture_output=True, text=True, env=dict(entorno, PYTHONPATH=str(paquetes)))
    assert r.stdout == ("vapor.Estado(vaptab: T=200, P=20000, v=21825.414063, u=2660.917236, "
                        "h=2879.072266, s=8.745821)\n")

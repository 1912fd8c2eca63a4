#!/usr/bin/python3
"""pytest on the module's tests, from the build tree's package.

    python/tests/correr.py PAQUETES PRUEBAS VAPLOTE

Exits 77 (ctest's skip), saying what to install, where pytest, numpy or
pandas is missing: the command that runs the suite still passes. With
VAPOR_PYTEST=obligatorio (CI, which installs them) that is a failure.
"""

import importlib.util
import os
import subprocess
import sys

faltan = [m for m in ("pytest", "numpy", "pandas") if importlib.util.find_spec(m) is None]
if faltan:
    print(f"skipped: {sys.executable} has no {', '.join(faltan)} "
          "(apt-get install python3-pytest python3-numpy python3-pandas)")
    sys.exit(1 if os.environ.get("VAPOR_PYTEST") == "obligatorio" else 77)
paquetes, pruebas, vaplote = sys.argv[1:4]
entorno = dict(os.environ, PYTHONPATH=paquetes, VAPLOTE=vaplote, PYTHONDONTWRITEBYTECODE="1")
entorno.pop("VAPOR_BIBLIOTECA", None)
sys.exit(subprocess.call([sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider",
                          pruebas], env=entorno))

#!/bin/bash
# The committed tables are exactly what the generator makes.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar python3-iapws
/usr/bin/python3 tools/gentablas.py --check

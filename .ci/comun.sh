# Shared by the CI steps: the pass/fail tally (tests/apoyo/contador.sh), the job
# count, and the installation of the Debian packages a machine lacks.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/apoyo/contador.sh"

# Parallel jobs of every build and run: CI_JOBS, or one per processor.
: "${CI_JOBS:=$(nproc)}"
export CI_JOBS

# apt-get update runs once per CI run. Each step is a bash process of its
# own, so nothing a step exports reaches the next: .ci/run names the run in
# CI_RUN, and the first step that installs anything leaves a stamp under
# that name for the rest. A step run by hand is a run of its own.
instalar() {
  local faltan=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || faltan+=("$p")
  done
  [ ${#faltan[@]} -eq 0 ] && return 0
  local sello=/tmp/vaptab-ci-apt-update.${CI_RUN:-$$}
  if [ ! -e "$sello" ]; then
    apt-get update
    touch "$sello"
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${faltan[@]}"
}

# A check counted as comprobar counts it, for the steps whose checks are
# builds and runs with long output: that output shown only when it fails.
comprobar_callado() {  # description command...
  local que=$1 salida
  shift
  salida=$(mktemp)
  if "$@" >"$salida" 2>&1; then
    aprobar "$que"
  else
    suspender "$que"
    sed 's/^/      /' "$salida" | head -30
  fi
  rm -f "$salida"
}

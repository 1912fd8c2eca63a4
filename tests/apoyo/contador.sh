# The pass/fail tally of every shell check, the CI steps' and tests/*.sh
# alike. Source it, count each check, and end with resumen NAME: it prints
# "NAME: N passed, M failed" and fails when any check did, so that a
# script that ends with it reports its checks and exits with their outcome.
#   comprobar DESCRIPTION COMMAND...  runs the command and counts it: "ok:"
#                                     or "FAILED:" with the description; on
#                                     a failure al_suspender runs, when the
#                                     script defines it (to show a screen).
#   aprobar [DESCRIPTION]             counts a pass (silent without text)
#   suspender DESCRIPTION             counts a failure and says which
aprobadas=0
fallidas=0

aprobar() {
  aprobadas=$((aprobadas + 1))
  [ $# -eq 0 ] || echo "ok: $*"
}

suspender() {
  fallidas=$((fallidas + 1))
  echo "FAILED: $*"
}

comprobar() {
  local que=$1
  shift
  if "$@"; then
    aprobar "$que"
  else
    suspender "$que"
    if declare -F al_suspender >/dev/null; then al_suspender; fi
  fi
  return 0
}

resumen() {
  echo "$1: $aprobadas passed, $fallidas failed"
  [ "$fallidas" -eq 0 ]
}

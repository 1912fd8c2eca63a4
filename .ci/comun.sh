# Shared by the CI steps: install Debian packages that this machine lacks,
# running apt-get update once per CI run.
instalar() {
  local faltan=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || faltan+=("$p")
  done
  [ ${#faltan[@]} -eq 0 ] && return 0
  if [ ! -f /tmp/.ci_apt_actualizado.$$ ] && [ -z "${CI_APT_ACTUALIZADO:-}" ]; then
    apt-get update
    export CI_APT_ACTUALIZADO=1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${faltan[@]}"
}

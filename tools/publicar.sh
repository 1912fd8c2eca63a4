#!/bin/bash
# A release of the last commit: every artefact in dist/, and SHA256SUMS.
#
#   bash tools/publicar.sh
#
#   vaptab-liqvap_VERSION-1_amd64.deb    Debian package, x86-64
#   vaptab-liqvap_VERSION-1_arm64.deb    Debian package, 64-bit ARM
#   vaptab-liqvap-VERSION-win64.zip      the Windows programs, manuals, readme
#   vaptab-liqvap-VERSION-web.zip        the web page, for any static server
#   vaptab-liqvap-VERSION.tar.gz         the source of the commit
#
# The artefacts are made from the commit, exported by git, not from the
# working tree, and they are reproducible: two runs of one commit, from
# clones at any two paths and at any two times, give the same bytes. Every
# time stamp is the commit's (SOURCE_DATE_EPOCH), no path of this machine
# reaches a binary (-ffile-prefix-map), the archives hold their files in
# one order with one owner and fixed modes, and gzip writes no name or
# time. PUBLICAR_JOBS sets the parallel jobs of the builds (default: the
# processors, at most 8).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

# --- The tools, each with the Debian package that has it.
herramientas=(
  git:git cmake:cmake make:make gcc:gcc g++:g++
  aarch64-linux-gnu-g++:g++-aarch64-linux-gnu
  aarch64-linux-gnu-strip:binutils-aarch64-linux-gnu
  x86_64-w64-mingw32-g++:g++-mingw-w64-x86-64
  x86_64-w64-mingw32-strip:binutils-mingw-w64-x86-64
  emcmake:emscripten node:nodejs npm:npm
  groff:groff-base preconv:groff-base gzip:gzip zip:zip
  dpkg:dpkg sha256sum:coreutils
)
faltan=()
for h in "${herramientas[@]}"; do
  command -v "${h%%:*}" >/dev/null || faltan+=("${h%%:*} (apt-get install ${h#*:})")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "publicar: missing tools:" >&2
  printf '  %s\n' "${faltan[@]}" >&2
  exit 1
fi

# --- One environment for every step, whoever runs it.
export SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export TZ=UTC LC_ALL=C.UTF-8
umask 022
version=$(sed -n 's/^project(vaptab_liqvap VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "publicar: no version in CMakeLists.txt" >&2; exit 1; }
nombre=vaptab-liqvap-$version
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "publicar: the working tree differs from $(git rev-parse --short HEAD);" \
       "the artefacts are made from the commit, without those changes" >&2
fi
jobs=${PUBLICAR_JOBS:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8

trabajo=$raiz/build-publicar
dist=$raiz/dist
rm -rf "$trabajo" "$dist"
mkdir -p "$trabajo" "$dist"
fuente=$trabajo/$nombre

# --- The source: the commit as git exports it, in modes 644 and 755 and
# owned by root, which is also the tree the programs are built from.
git -c tar.umask=022 archive --format=tar --prefix="$nombre/" HEAD | gzip -9n >"$dist/$nombre.tar.gz"
tar -xzf "$dist/$nombre.tar.gz" -C "$trabajo"

# The same flags whoever runs it: none of the caller's. No path of this
# machine in any object: the sources and builds all lie under $trabajo,
# which every compiler sees as ".".
unset CPPFLAGS LDFLAGS EMCC_CFLAGS CMAKE_BUILD_TYPE CMAKE_GENERATOR CMAKE_TOOLCHAIN_FILE
export CFLAGS="-ffile-prefix-map=$trabajo=."
export CXXFLAGS="-ffile-prefix-map=$trabajo=."

# A zip of directory $2's folder $3, as $1: its files in byte order, each
# with the commit's time, mode 644 (755 for programs) and no owner.
zip_fijo() {
  local zip=$1 dir=$2 carpeta=$3
  find "$dir/$carpeta" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  find "$dir/$carpeta" -type f -exec chmod 644 {} +
  find "$dir/$carpeta" -type f \( -name '*.exe' \) -exec chmod 755 {} +
  (cd "$dir" && find "$carpeta" -type f | LC_ALL=C sort |
     zip -q -X -D -9 "$zip" -@)
}

# --- The four builds run side by side; each writes its log, shown only
# when it fails.
construir() {  # name, then the cmake configure arguments
  local b=$trabajo/$1
  shift
  cmake -S "$fuente" -B "$b" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF "$@" &&
    cmake --build "$b" -j"$jobs"
}

deb() {  # name: the package of that build, into dist/
  (cd "$trabajo/$1" && cpack -G DEB) && mv "$trabajo/$1"/*.deb "$dist/"
}

# The Debian packages' programs hardened as Debian builds its own: libc's
# checked functions, and a read-only table of relocations, bound at start.
debian() {  # name, then the cmake configure arguments
  CFLAGS="$CFLAGS -D_FORTIFY_SOURCE=2" CXXFLAGS="$CXXFLAGS -D_FORTIFY_SOURCE=2" \
    LDFLAGS="-Wl,-z,relro -Wl,-z,now" construir "$@" && deb "$1"
}
amd64() { debian amd64; }
arm64() { debian arm64 --toolchain "$fuente/cmake/aarch64-linux-gnu.cmake"; }
# The Windows programs stripped by the linker, which writes no time stamp
# (--no-insert-timestamp): strip would put one back in the header.
win64() {
  construir win64 --toolchain "$fuente/cmake/x86_64-w64-mingw32.cmake" \
            -DCMAKE_EXE_LINKER_FLAGS_RELWITHDEBINFO=-s &&
    cmake --install "$trabajo/win64" --prefix "$trabajo/zip-win64/$nombre-win64" &&
    zip_fijo "$dist/$nombre-win64.zip" "$trabajo/zip-win64" "$nombre-win64"
}
web() {
  npm ci --prefix "$fuente/web" --no-audit --no-fund &&
    (cd "$fuente" && emcmake cmake -S . -B "$trabajo/web" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEB=ON) &&
    cmake --build "$trabajo/web" -j"$jobs" || return 1
  # The page folder as the build wrote it, with the licences, and without
  # what a server has no use for (hidden files, source maps).
  local pagina=$trabajo/zip-web/$nombre-web
  mkdir -p "$pagina"
  cp -R "$trabajo/web/web/." "$pagina/"
  find "$pagina" \( -name '.*' -o -name '*.map' \) -prune -exec rm -rf {} +
  cp "$fuente/LICENSE" "$pagina/LICENSE.txt"
  cp "$fuente/web/node_modules/@xterm/xterm/LICENSE" "$pagina/LICENSE-xterm.txt"
  zip_fijo "$dist/$nombre-web.zip" "$trabajo/zip-web" "$nombre-web"
}

inicio=$SECONDS
pids=()
for b in amd64 arm64 win64 web; do
  "$b" >"$trabajo/$b.log" 2>&1 &
  pids+=("$!:$b")
done
fallos=0
for p in "${pids[@]}"; do
  if ! wait "${p%%:*}"; then
    echo "publicar: the ${p#*:} build failed:" >&2
    tail -40 "$trabajo/${p#*:}.log" >&2
    fallos=$((fallos + 1))
  fi
done
[ $fallos -eq 0 ] || exit 1

(cd "$dist" && LC_ALL=C ls | grep -v '^SHA256SUMS$' | xargs sha256sum >SHA256SUMS)
echo "publicar: $nombre from $(git rev-parse --short HEAD) in $((SECONDS - inicio)) s, in $dist:"
(cd "$dist" && LC_ALL=C ls -l | awk 'NR > 1 {printf "  %8d  %s\n", $5, $9}')

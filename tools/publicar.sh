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
#
# The commit must be a release's: the Debian changelog's top entry and
# NEWS.md name the version of CMakeLists.txt. dist/ also gets NOTAS.md,
# the release notes: the version, the commit, each artefact with its size
# and SHA-256, and how to check and install each. The clone may lie at any
# path, blanks and accents included; dist/ is replaced only once every
# artefact is made.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd -P)
cd "$raiz"

# A release is made from a commit: an unpacked tarball has none (and one
# unpacked inside another repository's work tree is not that repository).
if ! command -v git >/dev/null || ! git rev-parse --verify -q HEAD >/dev/null 2>&1 ||
   [ "$(git rev-parse --show-toplevel)" != "$raiz" ]; then
  echo "publicar: needs git and a clone of the repository, as a release is made from a" \
       "commit (an unpacked tarball builds with: cmake -S . -B build && cmake --build build)" >&2
  exit 1
fi

# --- The tools, each with the Debian package that has it.
herramientas=(
  git:git cmake:cmake make:make gcc:gcc g++:g++
  aarch64-linux-gnu-g++:g++-aarch64-linux-gnu
  aarch64-linux-gnu-strip:binutils-aarch64-linux-gnu
  x86_64-w64-mingw32-g++:g++-mingw-w64-x86-64
  x86_64-w64-mingw32-strip:binutils-mingw-w64-x86-64
  x86_64-w64-mingw32-windres:binutils-mingw-w64-x86-64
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
commit=$(git rev-parse HEAD)

# --- The version, from the commit's CMakeLists.txt, and the commit's
# changelog and news must both be of it.
version=$(git show HEAD:CMakeLists.txt |
            sed -n 's/^project(vaptab_liqvap VERSION \([0-9.]*\).*/\1/p')
[ -n "$version" ] || { echo "publicar: no version in CMakeLists.txt" >&2; exit 1; }
if ! git show HEAD:docs/changelog.Debian | head -1 | grep -q "^vaptab-liqvap ($version-1) "; then
  echo "publicar: the top entry of docs/changelog.Debian is not version $version-1:" \
       "add its entry, with the date of the release" >&2
  exit 1
fi
if ! git show HEAD:NEWS.md | grep -q "^## $version "; then
  echo "publicar: NEWS.md has no section \"## $version (date)\": say what $version brings" >&2
  exit 1
fi
nombre=vaptab-liqvap-$version
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "publicar: the working tree differs from $(git rev-parse --short HEAD);" \
       "the artefacts are made from the commit, without those changes" >&2
fi
jobs=${PUBLICAR_JOBS:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8

# The builds run in a folder of their own whose path is plain, whatever
# the clone's: the compilers' path map is a flag in CFLAGS, which CMake
# splits at blanks.
tmp=${TMPDIR:-/tmp}
[[ $tmp =~ ^[A-Za-z0-9/._+-]+$ ]] || tmp=/tmp
trabajo=$(mktemp -d "$tmp/vaptab-publicar.XXXXXX")
# Removed when the release is made; after a failure, left for a look.
trap 'if [ $? -eq 0 ]; then rm -rf "$trabajo"; else echo "publicar: the builds are in $trabajo" >&2; fi' EXIT
dist=$raiz/dist
hechos=$trabajo/dist
mkdir -p "$hechos"
fuente=$trabajo/$nombre

# --- The source: the commit as git exports it, in modes 644 and 755 and
# owned by root, which is also the tree the programs are built from.
git -c tar.umask=022 archive --format=tar --prefix="$nombre/" HEAD | gzip -9n >"$hechos/$nombre.tar.gz"
tar -xzf "$hechos/$nombre.tar.gz" -C "$trabajo"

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
  (cd "$trabajo/$1" && cpack -G DEB) && mv "$trabajo/$1"/*.deb "$hechos/"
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
    zip_fijo "$hechos/$nombre-win64.zip" "$trabajo/zip-win64" "$nombre-win64"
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
  # How to serve the folder, in both languages, and the accuracy report
  # with its plots, as text files for any system.
  local texto
  for texto in pagina/LEEME.txt:LEEME.txt pagina/README.txt:README.txt accuracy.md:accuracy.txt; do
    cmake -DMODO=windows -DENTRADA="$fuente/docs/${texto%%:*}" -DSALIDA="$pagina/${texto#*:}" \
          -DVERSION="$version" -P "$fuente/cmake/documento.cmake" || return 1
  done
  cp "$fuente"/docs/precision_*.png "$pagina/"
  zip_fijo "$hechos/$nombre-web.zip" "$trabajo/zip-web" "$nombre-web"
}

# --- The release notes: NEWS.md's section of this version, then each
# artefact with its size and SHA-256, how to check it and how to install it.
notas() {
  local deb=vaptab-liqvap_$version-1 f etiqueta
  etiqueta=$(git tag --points-at HEAD | grep -x "v$version" || true)
  echo "# vaptab-liqvap $version"
  echo
  if [ -n "$etiqueta" ]; then
    echo "Release $version, tag \`$etiqueta\`, commit \`$commit\` of $(git log -1 --format=%cs)."
  else
    echo "Built from commit \`$commit\` of $(git log -1 --format=%cs), which is not tagged" \
         "\`v$version\`: the files keep the name of version $version until the next is set."
  fi
  echo
  git show HEAD:NEWS.md | awk -v v="$version" '
    /^## / { dentro = ($2 == v); if (dentro) { sub(/^## /, "## What is new in "); print; next } }
    dentro'
  echo
  echo "## Files"
  echo
  echo "| File | Size | SHA-256 |"
  echo "|---|--:|---|"
  for f in "${deb}_amd64.deb" "${deb}_arm64.deb" "$nombre-win64.zip" "$nombre-web.zip" "$nombre.tar.gz"; do
    echo "| \`$f\` | $(stat -c %s "$hechos/$f") bytes | \`$(sha256sum "$hechos/$f" | cut -d' ' -f1)\` |"
  done
  cat <<FIN

## Checking a download

Each file's SHA-256 must be the one above, which \`SHA256SUMS\` lists too.
On Linux, in the folder of the downloads and SHA256SUMS:

    sha256sum -c --ignore-missing SHA256SUMS

On macOS, \`shasum -a 256 FILE\`; on Windows, at a console:

    certutil -hashfile $nombre-win64.zip SHA256

## Installing

- **Debian 12 or Ubuntu 22.04 and later, x86-64** — \`${deb}_amd64.deb\`:

      sudo apt install ./${deb}_amd64.deb

  Then \`vaptab\`, \`liqvap\` and \`vaplote\` at a terminal, \`man vaptab\`
  (\`man -L es vaptab\` in Spanish); README, NEWS and the accuracy report in
  \`/usr/share/doc/vaptab-liqvap/\`. \`sudo apt remove vaptab-liqvap\` removes it.
- **The same on 64-bit ARM** (a Raspberry Pi with a 64-bit system, an ARM
  server) — \`${deb}_arm64.deb\`, installed the same way.
- **Windows 10 and 11, x64** — \`$nombre-win64.zip\`: unzip it into a
  folder, open a console there (type \`cmd\` in Explorer's address bar) and
  type \`vaptab\`, \`liqvap\` or \`vaplote\`. \`LEEME.txt\` says more, with the
  example files beside it. Nothing to install.
- **The web page** — \`$nombre-web.zip\`: unzip it and serve its folder
  with any static server, under a sub-path too; on this computer,
  \`python3 -m http.server\` in the folder, then http://localhost:8000/.
  \`LEEME.txt\` and \`README.txt\` in it say more.
- **The source** — \`$nombre.tar.gz\`: needs a C++17 compiler and CMake;
  no git and no network.

      tar -xzf $nombre.tar.gz && cd $nombre
      cmake -S . -B build && cmake --build build && build/vaptab

  \`ctest --test-dir build --output-on-failure\` runs the tests
  (GoogleTest, tmux and valgrind where installed).
FIN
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

(cd "$hechos" && LC_ALL=C ls | grep -v '^SHA256SUMS$' | xargs sha256sum >SHA256SUMS)
notas >"$hechos/NOTAS.md"
rm -rf "$dist"
mv "$hechos" "$dist"
echo "publicar: $nombre from $(git rev-parse --short HEAD) in $((SECONDS - inicio)) s, in $dist:"
(cd "$dist" && LC_ALL=C ls -l | awk 'NR > 1 {printf "  %8d  %s\n", $5, $9}')

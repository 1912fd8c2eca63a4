#!/bin/bash
# A release of the last commit: every artefact in dist/, and SHA256SUMS.
#
#   bash tools/publicar.sh
#
#   vaptab-liqvap_VERSION-1_ARCH.deb     Debian package of the programs
#   libvapor1_VERSION-1_ARCH.deb         the library, shared
#   libvapor-dev_VERSION-1_ARCH.deb      its header, static library, vapor.pc,
#                                        CMake package and vapor(3)
#   python3-vapor_VERSION-1_ARCH.deb     its Python module
#                                        (each for amd64 and for arm64)
#   vaptab-liqvap-VERSION-win64.zip      the Windows programs, manuals, readme,
#                                        the library as a DLL, its module
#   vaptab-liqvap-VERSION-web.zip        the web page, for any static server
#   vapor-VERSION-PLATFORM.oxt           the LibreOffice extension, for
#                                        linux-x86_64, linux-aarch64 and
#                                        windows-x86_64
#   vaptab-liqvap-VERSION.tar.gz         the source of the commit
#
# VERSION is the release's, 1.3, only from the commit tagged v1.3; from any
# other it names the commit (1.3~gitDATE.HASH before the tag, 1.3+git...
# after), as cmake/version.cmake decides for every build.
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
# The commit must be of a release: the Debian changelog's top entry and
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
# The version that every artefact carries, the commit's where it is not
# the release's tag; the source tarball is stamped with it (export-subst of
# cmake/sello-version.txt), and must give the same.
completa=$(cmake -DFUENTE="$raiz" -P "$raiz/cmake/version.cmake")
[[ $completa =~ ^$version([~+]git[0-9]{8}\.[0-9a-f]{7})?$ ]] ||
  { echo "publicar: cmake/version.cmake gave \"$completa\" for $version" >&2; exit 1; }
nombre=vaptab-liqvap-$completa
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
sellada=$(cmake -DFUENTE="$fuente" -P "$fuente/cmake/version.cmake" 2>&1)
if [ "$sellada" != "$completa" ]; then
  echo "publicar: the source tarball gives version \"$sellada\", the clone $completa" >&2
  exit 1
fi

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
  find "$dir/$carpeta" -type f \( -name '*.exe' -o -name '*.dll' \) -exec chmod 755 {} +
  (cd "$dir" && find "$carpeta" -type f | LC_ALL=C sort |
     zip -q -X -D -9 "$zip" -@)
}

# --- The four builds run side by side; each writes its log, shown only
# when it fails.
construir() {  # name, then the cmake configure arguments
  local b=$trabajo/$1
  shift
  cmake -S "$fuente" -B "$b" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
        -DVAPOR_OXT_PLATAFORMA= "$@" &&
    cmake --build "$b" -j"$jobs"
}

deb() {  # name: the Debian packages of that build, into dist/
  local p
  for p in $(cat "$trabajo/$1/paquetes-debian.txt"); do
    (cd "$trabajo/$1" && cpack -G DEB -D PAQUETE="$p") || return 1
  done
  mv "$trabajo/$1"/*.deb "$hechos/"
}

# The Debian packages' programs and library hardened as Debian builds its
# own: libc's checked functions, and a read-only table of relocations,
# bound at start. Installed under /usr, the library in its multiarch
# folder, /usr/lib/x86_64-linux-gnu or /usr/lib/aarch64-linux-gnu.
# (GNUInstallDirs finds the multiarch folder of a native build only.)
debian() {  # name, multiarch triplet, then the cmake configure arguments
  local nombre=$1 triplete=$2
  shift 2
  CFLAGS="$CFLAGS -D_FORTIFY_SOURCE=2" CXXFLAGS="$CXXFLAGS -D_FORTIFY_SOURCE=2" \
    LDFLAGS="-Wl,-z,relro -Wl,-z,now" construir "$nombre" "$@" -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_INSTALL_LIBDIR="lib/$triplete" && deb "$nombre"
}
amd64() { debian amd64 x86_64-linux-gnu; }
arm64() { debian arm64 aarch64-linux-gnu --toolchain "$fuente/cmake/aarch64-linux-gnu.cmake"; }
# The Windows programs stripped by the linker, which writes no time stamp
# (--no-insert-timestamp): strip would put one back in the header.
# The DLL likewise, and without the time stamp that its linker would write.
win64() {
  construir win64 --toolchain "$fuente/cmake/x86_64-w64-mingw32.cmake" \
            -DCMAKE_EXE_LINKER_FLAGS_RELWITHDEBINFO=-s \
            "-DCMAKE_SHARED_LINKER_FLAGS_RELWITHDEBINFO=-s -Wl,--no-insert-timestamp" &&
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
          -DVERSION="$completa" -P "$fuente/cmake/documento.cmake" || return 1
  done
  cp "$fuente"/docs/precision_*.png "$pagina/"
  zip_fijo "$hechos/$nombre-web.zip" "$trabajo/zip-web" "$nombre-web"
}

# --- The release notes: NEWS.md's section of this version, then each
# artefact with its size and SHA-256, how to check it and how to install it.
notas() {
  local v=${completa}-1 f etiqueta
  etiqueta=$(git tag --points-at HEAD | grep -x "v$version" || true)
  echo "# vaptab-liqvap $completa"
  echo
  if [ -n "$etiqueta" ]; then
    echo "Release $version, tag \`$etiqueta\`, commit \`$commit\` of $(git log -1 --format=%cs)."
  else
    echo "Built from commit \`$commit\` of $(git log -1 --format=%cs), which is not tagged" \
         "\`v$version\`: every file's version, $completa, names the commit, and sorts" \
         "$([[ $completa == *~* ]] && echo before || echo after) release $version."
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
  for f in $(cd "$hechos" && LC_ALL=C ls | grep -vx 'SHA256SUMS\|NOTAS.md'); do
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

- **Debian 12 or Ubuntu 22.04 and later, x86-64** — \`vaptab-liqvap_${v}_amd64.deb\`:

      sudo apt install ./vaptab-liqvap_${v}_amd64.deb

  Then \`vaptab\`, \`liqvap\` and \`vaplote\` at a terminal, \`man vaptab\`
  (\`man -L es vaptab\` in Spanish); README, NEWS and the accuracy report in
  \`/usr/share/doc/vaptab-liqvap/\`. \`sudo apt remove vaptab-liqvap\` removes it.
- **The same on 64-bit ARM** (a Raspberry Pi with a 64-bit system, an ARM
  server) — \`vaptab-liqvap_${v}_arm64.deb\`, installed the same way.
FIN
  if [ -e "$hechos/libvapor1_${v}_amd64.deb" ]; then
    cat <<FIN
- **The library, for programs of your own** (amd64 or arm64, as above):
  \`libvapor1_${v}_ARCH.deb\` (the shared library),
  \`libvapor-dev_${v}_ARCH.deb\` (\`vapor.h\`, the static library,
  \`pkg-config vapor\`, CMake's \`find_package(vapor)\`, \`man 3 vapor\`) and
  \`python3-vapor_${v}_ARCH.deb\` (\`import vapor\` in Python 3):

      sudo apt install ./libvapor1_${v}_amd64.deb ./libvapor-dev_${v}_amd64.deb \\
                       ./python3-vapor_${v}_amd64.deb
      cc program.c \$(pkg-config --cflags --libs vapor)

FIN
  fi
  cat <<FIN
- **Windows 10 and 11, x64** — \`$nombre-win64.zip\`: unzip it into a
  folder, open a console there (type \`cmd\` in Explorer's address bar) and
  type \`vaptab\`, \`liqvap\` or \`vaplote\`. \`LEEME.txt\` says more, with the
  example files beside it. Nothing to install.
FIN
  if [ -e "$hechos/libvapor1_${v}_amd64.deb" ]; then
    cat <<FIN
  The zip also holds the library as \`vapor.dll\`, with \`vapor.h\`, MinGW's
  \`libvapor.dll.a\`, a \`vapor.def\` for MSVC's \`lib\` and the Python
  module; LEEME says how to call it from Python and from Excel's VBA
  (\`Declare PtrSafe\`; that and MSVC untested, as neither is where the
  release is made).
FIN
  fi
  if [ ${#oxt[@]} -gt 0 ]; then
    cat <<FIN
- **LibreOffice Calc** — \`=VAPTAB(…)\` and \`=LIQVAP(…)\` in a cell:
  $(printf '`%s`, ' "${oxt[@]}" | sed 's/, $//'), one for each platform, each with its own copy of
  the library. Install the one of your system with Tools › Extension
  Manager › Add, or \`unopkg add FILE\` (on Debian, \`python3-uno\` too).
  Only the linux-x86_64 one was run in LibreOffice where the release is
  made; the other two are checked for their contents, and their libraries
  run under qemu (aarch64) and wine (Windows).
FIN
  fi
  cat <<FIN
- **The web page** — \`$nombre-web.zip\`: unzip it and serve its folder
  with any static server, under a sub-path too; on this computer,
  \`python3 -m http.server\` in the folder, then http://localhost:8000/.
  \`LEEME.txt\` and \`README.txt\` in it say more.
- **The source** — \`$nombre.tar.gz\`: needs a C++17 compiler and CMake;
  no git and no network (the version is stamped in it).

      tar -xzf $nombre.tar.gz && cd $nombre
      cmake -S . -B build && cmake --build build && build/vaptab

  \`ctest --test-dir build --output-on-failure\` runs the tests, which need
  GoogleTest (Debian's \`libgtest-dev\`; without it the programs still
  build, and ctest fails saying what to install). The checks in a terminal
  and of heap allocation run where tmux and valgrind are installed, and are
  left out, saying so at configure time, where they are not.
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

# --- The spreadsheet extensions, one per platform, each with the very
# library that the release ships for it: the one of that architecture's
# libvapor1 package, the zip's vapor.dll. calc/oxt.py packs them, with the
# type library made by LibreOffice's SDK (unoidl-write).
oxt=()
if [ -d "$fuente/calc" ]; then
  if [ ! -x /usr/lib/libreoffice/sdk/bin/unoidl-write ]; then
    echo "publicar: the .oxt files need LibreOffice's SDK tools (apt-get install libreoffice-dev)" >&2
    exit 1
  fi
  for par in linux-x86_64:amd64 linux-aarch64:arm64 windows-x86_64:win64; do
    plataforma=${par%%:*}
    if [ "${par#*:}" = win64 ]; then
      biblioteca=$trabajo/zip-win64/$nombre-win64/vapor.dll
    else
      dpkg-deb -x "$hechos/libvapor1_$completa-1_${par#*:}.deb" "$trabajo/libvapor1-${par#*:}"
      biblioteca=$(echo "$trabajo/libvapor1-${par#*:}"/usr/lib/*/libvapor.so.1)
    fi
    /usr/bin/python3 "$fuente/calc/oxt.py" --plataforma "$plataforma" --biblioteca "$biblioteca" \
      --salida "$hechos" --version "$completa" >"$trabajo/oxt.log" 2>&1 ||
      { cat "$trabajo/oxt.log" >&2; echo "publicar: the $plataforma .oxt failed" >&2; exit 1; }
    oxt+=("vapor-$completa-$plataforma.oxt")
    [ -f "$hechos/${oxt[-1]}" ] || { echo "publicar: calc/oxt.py made no ${oxt[-1]}" >&2; exit 1; }
  done
fi

(cd "$hechos" && LC_ALL=C ls | grep -v '^SHA256SUMS$' | xargs sha256sum >SHA256SUMS)
notas >"$hechos/NOTAS.md"
rm -rf "$dist"
mv "$hechos" "$dist"
echo "publicar: $nombre from $(git rev-parse --short HEAD) in $((SECONDS - inicio)) s, in $dist:"
(cd "$dist" && LC_ALL=C ls -l | awk 'NR > 1 {printf "  %8d  %s\n", $5, $9}')

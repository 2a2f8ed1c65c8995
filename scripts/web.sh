#!/usr/bin/env bash
# The WebAssembly build's libraries: installs Debian's Emscripten toolchain, gets the sources of
# the libraries the game links through `apt-get source` (adding source entries to apt's lists
# when they have none), and builds each once with emcmake into a cache outside the build tree, one
# install prefix per package and version. A second run finds them there and builds nothing. It
# ends by printing the prefixes, one a line, and the CMake file that names them all.
#
# Then it builds the game with the web preset (build/wasm): the page's program, put together with
# the page, its manifest, icons and offline worker in build/web/, and the headless game for node,
# build/web-node/boxing.js.
#
#   scripts/web.sh --serve [ADDRESS:]PORT [--cert FILE --key FILE]
#
# serves build/web/ instead (default 127.0.0.1:8080), over https with a certificate and its key.
#
# BOXING_WEB_CACHE: where the prefixes go (default ${XDG_CACHE_HOME:-~/.cache}/boxing-web).
# BOXING_WEB_JOBS: compile jobs for each package and for the game (default: one per core).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" = "--serve" ]; then
  shift
  if [ ! -f "$root/build/web/index.html" ]; then
    echo "web.sh: $root/build/web has no page yet: run scripts/web.sh first" >&2
    exit 1
  fi
  listen="127.0.0.1:8080"
  if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    listen="$1"
    shift
  fi
  exec python3 "$root/scripts/web-serve.py" "$listen" "$@" "$root/build/web"
fi
if [ $# -gt 0 ]; then
  echo "web.sh: unknown argument '$1'; the only one is --serve [ADDRESS:]PORT" >&2
  exit 2
fi

cache="${BOXING_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/boxing-web}"
jobs="${BOXING_WEB_JOBS:-$(nproc)}"

# dpkg-dev unpacks and patches the sources; OpenSSL configures with perl; SQLite's build makes its
# single source file with tclsh and programs of its own, compiled for this machine. The page is
# written by a python script, and the game draws with DejaVu Sans.
"$root/scripts/apt-install.sh" emscripten dpkg-dev build-essential cmake ninja-build perl tcl python3 \
  fonts-dejavu-core

# Debian's Emscripten runs its JavaScript optimizer on Debian's acorn, which a node installed from
# elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

# Source entries for the suites of this release that apt reads binary packages from: a copy of
# each such entry with deb-src in place of deb, in a file of their own beside the others.
add_source_entries() {
  local codename lists entries
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  lists=/etc/apt/sources.list.d
  entries="$(
    for file in /etc/apt/sources.list "$lists"/*.list; do
      [ -f "$file" ] || continue
      awk -v release="$codename" '$1 == "deb" {
        for (i = 2; i <= NF; i++) if ($i ~ "^" release) { $1 = "deb-src"; print; next }
      }' "$file"
    done
  )"
  if [ -n "$entries" ]; then
    echo "$entries" | $sudo tee "$lists/boxing-web-src.list" >/dev/null
  fi
  for file in "$lists"/*.sources; do
    [ -f "$file" ] || continue
    [ "$(basename "$file")" = boxing-web-src.sources ] && continue
    awk -v release="$codename" 'BEGIN { RS = ""; FS = "\n" }
      {
        types = 0; suites = 0
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:/ && $i ~ /[ \t]deb([ \t]|$)/) types = i
          if ($i ~ /^Suites:/ && $i ~ "[ \t]" release) suites = 1
        }
        if (types && suites) {
          $types = "Types: deb-src"
          entry = $1
          for (i = 2; i <= NF; i++) entry = entry "\n" $i
          print entry "\n"
        }
      }' "$file"
  done | $sudo tee "$lists/boxing-web-src.sources" >/dev/null
  if [ ! -s "$lists/boxing-web-src.sources" ]; then
    $sudo rm -f "$lists/boxing-web-src.sources"
  fi
  echo "web.sh: added source entries for $codename to $lists"
  $sudo apt-get update -qq
}

# Read whole before it is searched: grep -q would stop apt-cache short, and pipefail report that.
if ! grep -q '^Package:' <<<"$(apt-cache showsrc zlib 2>/dev/null)"; then
  add_source_entries
fi

# The versions of a source package that apt knows, newest first. Not every archive serves its
# sources (a mirror of the security updates may have none), so each is tried in turn.
source_versions() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '$1 == "Version:" { print $2 }' |
    sort -V -r -u
}

mkdir -p "$cache"
prefixes=()

joined_prefixes() {
  local IFS=';'
  echo "${prefixes[*]}"
}

# A CMake project's build and install with the Emscripten toolchain, finding the packages built
# before it.
emcmake_build() {
  local source="$1" prefix="$2"
  shift 2
  emcmake cmake -S "$source" -B "$source/web-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_PREFIX_PATH="$(joined_prefixes)" -DCMAKE_FIND_ROOT_PATH="$(joined_prefixes)" "$@" &&
    cmake --build "$source/web-build" -j "$jobs" && cmake --install "$source/web-build"
}

# Header-only: its CMake package is all the build takes of it.
build_nlohmann-json3() {
  emcmake_build "$1" "$2" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

build_zlib() {
  (cd "$1" && emconfigure ./configure --static --prefix="$2" && emmake make -j "$jobs" libz.a &&
    emmake make install)
}

build_libpng1.6() {
  emcmake_build "$1" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}

build_freetype() {
  emcmake_build "$1" "$2" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_libsdl2() {
  emcmake_build "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

# PNG through libpng, as the desktop's SDL_image reads it.
build_libsdl2-image() {
  emcmake_build "$1" "$2" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_QOI=OFF
}

build_libsdl2-ttf() {
  emcmake_build "$1" "$2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_bullet() {
  emcmake_build "$1" "$2" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=ON
}

build_box2d() {
  emcmake_build "$1" "$2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
}

# SQLite's single source file is generated by its build on this machine (with its own tools and
# tclsh), then compiled for the page: no threads there, so no locking, and no loadable extensions.
build_sqlite3() {
  (cd "$1" && ./configure --disable-tcl --disable-readline && make -j "$jobs" sqlite3.c &&
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
    emar rcs libsqlite3.a sqlite3.o &&
    install -D -m 644 -t "$2/include" sqlite3.h sqlite3ext.h &&
    install -D -m 644 -t "$2/lib" libsqlite3.a)
}

# libcrypto alone, in portable C: no assembly, threads, engines or loadable modules.
build_openssl() {
  # Without emconfigure, which names the compiler in a way that OpenSSL reads as a cross prefix.
  (cd "$1" && CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 --prefix="$2" \
    --libdir=lib no-asm no-threads no-shared no-dso no-engine no-module no-tests no-sock \
    no-ui-console no-afalgeng no-secure-memory &&
    emmake make -j "$jobs" build_generated libcrypto.a &&
    emmake make install_dev)
}

# The prefix of the newest version of the package that is in the cache or can be fetched,
# built unless it is in the cache; added to the list.
package() {
  local name="$1" version prefix work log started
  for version in $(source_versions "$name"); do
    prefix="$cache/$name-${version#*:}"
    if [ -f "$prefix/.built" ]; then
      prefixes+=("$prefix")
      return
    fi
    work="$(mktemp -d "$cache/.work-$name.XXXXXX")"
    log="$work/build.log"
    if (cd "$work" && apt-get source -qq "$name=$version" >"$log" 2>&1); then
      started=$SECONDS
      echo "web.sh: building $name $version"
      rm -rf "$prefix"
      mkdir -p "$prefix"
      if ! "build_$name" "$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)" \
        "$prefix" >>"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "web.sh: building $name $version failed; the whole log is $log" >&2
        exit 1
      fi
      touch "$prefix/.built"
      rm -rf "$work"
      echo "web.sh: built $name $version in $((SECONDS - started)) s"
      prefixes+=("$prefix")
      return
    fi
    echo "web.sh: apt-get source $name=$version failed: $(grep '^E:' "$log" | head -n 1)" >&2
    rm -rf "$work"
  done
  echo "web.sh: no source of '$name' could be fetched (are there deb-src entries?)" >&2
  exit 1
}

# Each after those it finds.
for name in nlohmann-json3 zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf bullet box2d sqlite3 \
  openssl; do
  package "$name"
done

# The prefixes for a CMake build with the Emscripten toolchain.
list="$cache/prefixes.cmake"
{
  echo "# Written by scripts/web.sh: the install prefixes of the WebAssembly build's libraries."
  echo "set(BOXING_WEB_PREFIXES \"$(joined_prefixes)\")"
} >"$list.new"
mv "$list.new" "$list"
printf '%s\n' "${prefixes[@]}"
echo "$list"

# The game, then the page around it: a fresh folder, so that no file of an earlier build stays.
(cd "$root" && cmake --preset web >/dev/null && cmake --build --preset web -j "$jobs")
build_id="$(node "$root/build/wasm/node/boxing.js" --version | awk '{ print $2 }')"
rm -rf "$root/build/web"
mkdir -p "$root/build/web"
cp "$root"/build/wasm/page/boxing.{js,wasm,data} "$root/build/web/"
python3 "$root/scripts/web-page.py" --build-id "$build_id" --out "$root/build/web"
# The node program where it always was; a folder there is an older build's own.
if [ -d "$root/build/web-node" ] && [ ! -L "$root/build/web-node" ]; then
  rm -rf "$root/build/web-node"
fi
ln -sfn wasm/node "$root/build/web-node"
echo "$root/build/web/index.html"
echo "$root/build/web-node/boxing.js"

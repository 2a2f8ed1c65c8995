#!/usr/bin/env bash
# Everything from a fresh Debian 12 machine to a tested tree: packages, the WebAssembly build (the
# browser page and node's program), the plain build with its benchmarks, the sanitizer build, both
# test runs (the default one also holding the node build's runs to the native ones, and playing
# the page in a headless chromium), a few seconds of each fuzz target on its seeds, and the Debian
# package played from another folder.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# The browser that the page's tests play it in.
scripts/apt-install.sh chromium

# The game as WebAssembly, for the page and for node, so that the default suite can play the page
# and hold node's traces to the native ones (its libraries come from the cache scripts/web.sh
# keeps, built once per machine).
scripts/web.sh

jobs=$(nproc)
for preset in default asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
cmake -S . -B build/default -DBOXING_WEB_NODE_BUILD="$PWD/build/web-node" \
  -DBOXING_WEB_PAGE_BUILD="$PWD/build/web" >/dev/null

status=0
for preset in default asan; do
  echo "== tests: $preset"
  ctest --preset "$preset" -j "$jobs" || status=1
done

for target in $(scripts/fuzz.sh --list); do
  scripts/fuzz.sh "$target" 5 || status=1
done

echo "== package"
unpacked=$(mktemp -d)
if (cd build/default && cpack -G DEB >"$unpacked/cpack.log" 2>&1) &&
  dpkg-deb -x build/default/boxing_*.deb "$unpacked/root" &&
  (cd / && env -u BOXING_ASSETS "$unpacked/root/usr/bin/boxing" --headless --reset \
    --data-dir "$unpacked/data" >/dev/null 2>"$unpacked/boxing.log"); then
  echo "the packaged game played a fight, started from /"
else
  cat "$unpacked"/*.log "$unpacked"/data/boxing.log >&2 || true
  echo "the package could not be made, or the game from it did not play" >&2
  status=1
fi
rm -rf "$unpacked"
exit $status

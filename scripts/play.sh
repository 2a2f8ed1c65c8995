#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it; arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --play
cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc)" --target boxing
exec build/play/src/app/boxing "$@"

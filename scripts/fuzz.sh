#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, AddressSanitizer, UBSan) and runs one of
# them for SECONDS seconds on its seeds in fuzz/corpus/TARGET. The seeds in the tree are only
# read: what the run finds goes to build/fuzz/corpus/TARGET, a crashing input to
# build/fuzz/artifacts/. Exits non-zero when the target fails.
#
#   scripts/fuzz.sh TARGET SECONDS     TARGET: animator, localization, int_array, convex_pieces,
#                                      scene_file, recording
#   scripts/fuzz.sh --list             the targets
set -euo pipefail
cd "$(dirname "$0")/.."

targets=$(ls fuzz/corpus)
if [ "${1:-}" = "--list" ]; then
  echo "$targets"
  exit 0
fi
if [ $# -ne 2 ] || ! echo "$targets" | grep -qx -- "$1" || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS (targets: $(echo $targets))" >&2
  exit 2
fi
target=$1
seconds=$2

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null

found=build/fuzz/corpus/$target
artifacts=build/fuzz/artifacts/
mkdir -p "$found" "$artifacts"
log=build/fuzz/$target.log
echo "== fuzz: $target for ${seconds}s"
status=0
build/fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$artifacts$target-" "$found" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
if [ $status -ne 0 ]; then
  tail -n 40 "$log"
else
  grep -E "^stat::(number_of_executed_units|new_units_added)" "$log" || true
fi
exit $status

#!/usr/bin/env bash
# Runs one libFuzzer target for a given time: scripts/fuzz.sh <preferences|scene|route> <seconds>
# Builds with clang in build-fuzz, seeds from tests/fuzz/corpus/<target> and keeps what it
# finds in build-fuzz/corpus/<target>. A crash leaves crash-* in build-fuzz: copy it into
# the committed corpus once it is fixed, so the corpus test replays it from then on.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:?usage: scripts/fuzz.sh <target> <seconds>}"
seconds="${2:-600}"
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRUCKGAME_FUZZ=ON -DTRUCKGAME_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "fuzz_$target" >/dev/null
mkdir -p "$build/corpus/$target"
cd "$build"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}" \
  "./tools/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -print_final_stats=1 "corpus/$target" "$root/tests/fuzz/corpus/$target"

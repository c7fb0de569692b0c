#!/usr/bin/env bash
# Builds the browser version of the game in build-web/ (site/truckgame.html and the files
# beside it). The libraries come from scripts/web/build-deps.sh, built once and cached.
# TRUCKGAME_BUILD_LOG: send the build output to this file (its tail on failure).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# The compiler's JavaScript passes need Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
dir="$root/build-web"
deps="$("$root/scripts/web/build-deps.sh")"
log="${TRUCKGAME_BUILD_LOG:-}"
run() {
    if [[ -n "$log" ]]; then "$@" >>"$log" 2>&1; else "$@"; fi
}
[[ -n "$log" ]] && { mkdir -p "$(dirname "$log")"; : >"$log"; echo "web: building the browser version in build-web (log: $log)" >&2; }
if ! { [[ -f "$dir/CMakeCache.txt" && "$(cat "$dir/web-deps.txt" 2>/dev/null)" == "$deps" ]] ||
       { run emcmake cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRUCKGAME_WEB_DEPS="$deps" >/dev/null &&
         echo "$deps" >"$dir/web-deps.txt"; }; } ||
   ! run cmake --build "$dir" -j"${TRUCKGAME_JOBS:-6}"; then
    [[ -n "$log" ]] && { echo "web: the build failed; the end of $log:" >&2; tail -n 30 "$log" >&2; }
    exit 1
fi

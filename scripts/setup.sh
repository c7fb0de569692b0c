#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds.
# Usage: scripts/setup.sh <build-dir> <build-type> [extra cmake args]
# TRUCKGAME_BUILD_TARGET: build only this target (default: everything).
# TRUCKGAME_BUILD_LOG: send configure and build output to this file and print one
#   progress line instead (the tail of the log on failure).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"; build_type="$2"; shift 2

# One dpkg-query for the whole list: asking per package costs a quarter second per start.
wanted=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  wanted+=("$pkg")
done < "$root/scripts/debian-packages.txt"
installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null | awk '/install ok installed/ {print $1}' || true)"
missing=()
for pkg in "${wanted[@]}"; do
  grep -qxF "$pkg" <<<"$installed" || missing+=("$pkg")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}" >&2
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

dir="$root/$build_dir"
log="${TRUCKGAME_BUILD_LOG:-}"
target=()
[[ -n "${TRUCKGAME_BUILD_TARGET:-}" ]] && target=(--target "$TRUCKGAME_BUILD_TARGET")
run() {
  if [[ -n "$log" ]]; then "$@" >>"$log" 2>&1; else "$@"; fi
}

# Configure only when the build folder is new or the arguments changed; the build step
# reconfigures by itself when a CMakeLists.txt changes. A new folder gets Ninja when it is
# there; an existing one keeps its generator.
generator=()
[[ ! -f "$dir/CMakeCache.txt" ]] && command -v ninja >/dev/null && generator=(-G Ninja)
stamp="$dir/setup-args.txt"
args="$build_type $*"
[[ -n "$log" ]] && { mkdir -p "$(dirname "$log")"; : >"$log"; echo "setup: building ${TRUCKGAME_BUILD_TARGET:-everything} in $build_dir (log: $log)" >&2; }
ok=1
if [[ ! -f "$dir/CMakeCache.txt" || "$(cat "$stamp" 2>/dev/null)" != "$args" ]]; then
  if run cmake -S "$root" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="$build_type" "$@" >/dev/null; then
    echo "$args" >"$stamp"
  else
    ok=0
  fi
fi
jobs=$(nproc 2>/dev/null || echo 2)
if ((ok)) && ! run cmake --build "$dir" -j"$jobs" "${target[@]}"; then ok=0; fi
if ((!ok)); then
  if [[ -n "$log" ]]; then
    echo "setup: the build failed; the end of $log:" >&2
    tail -n 30 "$log" >&2
  fi
  exit 1
fi

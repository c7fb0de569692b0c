#!/usr/bin/env bash
# Builds the browser version, checks its adapters on a page of their own
# (adapters_test.mjs) and plays the game in headless Chromium (browser_test.mjs).
# The screenshots, the page's log and figures.json go to build-web/browser-test/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
here="$root/tests/web"
out="$root/build-web/browser-test"
# Also installs chromium and nodejs (scripts/web/debian-packages.txt).
TRUCKGAME_BUILD_LOG="$root/build-web/build.log" "$root/scripts/web/build.sh"

# Debian packages npm apart from nodejs; other builds of node carry it inside.
if ! command -v npm >/dev/null 2>&1; then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
    --no-install-recommends npm >/dev/null
fi
# The pinned driver from the lock file. playwright-core never fetches a browser of its
# own; the test drives Debian's chromium.
if [[ ! -f "$here/node_modules/.package-lock.json" || "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi

rm -rf "$out"
mkdir -p "$out"
echo "test: the browser adapters in headless Chromium" >&2
node "$here/adapters_test.mjs" "$root/build-web/site"
echo "test: playing the browser version in headless Chromium (screenshots in $out)" >&2
node "$here/browser_test.mjs" "$root/build-web/site" "$out"

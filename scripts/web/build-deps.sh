#!/usr/bin/env bash
# Builds the game's libraries for the browser from Debian's source packages and prints
# the folder they were installed to. The result is cached, keyed by the package versions,
# the compiler version and this script, so worktrees and re-runs share one build:
#   TRUCKGAME_WEB_DEPS   the cache folder (default: ~/.cache/truckgame/web-deps)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cache="${TRUCKGAME_WEB_DEPS:-$HOME/.cache/truckgame/web-deps}"
jobs="${TRUCKGAME_JOBS:-6}"
# Source package, then the binary package whose version says which source we get.
packages=(libsdl2 freetype libsdl2-ttf libsdl2-mixer bullet pugixml)

log() { echo "web-deps: $*" >&2; }
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
apt_get() { "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"; }

install_tools() {
    local missing=() pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done <"$here/debian-packages.txt"
    if ((${#missing[@]})); then
        log "installing ${missing[*]}"
        apt_get update -qq
        apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
}

# The source packages come from the same archive as the binary ones; the deb-src entry
# is added only here, so a desktop-only machine never downloads source indexes.
ensure_sources() {
    apt-cache showsrc --only-source pugixml 2>/dev/null | grep -q '^Version:' && return 0
    local list=/etc/apt/sources.list.d/truckgame-src.sources
    log "adding the Debian source packages to $list"
    local entries=""
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        entries="$(sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources)"
    elif [[ -f /etc/apt/sources.list ]]; then
        list=/etc/apt/sources.list.d/truckgame-src.list
        entries="$(sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list)"
    fi
    [[ -n "$entries" ]] || { log "no Debian archive found in /etc/apt to add sources for"; exit 1; }
    printf '%s\n' "$entries" | "${sudo_cmd[@]}" tee "$list" >/dev/null
    apt_get update -qq
}

source_version() { apt-cache showsrc --only-source "$1" | sed -n 's/^Version: //p' | sort -V | tail -n1; }

install_tools
ensure_sources
key_text="$(emcc --version | head -n1)"$'\n'"$(sha256sum "$here/build-deps.sh" | cut -d' ' -f1)"
declare -A version
for p in "${packages[@]}"; do
    version[$p]="$(source_version "$p")"
    [[ -n "${version[$p]}" ]] || { log "no source package $p"; exit 1; }
    key_text+=$'\n'"$p ${version[$p]}"
done
key="$(sha256sum <<<"$key_text" | cut -c1-16)"
prefix="$cache/$key"
if [[ -f "$prefix/done" ]]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
# One builder at a time; whoever waited finds the finished build.
exec 9>"$cache/lock"
flock 9
if [[ -f "$prefix/done" ]]; then
    echo "$prefix"
    exit 0
fi
log "building ${packages[*]} for the browser in $prefix (once per version)"
start=$SECONDS
work="$cache/$key.work"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
cd "$work/src"

fetch() {
    local p="$1"
    apt-get source -qq --only-source "$p=${version[$p]}" >/dev/null 2>"$work/$p.fetch.log" ||
        { log "apt-get source $p failed:"; cat "$work/$p.fetch.log" >&2; exit 1; }
    # "libsdl2-[0-9]*": libsdl2-ttf-2.20 must not pass for libsdl2.
    find . -maxdepth 1 -mindepth 1 -type d -name "$p-[0-9]*" | head -n1
}

build() {
    local p="$1"; shift
    local dir
    dir="$(fetch "$p")"
    log "$p ${version[$p]}"
    local out="$work/$p.log"
    if ! { emcmake cmake -S "$dir" -B "$work/build-$p" -G Ninja -DCMAKE_BUILD_TYPE=Release \
             -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
             -DBUILD_SHARED_LIBS=OFF "$@" &&
           cmake --build "$work/build-$p" -j"$jobs" && cmake --install "$work/build-$p"; } >"$out" 2>&1; then
        log "building $p failed; the end of $out:"
        tail -n 40 "$out" >&2
        exit 1
    fi
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
build bullet -DBUILD_BULLET3=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
build pugixml -DPUGIXML_BUILD_TESTS=OFF

printf '%s\n' "$key_text" >"$prefix/versions.txt"
touch "$prefix/done"
rm -rf "$work"
log "built in $((SECONDS - start)) s"
echo "$prefix"

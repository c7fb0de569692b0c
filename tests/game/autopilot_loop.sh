#!/usr/bin/env bash
# Plays the whole loop from build index 0 through the menu pages and checks what
# the game saved.
#   autopilot_loop.sh <truckgame> <workdir> loop <route>
#   autopilot_loop.sh <truckgame> <workdir> buy <route>
# "buy" starts with 6000 coins in the wallet, enough for truck 1 (5000).
set -u
game="$1"; work="$2"; want="$3"; route="$4"
mkdir -p "$work"
prefs="$work/prefs-$want.json"
log="$work/autopilot-$want.log"
rm -f "$prefs" "$log"
if [[ "$want" == buy ]]; then
  printf '{"format": 1, "values": {"STORECOINS": {"int": 6000}}}\n' > "$prefs"
fi
out=$("$game" --headless --autopilot --route "$route" --prefs "$prefs" --log "$log" 2>&1)
code=$?
line=$(grep "^autopilot: $want" <<<"$out" | tail -n 1)
echo "exit $code: $line"
grep -o 'scene switch: .*' "$log" || true
fail() { echo "FAIL: $*"; echo "$out" | tail -n 30; exit 1; }
saved() { tr -d ' \t\n' < "$prefs" | sed -n "s/.*\"$1\":{\"$2\":\(\"\{0,1\}[-A-Za-z0-9]*\"\{0,1\}\)}.*/\1/p"; }

[[ $code -eq 0 ]] || fail "exit code $code, wanted 0"
[[ "$line" =~ ^autopilot:\ $want\ complete\ coins\ ([0-9-]+)\ -\>\ ([0-9-]+)\ unlocked\ ([0-9]+)\ truck\ ([0-9]+) ]] ||
  fail "unexpected line"
before=${BASH_REMATCH[1]}; after=${BASH_REMATCH[2]}; unlocked=${BASH_REMATCH[3]}; truck=${BASH_REMATCH[4]}
[[ "$(saved STORECOINS int)" == "$after" ]] || fail "saved coins $(saved STORECOINS int) differ from the reported $after"
[[ "$(saved LEVELSUNLOCK int)" == 2 && $unlocked -eq 2 ]] || fail "level 2 is not unlocked"
if [[ "$want" == loop ]]; then
  (( before == 0 && after > 0 )) || fail "a fresh start should end with the level's pay ($before -> $after)"
  [[ $truck -eq 0 ]] || fail "the showroom came back on truck $truck, not 0"
else
  # 6000 - 5000 for the truck, then level 1's pay.
  (( before == 6000 && after > 1000 && after < 6000 )) || fail "coins $before -> $after do not show the purchase"
  [[ "$(saved Bike2 string)" == '"Unlock"' ]] || fail "truck 1 is not owned (Bike2 is $(saved Bike2 string))"
  [[ $truck -eq 1 ]] || fail "level 1 was played with truck $truck"
fi
echo "ok"

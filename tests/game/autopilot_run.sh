#!/usr/bin/env bash
# Plays a level (AUTOPILOT_LEVEL, default 1) headless through the autopilot and checks
# the outcome it reports against what the game saved. The level picks its own scene.
#   autopilot_run.sh <truckgame> <workdir> complete
#   autopilot_run.sh <truckgame> <workdir> complete-truck <truck index>
#   autopilot_run.sh <truckgame> <workdir> failed <route> <text expected on the fail page>
set -u
game="$1"; work="$2"; want="$3"
level="${AUTOPILOT_LEVEL:-1}"
mkdir -p "$work"
run="$level-$want${4:+-$(basename "$4")}"
prefs="$work/prefs-$run.json"
rm -f "$prefs"
args=(--headless --level "$level" --autopilot --prefs "$prefs" --log "$work/autopilot-$run.log")
if [[ "$want" == complete-truck ]]; then
  args+=(--truck "$4")
elif [[ $# -ge 4 ]]; then
  args+=(--route "$4")
fi
out=$("$game" "${args[@]}" 2>&1)
code=$?
line=$(grep '^autopilot: level' <<<"$out" | tail -n 1)
echo "exit $code: $line"
fail() { echo "FAIL: $*"; echo "$out" | tail -n 30; exit 1; }

[[ -n "$line" ]] || fail "no autopilot result line"
if [[ "$want" == complete-truck ]]; then
  [[ $code -eq 0 && "$line" == "autopilot: level $level complete"* ]] || fail "truck $4 did not complete level $level"
elif [[ "$want" == complete ]]; then
  [[ $code -eq 0 ]] || fail "exit code $code, wanted 0"
  [[ "$line" =~ ^autopilot:\ level\ $level\ complete\ coins\ ([0-9-]+)\ -\>\ ([0-9-]+)\ stars\ ([1-3])\ time ]] || fail "unexpected line"
  before=${BASH_REMATCH[1]}; after=${BASH_REMATCH[2]}
  (( after > before )) || fail "no coins were paid ($before -> $after)"
  [[ -f "$prefs" ]] || fail "the preferences file was not written"
  saved=$(tr -d ' \t\n' < "$prefs" | sed -n 's/.*"STORECOINS":{"int":\(-\{0,1\}[0-9]*\)}.*/\1/p')
  [[ "$saved" == "$after" ]] || fail "saved coins $saved differ from the reported $after"
else
  [[ $code -eq 1 ]] || fail "exit code $code, wanted 1"
  [[ "$line" == "autopilot: level $level failed"* ]] || fail "the level did not fail"
  [[ "$line" == *"$5"* ]] || fail "the fail page does not show \"$5\""
fi
if [[ "$want" != complete-truck ]]; then
  # The same route from the same start must end the same way, to the digit.
  rm -f "$prefs"
  again=$("$game" "${args[@]}" 2>&1 | grep '^autopilot: level' | tail -n 1)
  [[ "$again" == "$line" ]] || fail "a second run differs: $again"
fi
echo "ok"

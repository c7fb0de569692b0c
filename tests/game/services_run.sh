#!/usr/bin/env bash
# The game services over real starts of the game: the sample menu signs in,
# the autopilot plays level 1 (the only level the scenes hold so far), and the
# services file then holds the level's achievement and its reward on the
# leaderboard; a second start signs in silently and keeps both.
#   services_run.sh <truckgame> <workdir>
set -u
game="$1"; work="$2"
rm -rf "$work"; mkdir -p "$work"
prefs="$work/prefs.json"; services="$work/game-services.json"
fail() { echo "FAIL: $*"; [[ -f "$work/run.log" ]] && tail -n 30 "$work/run.log"; exit 1; }

out=$("$game" --headless --scene MenuSample --level 1 --autopilot --route "$(dirname "$0")/../../assets/autopilot/level_1_from_sample.json" \
      --prefs "$prefs" --log "$work/run.log" 2>&1)
line=$(grep '^autopilot: level' <<<"$out" | tail -n 1)
echo "first start: $line"
[[ "$line" == "autopilot: level 1 complete"* ]] || fail "level 1 was not completed"
grep -q "game services: signed in as " "$work/run.log" || fail "the first start did not sign in"
[[ -f "$services" ]] || fail "no services file beside the preferences"
python3 - "$services" <<'PY' || fail "services file: $(cat "$services")"
import json, sys
d = json.load(open(sys.argv[1]))
ach = d["achievements"]
assert ach.get("trkgame-services00") == 100, ach          # level 1 is position 0
assert all(k == "trkgame-services00" for k in ach), ach    # nothing else unlocked
lb = d["leaderboards"]["trkgame-services10"]
assert lb["best"] == 500 and lb["reports"] == 1, lb        # level 1's reward, once
PY

rm -f "$work/run.log"
"$game" --headless --scene MenuSample --frames 30 --prefs "$prefs" --log "$work/run.log" >/dev/null 2>&1 ||
  fail "second start exited with an error"
grep -q "game services: signed in silently as " "$work/run.log" || fail "the second start did not sign in silently"
grep -q "game services: signed in as " "$work/run.log" && fail "the second start asked for a sign-in"
python3 -c "import json,sys; d=json.load(open(sys.argv[1])); assert d['leaderboards']['trkgame-services10']['best']==500" "$services" ||
  fail "the second start lost the leaderboard"
echo ok

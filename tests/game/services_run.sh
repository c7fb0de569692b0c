#!/usr/bin/env bash
# The game services over real starts of the game on one save, the way a player
# gets there: from the boot scene through the main menu (which signs in) the
# autopilot plays level 1, then level 2 on a second start and level 3 on a third.
# The services file then holds the achievements of those levels and their rewards
# on the leaderboard; a further start signs in silently and keeps both.
#   services_run.sh <truckgame> <workdir>
set -u
game="$1"; work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
assets="$here/../../assets"
rm -rf "$work"; mkdir -p "$work"
prefs="$work/prefs.json"; services="$work/game-services.json"
log=""
fail() { echo "FAIL: $*"; [[ -f "$log" ]] && tail -n 30 "$log"; exit 1; }

for n in 1 2 3; do
  log="$work/start-$n.log"
  # --level only names the level in the autopilot's result line; the route picks it in the menu.
  out=$("$game" --headless --scene Boot --level "$n" --autopilot --route "$assets/autopilot/services_start_$n.json" \
        --prefs "$prefs" --log "$log" 2>&1)
  line=$(grep '^autopilot: level' <<<"$out" | tail -n 1)
  echo "start $n: $line"
  [[ "$line" == "autopilot: level $n complete"* ]] || fail "level $n was not completed"
  unlocked=$(tr -d ' \t\n' <"$prefs" | sed -n 's/.*"LEVELSUNLOCK":{"int":\([0-9]*\)}.*/\1/p')
  [[ "$unlocked" == $((n + 1)) ]] || fail "after level $n the save unlocks level $unlocked"
  if [[ $n -eq 1 ]]; then
    grep -q "game services: signed in as " "$log" || fail "the first start did not sign in"
  else
    grep -q "game services: signed in silently as " "$log" || fail "start $n did not sign in silently"
    grep -q "game services: signed in as " "$log" && fail "start $n asked for a sign-in again"
  fi
  [[ -f "$services" ]] || fail "no services file beside the preferences"
done

# What should have been unlocked and reported comes from the scene data: the boot
# scene's achievement levels and each level's reward in its own theme.
python3 - "$services" "$assets/scenes" <<'PY' || fail "services file: $(cat "$services")"
import json, sys
d = json.load(open(sys.argv[1]))
scenes = sys.argv[2]

def component(scene, kind):
    def walk(o):
        for c in o.get("components", []):
            if c.get("type") == kind:
                return c
        for ch in o.get("children", []):
            found = walk(ch)
            if found:
                return found
    for o in json.load(open(f"{scenes}/{scene}.json"))["objects"]:
        found = walk(o)
        if found:
            return found
    raise SystemExit(f"{scene}: no {kind}")

levels = component("Boot", "PlayServicesController")["UnlockAchievementsInLvls"]
wanted = {f"trkgame-services{levels.index(n):02d}" for n in (1, 2, 3) if n in levels}
assert wanted, "levels 1 to 3 unlock nothing in the boot scene"
ach = d["achievements"]
assert {k for k, v in ach.items() if v >= 100} == wanted, (ach, wanted)
assert set(ach) == wanted, ach

rewards = [component(f"theme_0{n}", "LevelManagerScript")["LevelReward"][n - 1] for n in (1, 2, 3)]
lb = d["leaderboards"]["trkgame-services10"]
assert lb["best"] == max(rewards) and lb["reports"] == 3, (lb, rewards)
print("achievements", sorted(wanted), "leaderboard", lb)
PY

log="$work/start-4.log"
before=$(cat "$services")
"$game" --headless --frames 120 --prefs "$prefs" --log "$log" >/dev/null 2>&1 || fail "the fourth start exited with an error"
grep -q "game services: signed in silently as " "$log" || fail "the fourth start did not sign in silently"
grep -q "game services: signed in as " "$log" && fail "the fourth start asked for a sign-in"
[[ "$(cat "$services")" == "$before" ]] || fail "the fourth start changed the services file: $(cat "$services")"
tr -d ' \t\n' <"$prefs" | grep -q '"IsGoogleAuthenticate":{"string":"true"}' || fail "the save does not remember the sign-in"
echo ok

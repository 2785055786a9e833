#!/usr/bin/env bash
# The long run: the autopilot plays LEVELS levels in one process, and its resident memory is
# read from /proc after a tenth of them and after all of them. Fails when the two differ by
# 2 MB or more, or when the game logs an error line.
# Usage: scripts/soak.sh [headless|offscreen] [LEVELS] [BUILD_DIR]
#   (defaults: headless, 1000 levels, build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-headless}
levels=${2:-1000}
binary=${3:-build/default}/stormrunner
early=$((levels / 10))
[ "$early" -ge 1 ] || early=1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/game.log
case $mode in
  headless) display=(--headless) ;;
  offscreen) display=(--screenshot "$work/last.png") ;;
  *) echo "usage: scripts/soak.sh [headless|offscreen] [LEVELS] [BUILD_DIR]" >&2; exit 2 ;;
esac

# One more clear than measured, so that the process is still there to be measured.
stdbuf -oL -eL "$binary" "${display[@]}" --autoplay --until-clears $((levels + 1)) --seed 1 \
  --data-dir "$work/data" > "$log" 2>&1 &
game=$!
started=$(date +%s)

resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$game/status"; }
clears() { grep -c '^\[Autopilot\] clear ' "$log" || true; }

early_kb=
late_kb=
while kill -0 "$game" 2>/dev/null; do
  done_count=$(clears)
  if [ -z "$early_kb" ] && [ "$done_count" -ge "$early" ]; then
    early_kb=$(resident_kb)
    echo "after level $done_count: $early_kb KiB resident"
  fi
  if [ "$done_count" -ge "$levels" ]; then
    late_kb=$(resident_kb)
    echo "after level $done_count: $late_kb KiB resident"
    break
  fi
  sleep 0.2
done
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
elapsed=$(($(date +%s) - started))

errors=$(grep -c '^error' "$log" || true)
echo "$mode: $(clears) levels cleared in $elapsed s, $(grep -c 'died\|DeadState' "$log" || true) deaths, $errors error lines"
if [ -z "$late_kb" ]; then
  tail -n 20 "$log"
  echo "error: the game stopped before level $levels" >&2
  exit 1
fi
growth=$((late_kb - early_kb))
echo "resident memory grew by $growth KiB from level $early to level $levels"
status=0
if [ "$errors" -ne 0 ]; then
  grep '^error' "$log" | sort | uniq -c | head -n 20
  echo "error: the game logged errors" >&2
  status=1
fi
if [ "$growth" -ge 2048 ] || [ "$growth" -le -2048 ]; then
  echo "error: resident memory changed by 2 MB or more" >&2
  status=1
fi
exit "$status"

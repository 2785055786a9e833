#!/usr/bin/env bash
# The kill test at length: the autopilot's game killed with SIGKILL a thousand times (or KILLS),
# the save file loaded and checked after each kill (tests/app/SaveKillTest.cpp). The kills are cut
# into the test's shards, chains of their own; each shard runs in a process of its own, all at
# once, and leaves its output and its recorded figures (gtest XML) in OUT_DIR.
# Usage: scripts/kill-soak.sh [KILLS] [SEED] [BUILD_DIR] [OUT_DIR]
#        (defaults: 1000, 1, build/default, BUILD_DIR/kill-soak)
set -euo pipefail
cd "$(dirname "$0")/.."
export STORMRUNNER_KILLS=${1:-1000} STORMRUNNER_KILL_SEED=${2:-1}
tests="${3:-build/default}/stormrunner_tests"
out=${4:-${3:-build/default}/kill-soak}
filter='*SaveUnderKill.*'
shards=$("$tests" --gtest_list_tests --gtest_filter="$filter" | grep -c '^  ') || {
  echo "error: $tests has no SaveUnderKill tests" >&2
  exit 1
}
mkdir -p "$out"
rm -f "$out"/shard-*
pids=()
for ((shard = 0; shard < shards; shard++)); do
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard "$tests" --gtest_filter="$filter" \
    --gtest_output="xml:$out/shard-$shard.xml" >"$out/shard-$shard.log" 2>&1 &
  pids+=($!)
done
status=0
for ((shard = 0; shard < shards; shard++)); do
  wait "${pids[$shard]}" || status=1
  cat "$out/shard-$shard.log"
done
exit "$status"

#!/usr/bin/env bash
# The kill test at length: the autopilot's game killed with SIGKILL a thousand times (or KILLS),
# the save file loaded and checked after each kill (tests/app/SaveKillTest.cpp).
# Usage: scripts/kill-soak.sh [KILLS] [SEED] [BUILD_DIR]   (defaults: 1000, 1, build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
STORMRUNNER_KILLS=${1:-1000} STORMRUNNER_KILL_SEED=${2:-1} \
  "${3:-build/default}/stormrunner_tests" --gtest_filter='SaveUnderKill.*'

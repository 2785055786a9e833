#!/usr/bin/env bash
# The long fuzzing run: every reader of outside input for 600 seconds (see scripts/fuzz.sh).
exec "$(dirname "$0")/fuzz.sh" 600

#!/usr/bin/env bash
# Tests the browser version: builds it with its unit tests (scripts/build-web.sh --tests), runs
# those under node, then plays the page in headless Chromium (web/test/browser-test.mjs): the
# level select tapped through, the frame's pixels checked, level 1 cleared by the autopilot and
# the save found again after a reload. Installs Chromium and the test's npm packages if missing.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs

bash scripts/build-web.sh --tests

echo "+ unit tests under node"
# Left out: the tests of what only the desktop has, by the names in tests/desktop-only.txt (its
# lines that are neither notes nor sources).
desktop_only=$(grep -v -E '^(#|$)|(\.cpp|/)$' tests/desktop-only.txt | paste -sd: -)
node --no-experimental-fetch build/web/stormrunner_tests.js --gtest_brief=1 \
  --gtest_filter="-$desktop_only"

if ! command -v chromium >/dev/null 2>&1 && [ -z "${CHROMIUM:-}" ]; then
  echo "+ installing chromium"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends chromium
fi
echo "+ the page in headless chromium"
(cd web/test && npm ci --no-audit --no-fund --loglevel=error)
node web/test/browser-test.mjs build/web

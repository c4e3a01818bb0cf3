#!/usr/bin/env bash
# Builds Kalmora (installing what it lacks) and runs every test offscreen.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
source "$top/scripts/setup.sh"
cd "${KALMORA_BUILD_DIR:-$top/build}"
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@" | tee ctest-output.log ||
  status=${PIPESTATUS[0]}
# A skipped case passes in ctest's count: each is listed with what it did not try, and ctest's own
# closing line follows once more.
grep -h '^SKIP ' Testing/Temporary/LastTest.log 2>/dev/null | sort -u || true
grep -E '^[0-9]+% tests passed' ctest-output.log | tail -n 1 || true
exit "$status"

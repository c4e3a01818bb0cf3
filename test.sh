#!/usr/bin/env bash
# Builds Kalmora (installing what it lacks) and runs every test offscreen.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
source "$top/scripts/setup.sh"
cd "${KALMORA_BUILD_DIR:-$top/build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@"

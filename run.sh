#!/usr/bin/env bash
# Builds Kalmora (installing what it lacks) and starts the program.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
source "$top/scripts/setup.sh"
exec "${KALMORA_BUILD_DIR:-$top/build}/bin/Kalmora72" "$@"

#!/usr/bin/env bash
# Builds Kalmora (installing what it lacks) and starts the program.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
source "$top/scripts/setup.sh"
program="${KALMORA_BUILD_DIR:-$top/build}/bin/Kalmora72"
if [[ ! -x "$program" ]]; then
  echo "The program Kalmora72 is not part of this build yet; the libraries and tests are built." >&2
  exit 0
fi
exec "$program" "$@"

#!/usr/bin/env bash
# Fails when a folder under src/ includes a folder that stands above it in the layer order, naming
# file and line. The order is the README's "Code layout"; each folder may include itself and the
# folders before it. A file directly under src/ or in an unlisted folder fails too, so a new folder
# has to be given its place.
set -uo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
order=(platform core dblib model app textbank reportforms subjects pupils classes importassistant
       settings listprint mainwindow program)

rank() {
  local i
  for i in "${!order[@]}"; do
    [[ ${order[$i]} == "$1" ]] && { echo "$i"; return; }
  done
  echo -1
}

status=0
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  own=${rel%%/*}
  [[ $own == "$rel" ]] && own=""
  own_rank=$(rank "$own")
  if ((own_rank < 0)); then
    echo "$rel: folder '${own:-src}' has no place in the layer order" >&2
    status=1
    continue
  fi
  while IFS=: read -r line target; do
    used=${target%%/*}
    [[ $used == "$target" ]] && continue
    used_rank=$(rank "$used")
    ((used_rank < 0)) && continue
    if ((used_rank > own_rank)); then
      echo "$rel:$line: '$own' includes \"$target\" from '$used', which stands above it" >&2
      status=1
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
           sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

((status == 0)) && echo "Layer order held: ${order[*]}"
exit $status

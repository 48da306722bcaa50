#!/usr/bin/env bash
# Installs what is missing, builds, and starts Nuvik with the bundled sample diary.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
sample="$root/examples/sample.nvk"
if [ -f "$sample" ]; then
  exec "$root/build/src/nuvik" "$sample"
fi
exec "$root/build/src/nuvik"

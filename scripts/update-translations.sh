#!/usr/bin/env bash
# Brings translations/nuvik_en.ts up to date with the texts of src/: new texts are added as
# unfinished, texts that are no longer in the program are dropped. Then fill in the new ones
# (Qt Linguist, or translations/english.tsv and scripts/fill-translations.py) and run
# scripts/check-translations.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
"$LUPDATE" -no-obsolete -locations relative -source-language ja_JP -target-language en_US \
  -extensions cpp,h src -ts translations/nuvik_en.ts "$@"

#!/usr/bin/env bash
# Fails when translations/nuvik_en.ts is not up to date with the texts of src/: a text of the
# program that the file lacks, an entry whose text left the program (obsolete or vanished), an
# unfinished translation, or a warning of lupdate (a text it cannot place in a context).
# scripts/update-translations.sh brings the file up to date.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
LUPDATE=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
status=0
for ts in "$root"/translations/*.ts; do
  cp "$ts" "$tmp/current.ts"
  (cd "$root" && "$LUPDATE" -no-obsolete -locations none -extensions cpp,h src -ts "$tmp/current.ts") \
    >"$tmp/lupdate.log" 2>&1 || { cat "$tmp/lupdate.log"; exit 1; }
  if grep -v -E "^(Scanning directory|Updating|    Found|    Kept|    Removed|    Same-text heuristic|    Number heuristic)" \
       "$tmp/lupdate.log" | grep -q .; then
    echo "lupdate warns about the sources:"; cat "$tmp/lupdate.log"; status=1
  fi
  python3 - "$ts" "$tmp/current.ts" <<'PY' || status=1
import sys
import xml.etree.ElementTree as ET

def messages(path):
    out = {}
    for ctx in ET.parse(path).getroot().iter('context'):
        name = ctx.findtext('name')
        for msg in ctx.iter('message'):
            tr = msg.find('translation')
            out[(name, msg.findtext('source'))] = (tr.get('type') if tr is not None else None,
                                                   tr.text if tr is not None else None)
    return out

committed, fresh = messages(sys.argv[1]), messages(sys.argv[2])
problems = []
for key in sorted(set(fresh) - set(committed)):
    problems.append('not in the file (run scripts/update-translations.sh): %s: %r' % key)
for key in sorted(set(committed) - set(fresh)):
    problems.append('no longer in the program: %s: %r' % key)
for key, (kind, text) in sorted(committed.items()):
    if kind in ('unfinished', 'obsolete', 'vanished') or (key in fresh and not text):
        problems.append('%s translation: %s: %r' % (kind or 'empty', *key))
for p in problems:
    print('%s: %s' % (sys.argv[1], p))
sys.exit(1 if problems else 0)
PY
done
[ $status -eq 0 ] && echo "translations complete and up to date"
exit $status

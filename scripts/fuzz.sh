#!/usr/bin/env bash
# Runs a fuzz target of fuzz/ for a while on its corpus and on fresh seeds.
#
#   scripts/fuzz.sh TARGET [SECONDS]    one target (default 600 s), e.g. scripts/fuzz.sh diary 600
#   scripts/fuzz.sh all [SECONDS]       every target in turn (CI runs "all 30")
#   scripts/fuzz.sh list                the targets
#
# Builds the targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz/ (or NUVIK_FUZZ_DIR). The seeds are the committed corpus fuzz/corpus/TARGET, the
# inputs the test helpers make (fuzz/support/make_seeds.cpp) and the matching files of
# tests/data and examples/. A crash, a leak, a failed check or an input slower than the
# timeout stops the run with a non-zero exit; the input is kept in build-fuzz/findings/.
#
# Environment:
#   NUVIK_FUZZ_MERGE=1      afterwards, replace fuzz/corpus/TARGET by the smallest set of the
#                           inputs (old corpus, new finds) that covers what the seeds do not
#   NUVIK_FUZZ_KEEP_KB=N    the largest input the merged corpus keeps, in KB (default 16)
#   NUVIK_FUZZ_TIMEOUT=N    seconds one input may take before it counts as a hang (default 10;
#                           a loaded machine needs the margin, the goal is well under 1 s)
#   NUVIK_FUZZ_ARGS="..."   further libFuzzer options
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${NUVIK_FUZZ_DIR:-$root/build-fuzz}"
targets=()
for f in "$root"/fuzz/*.cpp; do
  targets+=("$(basename "$f" .cpp)")
done

if [ "${1:-}" = "list" ]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
if [ $# -lt 1 ]; then
  echo "usage: $0 TARGET|all|list [SECONDS]" >&2
  exit 2
fi
what="$1"
seconds="${2:-600}"
if [ "$what" = "all" ]; then
  run=("${targets[@]}")
else
  [ -f "$root/fuzz/$what.cpp" ] || { echo "no fuzz target '$what' (scripts/fuzz.sh list)" >&2; exit 2; }
  run=("$what")
fi

export CCACHE_BASEDIR="$root"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUVIK_FUZZ=ON \
  -DNUVIK_BUILD_GUI=OFF -DNUVIK_BUILD_TESTS=OFF -DNUVIK_BUILD_BENCH=OFF >/dev/null
build_targets=(fuzz_make_seeds)
for t in "${run[@]}"; do build_targets+=("fuzz_$t"); done
cmake --build "$build" --target "${build_targets[@]}"

# Fresh seeds on every run: the helpers' inputs and the test and example files.
seeds="$build/seeds"
rm -rf "$seeds"
"$build/fuzz/fuzz_make_seeds" "$seeds" "$root/tests/data"
add_seeds() {
  local target="$1"
  shift
  mkdir -p "$seeds/$target"
  local f
  for f in "$@"; do
    [ -f "$f" ] && cp "$f" "$seeds/$target/"
  done
  return 0
}
shopt -s nullglob nocaseglob
add_seeds diary "$root"/tests/data/file/*.nvk "$root"/examples/*.nvk
add_seeds exif "$root"/examples/*.jpg "$root"/tests/data/heic/*.heic
add_seeds gpx "$root"/tests/data/gps/*.gpx "$root"/examples/*.gpx
add_seeds fit "$root"/tests/data/fit/*.fit
add_seeds tcx "$root"/tests/data/gps/*.tcx
add_seeds kml "$root"/tests/data/gps/*.kml
add_seeds nmea "$root"/tests/data/gps/*.nmea "$root"/tests/data/gps/*.nma "$root"/tests/data/gps/*.log
add_seeds route_text "$root"/tests/data/route_*.txt
shopt -u nullglob nocaseglob

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for t in "${run[@]}"; do
  corpus="$root/fuzz/corpus/$t"
  mkdir -p "$corpus" "$seeds/$t" "$build/findings"
  found="$build/found/$t"
  mkdir -p "$found"
  dict=()
  [ -f "$root/fuzz/dict/$t.dict" ] && dict=("-dict=$root/fuzz/dict/$t.dict")
  echo "== fuzz $t for $seconds s =="
  # New inputs go into the first folder; the corpus and the seeds are only read.
  # shellcheck disable=SC2086
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=65536 -timeout="${NUVIK_FUZZ_TIMEOUT:-10}" \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/findings/$t-" "${dict[@]}" \
    ${NUVIK_FUZZ_ARGS:-} "$found" "$corpus" "$seeds/$t"
  if [ "${NUVIK_FUZZ_MERGE:-0}" = "1" ]; then
    # The seeds go in first, so only inputs that cover more than they do are kept; then they
    # leave again: every run adds them anyway, and the committed corpus stays small.
    merged="$(mktemp -d)"
    cp "$seeds/$t"/. "$merged"/ -r
    "$build/fuzz/fuzz_$t" -merge=1 -max_len=65536 -timeout="${NUVIK_FUZZ_TIMEOUT:-10}" "${dict[@]}" \
      "$merged" "$corpus" "$found" 2>&1 | grep -E 'MERGE-OUTER: [0-9]+ new files' || true
    for f in "$seeds/$t"/*; do
      [ -e "$f" ] && rm -f "$merged/$(basename "$f")"
    done
    # Large finds are nearly always the big seed diaries with a byte changed; the next run
    # finds them again from the seeds within seconds, so the committed corpus leaves them out.
    find "$merged" -type f -size +"${NUVIK_FUZZ_KEEP_KB:-16}"k -delete
    rm -rf "$corpus"
    mv "$merged" "$corpus"
    chmod 755 "$corpus"
    echo "corpus of $t: $(ls "$corpus" | wc -l) files, $(du -sk --apparent-size "$corpus" | cut -f1) KB"
  fi
done

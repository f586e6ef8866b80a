#!/usr/bin/env bash
# playlist-kill-loop.sh [ITERATIONS] [ENTRIES]: kills a writer of the player's two list files at
# random instants and checks after each kill that the next start reads a pair that belongs
# together (both files of one generation). Prints how many kills landed between each two steps of
# the pair's commit and the number of mismatched pairs, which must be zero.
#   BUILD_DIR      build folder configured with -DSUITE_BENCH=ON (default: build-bench); the
#                  writer is built there when missing
#   STEP_PAUSE_MS  a pause after each step of the commit (default 5), so that kills also land in
#                  the short gaps between the renames; 0 kills the plain writer
#   MAX_DELAY_MS   the longest wait before a kill (default 400)
set -euo pipefail
cd "$(dirname "$0")/.."
iterations=${1:-200}
entries=${2:-20000}
build=${BUILD_DIR:-build-bench}
pause=${STEP_PAUSE_MS:-5}
max_delay=${MAX_DELAY_MS:-400}

writer=$build/bench/player/player_pair_writer
if [ ! -x "$writer" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_BENCH=ON >/dev/null
  cmake --build "$build" --target player_pair_writer >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$work/folder
mkdir -p "$folder"

declare -A kills=()
mismatches=0
for i in $(seq "$iterations"); do
  "$writer" "$folder" --entries "$entries" --step-pause-ms "$pause" >"$work/steps" 2>"$work/errors" &
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % max_delay)))"
  if ! kill -KILL "$pid" 2>/dev/null; then
    echo "run $i: the writer ended by itself:" >&2
    cat "$work/errors" >&2
    exit 1
  fi
  wait "$pid" 2>/dev/null || true
  # Where the kill landed: after the last step the writer passed.
  last=$(tail -n 1 "$work/steps" 2>/dev/null || true)
  case "$last" in
    "" | saved) where="outside a commit (reading, or before a save)" ;;
    save) where="writing the path list's temporary file" ;;
    FirstWritten) where="writing the name list's temporary file" ;;
    SecondWritten) where="writing the commit note" ;;
    NoteWritten) where="after the note, before the first rename" ;;
    FirstRenamed) where="between the two renames" ;;
    SecondRenamed) where="after the renames, before the note is removed" ;;
    NoteRemoved) where="after the note is removed" ;;
    *) where="unknown: $last" ;;
  esac
  kills[$where]=$((${kills[$where]:-0} + 1))
  if ! result=$("$writer" "$folder" --check); then
    mismatches=$((mismatches + 1))
    echo "run $i: killed $where: $result" >&2
  fi
  if ls "$folder" | grep -qv '^qavrin\(path\|name\)\.txt$'; then
    echo "run $i: files left beside the pair: $(ls "$folder" | tr '\n' ' ')" >&2
    mismatches=$((mismatches + 1))
  fi
done

echo "runs: $iterations, entries per list: about $entries, pause after each step: $pause ms"
echo "kills by instant:"
for where in "${!kills[@]}"; do printf '  %5d  %s\n' "${kills[$where]}" "$where"; done | sort -k2
echo "final pair: $("$writer" "$folder" --check)"
echo "mismatched pairs: $mismatches"
[ "$mismatches" -eq 0 ]

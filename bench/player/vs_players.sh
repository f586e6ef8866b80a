#!/usr/bin/env bash
# The player beside the players people use, in one run (the machine is shared: compare ratios
# measured together, never figures from different runs): CPU while playing a 60 s MP3 (X server
# and audio server included) against Quod Libet, start-up, memory and idle CPU against Audacious.
# It calls the shared measuring tool, which must be at $PLAYERS_SH (default ../shared/bench/players.sh
# beside the checkout). Usage: bench/player/vs_players.sh BUILD_DIR [LABEL=OTHER_DIST_DIR...]
# (each extra LABEL=DIR is another tunedeck program folder measured in the same run, e.g. the
# build before a change).
set -euo pipefail
build=${1:?usage: vs_players.sh BUILD_DIR [LABEL=DIST_DIR...]}
shift
here=$(cd "$(dirname "$0")/../.." && pwd)
players=${PLAYERS_SH:-$here/../shared/bench/players.sh}
[ -x "$players" ] || { echo "no measuring tool at $players (set PLAYERS_SH)" >&2; exit 2; }
results=$(mktemp -d)
chmod 777 "$results"
decks=("tunedeck=$(realpath "$build/dist")" "$@")
for _ in 1 2; do
  for deck in "${decks[@]}"; do
    "$players" -o "$results" -P -p 2 -l "${deck%%=*}" -- "${deck#*=}/tunedeck"
  done
  "$players" -o "$results" -P -p 2 -l quodlibet -- quodlibet --run --play-file=%F
done
for deck in "${decks[@]}"; do
  "$players" -o "$results" -I -r 5 -i 2 -l "${deck%%=*}" -- "${deck#*=}/tunedeck"
done
"$players" -o "$results" -I -r 5 -i 2 -l audacious -- audacious -G
"$(dirname "$players")/summarize.py" "$results"
echo "results: $results"

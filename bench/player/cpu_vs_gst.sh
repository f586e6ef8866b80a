#!/usr/bin/env bash
# CPU seconds of 30 s of playback with the player window shown (on its own Xvfb display, silent
# sink) against gst-launch-1.0 playbin on the same MP3 and the same kind of sink, run in turn.
# Usage: bench/player/cpu_vs_gst.sh BUILD_DIR [RUNS] [SECONDS]
set -euo pipefail
build=${1:?usage: cpu_vs_gst.sh BUILD_DIR [RUNS] [SECONDS]}
runs=${2:-3}
seconds=${3:-30}
player=$(realpath "$build/bench/player/player_bench_playback")
track=$(realpath "$build/bench/player/bench60.mp3")
[ -x "$player" ] && [ -f "$track" ] || { echo "build player_bench_playback and player_bench_media first" >&2; exit 2; }

work=$(mktemp -d)
display=:$((150 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

# user+system seconds of one command, from GNU time
cpu() {
  /usr/bin/time -f '%U %S' -o "$work/t" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$work/t" | awk '{ printf "%.2f", $1 + $2 }'
}

printf '%-4s %14s %14s\n' run tunedeck_cpu_s playbin_cpu_s
for i in $(seq "$runs"); do
  a=$(cd "$work" && DISPLAY=$display SUITE_AUDIO_SINK=silent XDG_RUNTIME_DIR="$work" \
        SUITE_REGISTRY_FILE="$work/registry.reg" cpu "$player" "$track" "$seconds")
  b=$(cpu timeout -s INT "$seconds" gst-launch-1.0 -q playbin uri="file://$track" \
        audio-sink="fakesink sync=true" video-sink=fakesink)
  printf '%-4s %14s %14s\n' "$i" "$a" "$b"
done

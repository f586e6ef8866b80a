#!/usr/bin/env bash
# CPU time of playing a 60 s MP3 to the silent sink: the media device against gst-launch's playbin,
# side by side, each run in turn. Usage: bench/media/cpu_vs_gst.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?usage: cpu_vs_gst.sh BUILD_DIR [RUNS]}
runs=${2:-3}
player="$build/bench/media/media_play_to_end"
[ -x "$player" ] || { echo "build media_play_to_end first (-DSUITE_BENCH=ON)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gst-launch-1.0 -q audiotestsrc num-buffers=2584 samplesperbuffer=1024 \
  ! audio/x-raw,rate=44100,channels=2 ! audioconvert ! lamemp3enc ! filesink location="$work/sixty.mp3"

# user+system seconds of one command, from GNU time
cpu() {
  /usr/bin/time -f '%U %S' -o "$work/t" "$@" >/dev/null 2>&1
  awk '{ printf "%.2f", $1 + $2 }' "$work/t"
}

printf '%-4s %12s %12s\n' run device_cpu_s playbin_cpu_s
for i in $(seq "$runs"); do
  a=$(SUITE_AUDIO_SINK=silent cpu "$player" "$work/sixty.mp3")
  b=$(cpu gst-launch-1.0 -q playbin uri="file://$work/sixty.mp3" audio-sink="fakesink sync=true" \
        video-sink=fakesink)
  printf '%-4s %12s %12s\n' "$i" "$a" "$b"
done

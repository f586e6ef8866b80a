#!/usr/bin/env bash
# headless-shot.sh <png> <program> [args...]: runs the program on a fresh Xvfb display for a
# few seconds (SHOT_SECONDS, default 4), saves a screenshot of the screen and stops it.
# SHOT_DISPLAY (e.g. :44) picks the display; by default a random one from :90 to :189.
set -euo pipefail
shot=$1; shift
display=${SHOT_DISPLAY:-:$((90 + RANDOM % 100))}
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
# a window manager, so the screenshot shows the window's frame and caption
if command -v openbox >/dev/null 2>&1; then
  DISPLAY=$display openbox >/dev/null 2>&1 &
  sleep 0.5
fi
DISPLAY=$display "$@" &
prog=$!
sleep "${SHOT_SECONDS:-4}"
DISPLAY=$display import -window root "$shot"
kill "$prog" 2>/dev/null || true
wait "$prog" 2>/dev/null || true
echo "Screenshot saved: $shot"

#!/usr/bin/env sh
# x_server_run.sh [--tray] <test program> [args...]: runs the test on an X server of its own (and,
# with --tray, a tray host: trayer) and, where dbus-run-session exists, a private session bus that
# ends with it (otherwise libdbus would autolaunch a bus on that display that outlives the test).
# Exits 77 (skipped) when Xvfb (or trayer) is missing or the server does not start.
tray=
if [ "$1" = "--tray" ]; then tray=1; shift; fi
command -v Xvfb >/dev/null 2>&1 || exit 77
[ -z "$tray" ] || command -v trayer >/dev/null 2>&1 || exit 77
display=
for n in $(seq 170 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || exit 77
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trayer_pid=
trap 'kill $trayer_pid $xvfb 2>/dev/null' EXIT
i=0
until [ -e "/tmp/.X11-unix/X${display#:}" ]; do
  i=$((i + 1)); [ $i -gt 100 ] && exit 77
  sleep 0.05
done
if [ -n "$tray" ]; then
  DISPLAY=$display trayer --edge bottom --align right --widthtype pixel --width 96 --height 32 \
    --transparent false >/dev/null 2>&1 &
  trayer_pid=$!
fi
bus=
command -v dbus-run-session >/dev/null 2>&1 && bus="dbus-run-session --"
DISPLAY=$display QT_QPA_PLATFORM=xcb SUITE_AUDIO_SINK=silent $bus "$@"
status=$?
exit $status

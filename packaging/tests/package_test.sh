#!/usr/bin/env bash
# package_test.sh BUILD_DIR: builds the Debian package from BUILD_DIR, checks it with lintian (no
# error allowed), unpacks it into a scratch root with dpkg-deb -x and starts each installed
# program from there with a private HOME: the player must play a demo tune (seen on its media
# bus) for each of two users, who each get their own copy of the shipped playlist, and each game
# must open its window (on an X server of its own). Nothing is installed on the machine. Exits 77
# (skipped) when a tool it needs is missing.
set -euo pipefail
build=$(realpath "${1:?usage: package_test.sh BUILD_DIR}")
here=$(cd "$(dirname "$0")/../.." && pwd)
for tool in dpkg-deb dpkg-shlibdeps lintian dbus-run-session gdbus Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

deb=$("$here/tools/package-deb.sh" "$build" "$work")
echo "package: $(basename "$deb")"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports an error"

root=$work/root
dpkg-deb -x "$deb" "$root"
program_dir=$root/usr/lib/tunedeck
for program in tunedeck bricksolo brickduel; do
  [ -x "$program_dir/$program" ] || fail "$program is not in /usr/lib/tunedeck"
  [ "$(readlink "$root/usr/bin/$program")" = "../lib/tunedeck/$program" ] || fail "/usr/bin/$program"
  [ -f "$root/usr/share/applications/$program.desktop" ] || fail "$program.desktop"
done
dpkg-deb -f "$deb" Depends | grep -q 'gstreamer1.0-libav' || fail "Depends lacks the run-time plug-ins"

fresh_home() {
  local home=$work/home-$1
  mkdir -p "$home"
  echo "$home"
}

# The player, from its program folder as its menu entry starts it, on a private bus, for two users
# in turn: the package is an installed copy, so each user gets the shipped playlist in their own
# data folder and the program folder stays as the package laid it out.
[ -f "$program_dir/installed" ] || fail "the program folder lacks the marker of an installed copy"
program_files=$(cd "$program_dir" && find . | sort)
cat >"$work/player.sh" <<SCRIPT
set -u
home=\$1
cd "$program_dir"
HOME="\$home" XDG_CONFIG_HOME="\$home/.config" XDG_DATA_HOME="\$home/.local/share" \
  XDG_RUNTIME_DIR="\$home" QT_QPA_PLATFORM=offscreen SUITE_AUDIO_SINK=silent \
  ./tunedeck "music/Morning Steps.mp3" >"\$home/player.log" 2>&1 &
player=\$!
status=
for _ in \$(seq 1 300); do
  status=\$(gdbus call --session -d org.mpris.MediaPlayer2.tunedeck -o /org/mpris/MediaPlayer2 \
    -m org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player PlaybackStatus 2>/dev/null)
  case "\$status" in *Playing*) break ;; esac
  kill -0 \$player 2>/dev/null || break
  sleep 0.1
done
kill \$player 2>/dev/null
wait \$player 2>/dev/null
case "\$status" in *Playing*) exit 0 ;; esac
echo "player status: \$status"; cat "\$home/player.log"; exit 1
SCRIPT
for user in player other-player; do
  home=$(fresh_home "$user")
  dbus-run-session -- bash "$work/player.sh" "$home" || fail "the installed player did not play its demo tune"
  for list in qavrinpath.txt qavrinname.txt; do
    cmp -s "$program_dir/$list" "$home/.local/share/tunedeck/$list" || fail "$user has no copy of the shipped $list"
  done
done
[ "$(cd "$program_dir" && find . | sort)" = "$program_files" ] || fail "the player wrote into its program folder"
echo "tunedeck: played music/Morning Steps.mp3 for two users, each with a playlist of their own"

# The games, each on the same X server of its own.
display=
for n in $(seq 140 169); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "skipped: no free display"; exit 77; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 200); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
for game in bricksolo brickduel; do
  home=$(fresh_home "$game")
  (cd "$program_dir" && HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    DISPLAY=$display QT_QPA_PLATFORM=xcb SUITE_AUDIO_SINK=silent exec "./$game" >"$work/$game.log" 2>&1) &
  pid=$!
  pids+=("$pid")
  DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null ||
    { cat "$work/$game.log"; fail "$game opened no window"; }
  kill "$pid"
  echo "$game: window shown"
done

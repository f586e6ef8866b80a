#!/usr/bin/env bash
# Installs the Debian packages the suite builds and runs with; quiet and quick when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-format
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-translations-l10n
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-tools
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav timgm6mb-soundfont
  libsdl2-dev libxcb1-dev
  xvfb xauth x11-utils xdotool imagemagick openbox desktop-file-utils
  fonts-wqy-microhei fonts-dejavu-core
  fp-utils libchm-dev trayer
  dbus-daemon dbus-x11 appstream libglib2.0-bin
  ccache lintian dpkg-dev
)
# libFuzzer runtime, only where clang is present
if command -v clang++ >/dev/null 2>&1; then
  v=$(clang++ --version | sed -n 's/.*version \([0-9]*\).*/\1/p' | head -1)
  [ -n "$v" ] && packages+=("libclang-rt-${v}-dev")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
# the -dev packages pull newer glib/systemd/mesa: allow those upgrades
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

#!/usr/bin/env bash
# Configures build/ once (Ninja, Release with debug info, ccache when present); Ninja re-runs CMake
# when a list file changes.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  # shellcheck disable=SC2046
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_TESTS=ON $(tools/compiler-cache.sh) >/dev/null
fi

#!/usr/bin/env bash
# Configures build/ once (Ninja, Release with debug info); Ninja re-runs CMake when a list file changes.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_TESTS=ON >/dev/null
fi

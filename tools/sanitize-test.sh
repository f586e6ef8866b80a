#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan
# (configured once, then incrementally; -O1 without debug information, which keeps the build and
# its links quick, and ccache when present) and runs the whole suite there. `SANITIZE=1 ./test`
# runs it after the normal tests. ASAN_BUILD_DIR picks another folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ASAN_BUILD_DIR:-build-asan}
if [ ! -f "$build/build.ninja" ]; then
  # shellcheck disable=SC2046
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" \
    -DSUITE_TESTS=ON -DSUITE_SANITIZE=ON $(tools/compiler-cache.sh) >/dev/null
fi
cmake --build "$build"
# The leaks of libraries loaded at start (Qt's and GStreamer's plug-ins) are suppressed; their
# stacks are only found with the slow unwinder.
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:fast_unwind_on_malloc=0"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen SUITE_AUDIO_SINK=silent
cd "$build"
ctest --output-on-failure -j2

#!/usr/bin/env bash
# registry-kill-loop.sh [iterations] [keys]: kills a registry writer with SIGKILL at a random
# moment, again and again, and checks after each kill that the store still reads whole, kept its
# values, and was never set aside; then tells what the kills left behind beside the store.
# Builds bench/registry's writer in BENCH_BUILD_DIR (default build-bench) first.
set -euo pipefail
cd "$(dirname "$0")/.."
iterations=${1:-100}
keys=${2:-3000}
build=${BENCH_BUILD_DIR:-build-bench}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_BENCH=ON -DSUITE_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target registry_writer >/dev/null
writer=$build/bench/registry/registry_writer

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export SUITE_REGISTRY_FILE=$folder/registry.reg
"$writer" --seed "$keys"

failed=0
last=0
for i in $(seq "$iterations"); do
  "$writer" --write &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 400)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! score=$("$writer" --check); then
    echo "kill $i: the store was damaged"
    failed=1
    break
  fi
  if [ "$score" -lt "$last" ]; then
    echo "kill $i: the score went back from $last to $score"
    failed=1
    break
  fi
  last=$score
done
leftovers=$(find "$folder" -mindepth 1 -not -name registry.reg -not -name registry.reg.lock | wc -l)
echo "registry kill loop: $i kills, $last writes kept, $leftovers files left beside the store"
exit "$failed"

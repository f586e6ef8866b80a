#!/usr/bin/env bash
# Builds the fuzz targets with clang + libFuzzer (configuring build-fuzz once, then incrementally)
# and runs each for a few seconds on its committed seeds. Exits non-zero when a target crashes or
# breaks one of its invariants; the crashing input is left in <build>/artifacts/.
#   FUZZ_BUILD_DIR (default build-fuzz), FUZZ_SECONDS (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-5}
targets=(fuzz_ini fuzz_ini_write fuzz_textlist fuzz_registry_store fuzz_lang_values fuzz_plugin_folder fuzz_save_record fuzz_solo_settings fuzz_skin)

if [ ! -f "$build/build.ninja" ]; then
  # shellcheck disable=SC2046
  cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    $(tools/compiler-cache.sh) >/dev/null
fi
cmake --build "$build" -j2

mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  # New inputs go to a scratch folder; the committed seeds stay as they are.
  work="$build/work/$target"
  mkdir -p "$work"
  log="$build/$target.log"
  if "$build/$target" "$work" "fuzz/corpus/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
      -artifact_prefix="$build/artifacts/$target-" >"$log" 2>&1; then
    echo "fuzz: $target ok ($(grep -oE 'Done [0-9]+ runs in [0-9]+ second' "$log" | tail -1)s)"
  else
    tail -n 40 "$log"
    echo "fuzz: $target FAILED (log: $log)"
    exit 1
  fi
done

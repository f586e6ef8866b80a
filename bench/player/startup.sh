#!/usr/bin/env bash
# Start-up to the first paint of the main window, as a whole process (wall, CPU, peak RSS) and as
# the program sees it, on its own Xvfb display; medians of RUNS. Usage: startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?usage: startup.sh BUILD_DIR [RUNS]}
runs=${2:-9}
bench=$(realpath "$build/bench/player/player_bench_startup")
work=$(mktemp -d)
mkdir -p "$work/folder" "$work/runtime" && chmod 700 "$work/runtime"
display=:$((150 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

for i in $(seq "$runs"); do
  (cd "$work" && DISPLAY=$display XDG_RUNTIME_DIR="$work/runtime" SUITE_REGISTRY_FILE="$work/registry.reg" \
     XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
     /usr/bin/time -f 'PROCESS %e %U %S %M' "$bench" "$work/folder" 2>&1) |
    awk '/start-up to first paint/ { paint = $NF == "ms" ? $(NF-1) : $NF }
         /^PROCESS/ { printf "%s %.3f %.3f %.1f\n", paint, $2, $3 + $4, $5 / 1024 }'
done | python3 -c '
import statistics, sys
rows = [list(map(float, line.split())) for line in sys.stdin if line.strip()]
m = [statistics.median(column) for column in zip(*rows)]
print(f"median of {len(rows)}: first paint {m[0]:.1f} ms in process, process wall {m[1]:.3f} s, "
      f"CPU {m[2]:.3f} s, peak RSS {m[3]:.1f} MiB")'

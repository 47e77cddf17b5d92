#!/usr/bin/env bash
# Headless start-up to the first drawn frame, JVM included: runs the release
# launcher with a one-frame script several times and reports the best and the
# median wall time of the whole run (start-up, one frame, exit).
#   bench/startup_time.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target launcher eggpaint egg_java egg_assets >/dev/null
script=$(mktemp)
out=$(mktemp -d)
trap 'rm -rf "$script" "$out"' EXIT
echo "wait 1" >"$script"
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  build/release/host/launcher --headless --fresh --script "$script" --out "$out" >/dev/null 2>&1
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "startup/first_frame/ours: best ${sorted[0]} ms, median ${sorted[$((runs / 2))]} ms over $runs runs"

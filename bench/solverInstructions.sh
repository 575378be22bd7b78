#!/usr/bin/env bash
# Instructions (callgrind) of the wall iteration per station and iteration at N = 100, 1 000 and
# 10 000 increments of the same wall (bench/solverCost.cpp): springs, solution with its accuracy
# check and refinement, stiffness update.
# Usage: bench/solverInstructions.sh BUILD_FOLDER (built with its benchmarks; valgrind on PATH).
set -euo pipefail
build=$(readlink -f "${1:-build}")
command -v valgrind >/dev/null || { echo "valgrind is missing: scripts/ensure-dependencies.sh --with-valgrind"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
iterations=5
echo "wall iteration and its solution, instructions per station and iteration ($iterations iterations counted" \
  "after as many; refined: refinement steps in them; load $(cut -d' ' -f1 /proc/loadavg) on $(nproc) cores)"
printf '%-24s %6s %12s %12s %10s %12s %12s %10s %8s\n' wall N iteration "per station" "x N = 100" solution \
  "per station" "x N = 100" refined
# per TOTAL N: instructions per station and iteration
per() { awk -v t="$1" -v n="$2" -v i="$iterations" 'BEGIN { printf "%.0f", t / (n + 1) / i }'; }
for wall in firm stiff; do
  first= firstSolution=
  for N in 100 1000 10000; do
    refined=$(valgrind --tool=callgrind --callgrind-out-file="$work/cg" "--toggle-collect=*measuredIterations*" \
      "$build/bench/kestro_solver_cost" "$N" "$iterations" $wall 2>/dev/null)
    total=$(sed -n 's/^summary: //p' "$work/cg")
    # The solution alone: its calls in the warm-up iterations are counted too, hence twice the iterations.
    valgrind --tool=callgrind --callgrind-out-file="$work/cg" "--toggle-collect=kestro::solveStationTable*" \
      "$build/bench/kestro_solver_cost" "$N" "$iterations" $wall >/dev/null 2>&1
    solution=$(( $(sed -n 's/^summary: //p' "$work/cg") / 2 ))
    perStation=$(per "$total" "$N") perSolution=$(per "$solution" "$N")
    first=${first:-$perStation} firstSolution=${firstSolution:-$perSolution}
    name=$([ $wall = firm ] && echo "sheet pile in firm soil" || echo "stiff wall in soft soil")
    printf '%-24s %6d %12d %12d %10s %12d %12d %10s %8s\n' "$name" "$N" "$total" "$perStation" \
      "$(awk -v a="$perStation" -v b="$first" 'BEGIN { printf "%.2f", a / b }')" "$solution" "$perSolution" \
      "$(awk -v a="$perSolution" -v b="$firstSolution" 'BEGIN { printf "%.2f", a / b }')" "$refined"
  done
done
echo "target: per station at N = 10 000 <= 1.5 x N = 100"

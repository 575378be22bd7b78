#!/usr/bin/env bash
# Instructions (callgrind) of the examples against the floor, in-process and as whole processes.
# Usage: bench/instructions.sh BUILD_FOLDER (built with its benchmarks; valgrind on PATH).
# In-process counts only the file-based analysis (kestro::Engine::run on the run files, around the
# in-memory run: a second toggle on the inner run would stop the count inside it) and only the
# floor's formatting and writing (PlainFloor::write); whole process counts everything. The whole
# process is compared with the fair floor (kestro_fair_floor): a process linked as kestro is that
# reads the same input file whole, formats the same numbers with std::to_chars in their precision
# and width into one buffer per output file, and writes the same bytes of each file at once; its
# texts and numbers are compiled into it, so it analyses and decodes nothing.
set -euo pipefail
build=$(readlink -f "${1:-build}")
examples="$(dirname "$(readlink -f "$0")")/../examples"
command -v valgrind >/dev/null || { echo "valgrind is missing: scripts/ensure-dependencies.sh --with-valgrind"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/kestro_ratio" --pieces "$work"

# instructions OUTFILE [valgrind options] -- program...: the collected instructions of one run.
instructions() {
  local out=$1; shift
  valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1 || true
  sed -n 's/^summary: //p' "$out"
}

echo "instructions, kestro against its floor (load $(cut -d' ' -f1 /proc/loadavg) on $(nproc) cores)"
printf '%-30s | %12s %10s %6s | %12s %10s %6s\n' example in-process floor ratio process "fair floor" ratio
sum() { echo $(( $1 + $2 )); }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
tk=0 tf=0 pk=0 pf=0
for input in "$examples"/*.dat; do
  stem=$(basename "$input" .dat)
  run=(--at 2001-02-01T13:45:30 --out-dir "$work" "$input")
  k=$(instructions "$work/cg" "--toggle-collect=kestro::Engine::run(kestro::RunFiles*" "$build/kestro" "${run[@]}")
  f=$(instructions "$work/cg" "--toggle-collect=kestro::bench::PlainFloor::write*" "$build/bench/kestro_floor" "$work/$stem.pieces")
  kp=$(instructions "$work/cg" "$build/kestro" "${run[@]}")
  fp=$(instructions "$work/cg" "$build/bench/kestro_fair_floor" "$input" "$work")
  printf '%-30s | %12d %10d %6s | %12d %10d %6s\n' "$stem" "$k" "$f" "$(ratio "$k" "$f")" \
    "$kp" "$fp" "$(ratio "$kp" "$fp")"
  tk=$(sum $tk $k); tf=$(sum $tf $f); pk=$(sum $pk $kp); pf=$(sum $pf $fp)
done
printf '%-30s | %12d %10d %6s | %12d %10d %6s\n' "all examples" "$tk" "$tf" "$(ratio "$tk" "$tf")" \
  "$pk" "$pf" "$(ratio "$pk" "$pf")"
echo "target (all examples): whole process <= 1.5 x the fair floor"

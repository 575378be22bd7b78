#!/usr/bin/env bash
# Builds the libFuzzer program with clang and the sanitizers and fuzzes the input data file and
# the hand-off file, starting from the examples, the golden cases and the recorded findings.
#   scripts/fuzz.sh [SECONDS] [extra libFuzzer options...]     (default 600 seconds)
#   KESTRO_FUZZ_TARGET=model scripts/fuzz.sh ...   fuzzes model texts of deep dotted and nested structures
# New inputs go to build-fuzz/corpus; a crash, leak or timeout leaves its input in build-fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
[ $# -gt 0 ] && shift
jobs="${JOBS:-2}"

scripts/ensure-dependencies.sh --with-fuzzer
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DKESTRO_FUZZ=ON -DKESTRO_BUILD_TESTS=OFF -DKESTRO_BUILD_BENCHMARKS=OFF >/dev/null

if [ "${KESTRO_FUZZ_TARGET:-}" = model ]; then
  cmake --build build-fuzz -j "$jobs" --target kestro_model_fuzz
  mkdir -p build-fuzz/model-corpus build-fuzz/model-findings build-fuzz/model-seeds
  cp examples/*.toml fuzz/modelCorpus/* build-fuzz/model-seeds/ 2>/dev/null || true
  exec build-fuzz/fuzz/kestro_model_fuzz build-fuzz/model-corpus build-fuzz/model-seeds \
    -max_total_time="$seconds" -timeout=120 -rss_limit_mb=4096 -max_len=4096 \
    -artifact_prefix=build-fuzz/model-findings/ -print_final_stats=1 "$@"
fi
cmake --build build-fuzz -j "$jobs" --target kestro_fuzz

mkdir -p build-fuzz/corpus build-fuzz/findings build-fuzz/seeds
cp examples/*.dat tests/cases/*/*.dat fuzz/corpus/* build-fuzz/seeds/ 2>/dev/null || true
# The fuzz target writes its run files under KESTRO_FUZZ_DIR; a memory-backed folder keeps it fast.
export KESTRO_FUZZ_DIR="${KESTRO_FUZZ_DIR:-$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )}"
exec build-fuzz/fuzz/kestro_fuzz build-fuzz/corpus build-fuzz/seeds \
  -max_total_time="$seconds" -timeout=120 -rss_limit_mb=2048 -max_len=16384 \
  -dict=fuzz/kestro.dict -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 "$@"

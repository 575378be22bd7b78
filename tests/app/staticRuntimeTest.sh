#!/usr/bin/env bash
# The kestro program carries the C++ run-time inside: it needs no shared libstdc++ or libgcc_s,
# so that a process loads and relocates only the C library at start-up.
# Usage: staticRuntimeTest.sh KESTRO_PROGRAM
set -euo pipefail
program="$1"
if ! command -v readelf >/dev/null 2>&1; then
  echo "readelf is missing (binutils): not checked"
  exit 77
fi
needed="$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
echo "$program needs: $(tr '\n' ' ' <<<"$needed")"
if grep -E '^(libstdc\+\+|libgcc_s)' <<<"$needed"; then
  echo "FAIL: $program loads the C++ run-time as a shared library" >&2
  exit 1
fi

#!/usr/bin/env bash
# The Windows artefacts import only DLLs that every Windows system has: libgcc, libstdc++ and
# winpthread are linked in, so that kestro.dll and kestro.exe need no MinGW DLL beside them.
# Usage: systemImportsTest.sh KESTRO_DLL KESTRO_EXE
set -euo pipefail
source "$(dirname "$0")/windowsTestSupport.sh"

# Artefact and the objdump of its toolchain.
artefacts=("$1" i686-w64-mingw32-objdump "$2" x86_64-w64-mingw32-objdump)
systemDlls='^(kernel32|msvcrt|ucrtbase|advapi32|user32|shell32|ws2_32|bcrypt|api-ms-win-[a-z0-9-]+)\.dll$'

checked=0
for ((i = 0; i < ${#artefacts[@]}; i += 2)); do
  file="${artefacts[i]}"
  objdump="${artefacts[i + 1]}"
  if [ ! -f "$file" ]; then
    [ "${KESTRO_REQUIRE_WINDOWS:-0}" = 1 ] && fail "$file is missing although KESTRO_REQUIRE_WINDOWS=1"
    echo "not built, not checked: $file"
    continue
  fi
  requireTool "$objdump"
  headers="$("$objdump" -p "$file" 2>&1)" || fail "objdump cannot read $file: $headers"
  imports="$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")"
  [ -n "$imports" ] || fail "$file imports no DLL at all: objdump found no import table"
  foreign="$(tr '[:upper:]' '[:lower:]' <<<"$imports" | grep -v -E "$systemDlls" || true)"
  [ -z "$foreign" ] || fail "$file needs DLLs that are not part of Windows: $(tr '\n' ' ' <<<"$foreign")"
  echo "$file imports: $(tr '\n' ' ' <<<"$imports")"
  checked=$((checked + 1))
done
[ "$checked" -gt 0 ] || skip "neither Windows artefact is built: 'make windows' builds them"

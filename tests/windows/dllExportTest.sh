#!/usr/bin/env bash
# The 32-bit kestro.dll as the front end sees it, read with objdump from the MinGW toolchain:
#  - a 32-bit x86 image (pei-i386);
#  - its export table holds exactly one name, IKESTRO: no IKESTRO@8 decoration, no underscore;
#  - IKESTRO is the stdcall function IKESTRO@8 and returns with `ret $0x8`: the callee pops its
#    two 4-byte arguments, so the front end's stack stays balanced after each call. Every return
#    up to the next symbol is checked; in an image without symbols, the first one.
# Usage: dllExportTest.sh KESTRO_DLL
set -euo pipefail
source "$(dirname "$0")/windowsTestSupport.sh"

dll="$1"
objdump=i686-w64-mingw32-objdump
requireArtefact "$dll"
requireTool "$objdump"

headers="$("$objdump" -p "$dll" 2>&1)" || fail "objdump cannot read $dll: $headers"
format="$(sed -n 's/.*file format //p' <<<"$headers" | head -n 1)"
[ "$format" = pei-i386 ] || fail "$dll is '$format', not a 32-bit Windows image (pei-i386)"

# The names follow "[Ordinal/Name Pointer] Table", one "[index] name" a line, up to a blank line.
names="$(awk '/^\[Ordinal\/Name Pointer\] Table/ { on = 1; next }
              on && NF == 0 { exit }
              on { sub(/^[[:space:]]*\[[[:space:]]*[0-9]+\][[:space:]]*/, ""); print }' \
  <<<"$headers")"
if [ "$names" != IKESTRO ]; then
  fail "the export names must be exactly 'IKESTRO', found: $(tr '\n' ' ' <<<"${names:-none}")"
fi
addresses="$(awk '/Export RVA/ { print $(NF - 2) }' <<<"$headers")"
[ -n "$addresses" ] && [ "$(wc -l <<<"$addresses")" -eq 1 ] ||
  fail "expected one exported address, found: ${addresses:-none}"
imageBase="$(awk '$1 == "ImageBase" { print $2; exit }' <<<"$headers")"
entry=$((16#$imageBase + 16#$addresses))

listing="$("$objdump" -d --start-address="$entry" --stop-address=$((entry + 16#2000)) "$dll")"
# Instructions from the entry to the next symbol; objdump writes "ADDRESS <symbol>:" where one
# begins.
body="$(awk '/^[0-9a-f]+ <.*>:$/ { if (seen++) exit; print; next }
             seen || /^ *[0-9a-f]+:\t/' <<<"$listing")"
symbol="$(sed -n 's/^[0-9a-f]* <\(.*\)>:$/\1/p' <<<"$body" | head -n 1)"
[[ "$symbol" == *+0x* ]] && symbol=""  # "<.text+0x4d0>": the image has no symbols
if [ -n "$symbol" ] && [ "$symbol" != "_IKESTRO@8" ]; then
  fail "IKESTRO is exported from '$symbol', not from the stdcall function _IKESTRO@8"
fi
# The mnemonic is the third tab-separated field of an instruction line; "repz ret" counts too.
returns="$(awk -F'\t' 'NF >= 3 && $3 ~ /(^|[[:space:]])ret[lw]?([[:space:]]|$)/ { print $1 "\t" $3 }' \
  <<<"$body")"
[ -n "$symbol" ] || returns="$(head -n 1 <<<"$returns")"
[ -n "$returns" ] || fail "no return instruction after IKESTRO's address $(printf '%x' "$entry")"
wrong="$(grep -v -E 'ret[[:space:]]+\$0x8[[:space:]]*$' <<<"$returns" || true)"
if [ -n "$wrong" ]; then
  fail "IKESTRO must return with 'ret \$0x8' (stdcall, 8 bytes of arguments); found:
$wrong"
fi

echo "$dll: pei-i386, exports only IKESTRO (${symbol:-no symbols} at 0x$(printf '%x' "$entry"))"
echo "its returns:"
sed 's/^/  /' <<<"$returns"

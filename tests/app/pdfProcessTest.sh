#!/usr/bin/env bash
# kestro --pdf draws the printed report in its own process: it starts no other program and writes
# no file but its outputs beside the input. Reading fonts and their configuration is the text
# library's business.
# Usage: pdfProcessTest.sh KESTRO_PROGRAM EXAMPLES_FOLDER
set -euo pipefail
program="$(readlink -f "$1")"
examples="$2"
if ! command -v strace >/dev/null 2>&1; then
  echo "strace is missing (scripts/ensure-dependencies.sh installs it): not checked"
  exit 77
fi
if ! strace -f -e trace=execve -o /dev/null true 2>/dev/null; then
  echo "strace cannot trace here (no ptrace permission): not checked"
  exit 77
fi
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cp "$examples/threeStageExcavation.toml" "$folder/"
cd "$folder"
strace -f -e trace=execve,fork,vfork,clone,clone3,open,openat,creat -o "$folder/trace" \
  "$program" --at 2001-02-01T13:45:30 --pdf threeStageExcavation.toml >/dev/null 2>&1 || true
[ -s threeStageExcavation.pdf ] || {
  "$program" --pdf threeStageExcavation.toml >/dev/null 2>"$folder/console" || true
  if grep -q 'writes no PDF' "$folder/console"; then echo "this build writes no PDF: not checked"; exit 77; fi
  echo "FAIL: no PDF was written" >&2; cat "$folder/console" >&2; exit 1
}
# One program started: kestro itself. Threads are clones with CLONE_THREAD; any other clone, fork
# or vfork would be a process.
programs="$(grep -c 'execve(' "$folder/trace" || true)"
processes="$(grep -E '(fork|clone3?)\(' "$folder/trace" | grep -v -e 'CLONE_THREAD' -e 'resumed>' -e '= -1 ' || true)"
if [ "$programs" != 1 ] || [ -n "$processes" ]; then
  echo "FAIL: kestro --pdf started another process:" >&2
  grep -E 'execve\(|fork\(|clone3?\(' "$folder/trace" >&2
  exit 1
fi
written="$(grep -v -e '= -1 ' -e 'resumed>' "$folder/trace" | grep -E 'open|creat' |
  grep -E 'O_WRONLY|O_RDWR|O_CREAT|creat\(' | sed -n 's/[^"]*"\([^"]*\)".*/\1/p' | sed "s|^$folder/||" |
  grep -v -e '^threeStageExcavation' -e '^\.threeStageExcavation' -e '^/dev/' || true)"
if [ -n "$written" ]; then
  echo "FAIL: kestro --pdf wrote files other than its outputs:" >&2
  echo "$written" >&2
  exit 1
fi
echo "kestro --pdf started no other process and wrote only its outputs"

#!/usr/bin/env bash
# A command-line analysis opens no file but its input and its outputs: the report, plot file, log
# and documents beside the input (and the temporary files they are written through). It reads its
# input and writes its outputs: no output is opened for reading, since the documents are written
# from the results in memory. Shared libraries and what the run-time reads about the process are
# the loader's business, not the analysis's. A check (kestro check) opens its input alone.
# Usage: openedFilesTest.sh KESTRO_PROGRAM INPUT_DATA_FILE
set -euo pipefail
program="$(readlink -f "$1")"
input="$2"
if ! command -v strace >/dev/null 2>&1; then
  echo "strace is missing (scripts/ensure-dependencies.sh installs it): not checked"
  exit 77
fi
if ! strace -f -e trace=open,openat -o /dev/null true 2>/dev/null; then
  echo "strace cannot trace here (no ptrace permission): not checked"
  exit 77
fi
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
stem="$(basename "$input" .dat)"
cp "$input" "$folder/$stem.dat"
cd "$folder"
strace -f -e trace=open,openat,creat -o "$folder/trace" \
  "$program" --at 2001-02-01T13:45:30 --html --json --csv --svg "$stem.dat" >/dev/null 2>&1 || true
# The path of every open that succeeded, as the program gave it, then its flags (creat opens for
# writing alone).
opened="$(grep -v -e '= -1 ' -e 'resumed>' "$folder/trace" |
  sed -n -e 's/.*creat("\([^"]*\)".*/\1 O_WRONLY/p' \
         -e 's/.*open[a-z]*([^"]*"\([^"]*\)", \([A-Z_|]*\).*/\1 \2/p')"
[ -n "$opened" ] || { echo "FAIL: strace recorded no open at all" >&2; exit 1; }
unexpected=""
readBack=""
sawInput=0
while IFS= read -r record; do
  path="${record% *}"
  flags="${record##* }"
  name="$(basename "$path")"
  case "$path" in
    /etc/ld.so.cache | *.so | *.so.* | /proc/* | /sys/*) continue ;;
  esac
  dir="$(dirname "$path")"
  if [ "$dir" != "." ] && [ "$(readlink -f "$dir")" != "$(readlink -f "$folder")" ]; then
    unexpected+="$path"$'\n'
    continue
  fi
  [ "$name" = "$stem.dat" ] && { sawInput=1; continue; }
  case "$name" in
    "$stem".* | "$stem"-* | ."$stem".* | ."$stem"-*)
      case "$flags" in
        *O_WRONLY*) ;;
        *) readBack+="$path ($flags)"$'\n' ;;
      esac
      continue ;;
  esac
  unexpected+="$path"$'\n'
done <<<"$opened"
echo "opened:"
echo "$opened"
[ "$sawInput" = 1 ] || { echo "FAIL: the input $stem.dat was not opened" >&2; exit 1; }
if [ -n "$unexpected" ]; then
  echo "FAIL: the analysis opened files other than its input and outputs:" >&2
  printf '%s' "$unexpected" >&2
  exit 1
fi
if [ -n "$readBack" ]; then
  echo "FAIL: the analysis opened outputs for reading:" >&2
  printf '%s' "$readBack" >&2
  exit 1
fi
[ -f "$stem.out" ] || { echo "FAIL: no report was written" >&2; exit 1; }
[ -f "$stem.html" ] || { echo "FAIL: no results page was written" >&2; exit 1; }
# A check reads its input and opens nothing else: no report, no scratch file, no private folder.
strace -f -e trace=open,openat,creat -o "$folder/checkTrace" "$program" check "$stem.dat" >/dev/null 2>&1 || true
checked="$(grep -v -e '= -1 ' -e 'resumed>' "$folder/checkTrace" |
  sed -n -e 's/.*creat("\([^"]*\)".*/\1/p' -e 's/.*open[a-z]*([^"]*"\([^"]*\)".*/\1/p' |
  grep -v -e '^/etc/ld\.so\.cache$' -e '\.so$' -e '\.so\.' -e '^/proc/' -e '^/sys/' || true)"
if [ "$checked" != "$stem.dat" ]; then
  echo "FAIL: kestro check opened files other than its input:" >&2
  echo "$checked" >&2
  exit 1
fi
echo "only the input and the outputs were opened, the outputs for writing alone; a check opened its input alone"

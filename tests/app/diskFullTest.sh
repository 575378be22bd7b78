#!/usr/bin/env bash
# A run on a 16 KB file system its report does not fit: exit status 2, the file and the system's
# reason on standard error, never "solved", and the old report and the input as they were.
# Needs a private mount namespace for the small tmpfs; skipped (77) where none can be made.
set -u
kestro=$(readlink -f "$1"); example=$(readlink -f "$2")
command -v unshare >/dev/null || { echo "skipped: unshare is missing"; exit 77; }
unshare -rm true 2>/dev/null || { echo "skipped: no private mount namespace here"; exit 77; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir "$work/small"
unshare -rm bash -s "$kestro" "$example" "$work/small" <<'INSIDE'
set -u
kestro=$1; example=$2; small=$3
mount -t tmpfs -o size=16k none "$small" || { echo "skipped: no tmpfs"; exit 77; }
cp "$example" "$small/a.dat"
printf 'an older report that must survive\n' >"$small/a.out"
before=$(cd "$small" && md5sum a.dat a.out)
"$kestro" --at 2001-02-01T13:45:30 "$small/a.dat" >"$small/../stdout" 2>"$small/../stderr"
status=$?
fail() { echo "FAILED: $*"; echo "stderr: $(cat "$small/../stderr")"; exit 1; }
[ "$status" -eq 2 ] || fail "exit status $status, expected 2"
grep -qx "cannot write '$small/a.out': No space left on device; the report, plot file and log of the run were not kept" \
  "$small/../stderr" || fail "no message naming the report and the reason"
grep -q solved "$small/../stdout" "$small/../stderr" && fail "the run says solved"
[ "$(cd "$small" && md5sum a.dat a.out)" = "$before" ] || fail "the input or the old report changed"
[ "$(ls -A "$small" | tr '\n' ' ')" = "a.dat a.out " ] || fail "files left behind: $(ls -A "$small")"
echo "full disk: exit 2, message, old report kept"
INSIDE

#!/usr/bin/env bash
# The 64-bit kestro.exe under wine against the Linux build, on every bundled example and every
# golden case input, each run twice: from the command line, and with --names from a hand-off file
# written the Windows way (CRLF line ends, drive-letter paths), as the front end calls the library.
# The report, plot file and iteration log of both builds must be equal line for line, except the
# report header's path line, which must show the input folder in each platform's own form:
# "/tmp/…/input files/" on Linux and "Z:\tmp\…\input files\" on Windows. Exit statuses must match.
# Skipped, with the reason, where wine is not installed or cannot start a program.
# Usage: wineRunTest.sh LINUX_KESTRO KESTRO_EXE WINE_PREFIX EXAMPLES_FOLDER CASES_FOLDER
set -euo pipefail
source "$(dirname "$0")/windowsTestSupport.sh"

linux="$1"
exe="$2"
WINEPREFIX="$(realpath -m "$3")"  # wine takes only an absolute path
export WINEPREFIX
examples="$4"
cases="$5"
requireArtefact "$exe"
[ -x "$linux" ] || fail "the Linux program $linux is missing"
# Both programs also run from other folders.
linux="$(realpath "$linux")"
exe="$(realpath "$exe")"
if [ "$linux" -nt "$exe" ]; then
  [ "${KESTRO_REQUIRE_WINDOWS:-0}" = 1 ] && fail "kestro.exe is older than $linux"
  skip "kestro.exe is older than the Linux program, so it may come from older sources:" \
    "'make windows' builds it anew"
fi
command -v wine >/dev/null 2>&1 && command -v winepath >/dev/null 2>&1 ||
  skip "wine is not installed, so kestro.exe was not run ('make windows' installs it)"

# No debug channels, no window, and no offer to install the .NET and HTML runtimes into the prefix.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
work="$(mktemp -d)"
# Ends the wine server of this prefix, which would otherwise linger after the last program.
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

# The first run makes the prefix; one left half made by an interrupted run is made anew.
if ! wine cmd /c exit >"$work/start.txt" 2>&1; then
  rm -rf "$WINEPREFIX"
  wine cmd /c exit >"$work/start.txt" 2>&1 ||
    skip "wine cannot start a program on this machine: $(tail -n 3 "$work/start.txt" | tr '\n' ' ')"
fi
windowsWork="$(winepath -w "$work")"
[[ "$windowsWork" == [A-Z]:\\* ]] || fail "winepath gave '$windowsWork' for $work"

at=2001-02-01T13:45:30
version="2.0 BUILD 12"
pathLabel="     Path to file locations      : "
failures=0

problem() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# writeNames FILE LINE_END INPUT OUTPUT_STEM SCRATCH_STEM: the hand-off file, with its three
# reserved lines left empty.
writeNames() {
  printf "%s$2" "$version" "" "" "" "$3" "$4.out" "$4.plt" "$4.log" "$5-py.tmp" "$5-pressure.tmp" \
    >"$1"
}

# pathLinesAre REPORT DIRECTORY: every path line of REPORT shows DIRECTORY.
pathLinesAre() {
  local line
  while IFS= read -r line; do
    if [ "$line" != "$pathLabel$2" ]; then
      problem "$1: path line '$line', expected '$pathLabel$2'"
      return
    fi
  done < <(grep -F -- "$pathLabel" "$1" || true)
}

# compareRuns CASE LINUX_STATUS WINDOWS_STATUS LINUX_STEM WINDOWS_STEM LINUX_DIR WINDOWS_DIR
compareRuns() {
  [ "$2" = "$3" ] || problem "$1: exit status $3 under wine, $2 on Linux"
  local extension linuxFile windowsFile
  for extension in out plt log; do
    linuxFile="$4.$extension"
    windowsFile="$5.$extension"
    [ -f "$linuxFile" ] || { problem "$1: the Linux build wrote no $linuxFile"; continue; }
    [ -f "$windowsFile" ] || { problem "$1: kestro.exe wrote no $windowsFile"; continue; }
    if [ "$extension" = out ]; then
      pathLinesAre "$linuxFile" "$6"
      pathLinesAre "$windowsFile" "$7"
    fi
    if ! diff <(sed "s/^$pathLabel.*/(path line)/" "$linuxFile") \
              <(sed "s/^$pathLabel.*/(path line)/" "$windowsFile") >"$work/diff.txt"; then
      problem "$1: $(basename "$windowsFile") differs from the Linux build's;" \
        "first difference (< Linux, > Windows):"
      head -n 6 "$work/diff.txt"
    fi
  done
}

shopt -s nullglob
inputs=("$examples"/*.dat)
for folder in "$cases"/*/; do
  name="$(basename "$folder")"
  [ -f "$folder$name.dat" ] && inputs+=("$folder$name.dat")
done
[ ${#inputs[@]} -gt 0 ] || fail "no input data files in $examples or $cases"

for input in "${inputs[@]}"; do
  stem="$(basename "$input" .dat)"
  run="$work/$stem"
  windowsRun="$windowsWork\\$stem"
  mkdir -p "$run/input files" "$run/linux" "$run/windows" "$run/linux names" "$run/windows names"
  cp "$input" "$run/input files/"
  linuxInput="$run/input files/$stem.dat"
  windowsInput="$windowsRun\\input files\\$stem.dat"
  linuxFolder="$run/input files/"
  windowsFolder="$windowsRun\\input files\\"

  linuxStatus=0
  "$linux" --at "$at" --out-dir "$run/linux" "$linuxInput" >"$run/linux.txt" 2>&1 || linuxStatus=$?
  windowsStatus=0
  wine "$exe" --at "$at" --out-dir "$windowsRun\\windows" "$windowsInput" >"$run/windows.txt" 2>&1 ||
    windowsStatus=$?
  compareRuns "$stem from the command line" "$linuxStatus" "$windowsStatus" \
    "$run/linux/$stem" "$run/windows/$stem" "$linuxFolder" "$windowsFolder"

  linuxNames="$run/linux names"
  windowsNames="$windowsRun\\windows names"
  writeNames "$linuxNames/NAMES.dat" "\n" "$linuxInput" "$linuxNames/$stem" "$linuxNames/scratch"
  writeNames "$run/windows names/NAMES.dat" "\r\n" "$windowsInput" "$windowsNames\\$stem" \
    "$windowsNames\\scratch"
  linuxStatus=0
  (cd "$linuxNames" && "$linux" --names --at "$at") >"$run/linux names.txt" 2>&1 || linuxStatus=$?
  windowsStatus=0
  (cd "$run/windows names" && wine "$exe" --names --at "$at") >"$run/windows names.txt" 2>&1 ||
    windowsStatus=$?
  compareRuns "$stem from NAMES.dat" "$linuxStatus" "$windowsStatus" \
    "$linuxNames/$stem" "$run/windows names/$stem" "$linuxFolder" "$windowsFolder"
  echo "$stem: compared (exit status $linuxStatus)"
done

[ "$failures" -eq 0 ] ||
  fail "$failures differences between kestro.exe under wine and the Linux build"
echo "${#inputs[@]} inputs: kestro.exe under wine reports as the Linux build does"

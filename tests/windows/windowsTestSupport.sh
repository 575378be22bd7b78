# Shared by the checks of the Windows artefacts: sourced, not run.
# shellcheck shell=bash

# Exit status that CTest reports as a skipped test.
skipStatus=77

skip() {
  echo "SKIPPED: $*"
  exit "$skipStatus"
}

fail() {
  echo "FAILED: $*"
  exit 1
}

# requireArtefact FILE: skips the test when FILE has not been built, or fails when
# KESTRO_REQUIRE_WINDOWS=1 says that it must have been (CI after `make windows`).
requireArtefact() {
  [ -f "$1" ] && return 0
  [ "${KESTRO_REQUIRE_WINDOWS:-0}" = 1 ] && fail "$1 is missing although KESTRO_REQUIRE_WINDOWS=1"
  skip "$1 is not built: 'make windows' builds it"
}

# requireTool COMMAND: the same for a tool that 'make windows' installs.
requireTool() {
  command -v "$1" >/dev/null 2>&1 && return 0
  [ "${KESTRO_REQUIRE_WINDOWS:-0}" = 1 ] && fail "$1 is not installed although KESTRO_REQUIRE_WINDOWS=1"
  skip "$1 is not installed: 'make windows' installs it"
}

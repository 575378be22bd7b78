#!/usr/bin/env bash
# Cross-builds the Windows artefacts with Debian's MinGW-w64 toolchains: the 32-bit library
# build-win32/kestro.dll and the 64-bit program build-win64/kestro.exe. Installs what is missing
# first (Debian packages): CMake, both toolchains, and wine, which the test suite runs kestro.exe
# under.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${JOBS:-2}"

missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v i686-w64-mingw32-g++-posix >/dev/null 2>&1 || missing+=(g++-mingw-w64-i686)
command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || missing+=(g++-mingw-w64-x86-64)
command -v wine >/dev/null 2>&1 || missing+=(wine wine64)
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}" >&2
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  # A console program under wine needs none of the desktop libraries wine recommends.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

generator="Unix Makefiles"
command -v ninja >/dev/null 2>&1 && generator=Ninja

# build FOLDER TOOLCHAIN TARGET: configures FOLDER for TOOLCHAIN and builds TARGET in it.
build() {
  # -O2, the optimisation of the Linux build, so that both round alike; no tests, whose
  # libraries the cross toolchains do not have.
  cmake -S . -B "$1" -G "$generator" -DCMAKE_TOOLCHAIN_FILE="cmake/$2.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DKESTRO_BUILD_TESTS=OFF -DKESTRO_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$1" -j "$jobs" --target "$3"
}

build build-win32 mingw-w64-i686 kestro
build build-win64 mingw-w64-x86_64 kestro_cli
echo "built: build-win32/kestro.dll (32-bit library) and build-win64/kestro.exe (64-bit program)"

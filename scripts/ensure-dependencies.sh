#!/usr/bin/env bash
# Installs what the build needs when it is missing (Debian packages): a C++20 compiler, CMake,
# Ninja, ccache, GoogleTest, Google Benchmark, nlohmann-json, toml++ (the model file reader),
# cpp-httplib with pkg-config (kestro serve), strace (the test that a run opens only its input and outputs),
# cairo, pango and librsvg (the printed report of kestro --pdf) and pdftotext (poppler-utils, its test);
# with --with-clang clang, with --with-chromium the headless browser of the page test and chromedriver with Python's selenium for the test of
# kestro serve's page, with --with-jsonschema Python's jsonschema for the test that
# validates the example models against their schema, with --with-fuzzer clang and its libFuzzer
# run-time, with --with-python Debian's Python 3 with its headers, pybind11, numpy, pandas,
# pytest, dask distributed, matplotlib, setuptools and pip (the package kestro, its tests and
# examples). Does nothing when everything is there.
set -euo pipefail

missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
command -v make >/dev/null 2>&1 || missing+=(make)
command -v ccache >/dev/null 2>&1 || missing+=(ccache)
command -v ninja >/dev/null 2>&1 || missing+=(ninja-build)
[ -e /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
[ -e /usr/include/gmock/gmock.h ] || missing+=(libgmock-dev)
[ -e /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
[ -e /usr/include/nlohmann/json.hpp ] || missing+=(nlohmann-json3-dev)
[ -e /usr/include/toml++/toml.h ] || missing+=(libtomlplusplus-dev)
[ -e /usr/include/httplib.h ] || missing+=(libcpp-httplib-dev)
command -v pkg-config >/dev/null 2>&1 || missing+=(pkg-config)
command -v strace >/dev/null 2>&1 || missing+=(strace)
# The printed report is drawn with cairo, pango and librsvg; a build without them writes no PDF.
[ -e /usr/include/pango-1.0/pango/pangocairo.h ] || missing+=(libpango1.0-dev)
[ -e /usr/include/cairo/cairo-pdf.h ] || missing+=(libcairo2-dev)
[ -e /usr/include/librsvg-2.0/librsvg/rsvg.h ] || missing+=(librsvg2-dev)
command -v pdftotext >/dev/null 2>&1 || missing+=(poppler-utils)
for option in "$@"; do
  case "$option" in
    --with-clang) command -v clang++ >/dev/null 2>&1 || missing+=(clang) ;;
    --with-chromium)
      # The page test drives headless Chromium.
      command -v chromium >/dev/null 2>&1 || missing+=(chromium)
      # The test of kestro serve's page drives Chromium through chromedriver from Debian's Python.
      command -v chromedriver >/dev/null 2>&1 || missing+=(chromium-driver)
      /usr/bin/python3 -c 'import selenium' >/dev/null 2>&1 || missing+=(python3-selenium) ;;
    # The test that validates the example model files against their JSON Schema.
    --with-jsonschema) python3 -c 'import jsonschema' >/dev/null 2>&1 || missing+=(python3-jsonschema) ;;
    # The instruction counter of bench/instructions.sh (make bench-instructions).
    --with-valgrind) command -v valgrind >/dev/null 2>&1 || missing+=(valgrind) ;;
    --with-python)
      [ -x /usr/bin/python3 ] || missing+=(python3)
      [ -n "$(ls /usr/include/python3*/Python.h 2>/dev/null)" ] || missing+=(python3-dev)
      [ -e /usr/include/pybind11/pybind11.h ] || missing+=(pybind11-dev)
      for module in numpy pandas pytest distributed matplotlib setuptools pip; do
        /usr/bin/python3 -c "import $module" >/dev/null 2>&1 || missing+=("python3-$module")
      done ;;
    --with-fuzzer)
      command -v clang++ >/dev/null 2>&1 || missing+=(clang)
      # libFuzzer comes with the compiler run-time package of the installed clang.
      ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 ||
        missing+=(libclang-rt-dev) ;;
  esac
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"

# The everyday commands; CMake does the building.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD_TYPE ?= RelWithDebInfo
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
# ccache keeps object files across builds and clean clones of the same machine.
LAUNCHER := $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
EXAMPLE ?= examples/firstWall.toml
EXAMPLE_OUT := $(BUILD)/example

.PHONY: all deps configure build run pdf check test test-deps bench bench-instructions python windows clean

all: build

deps:
	@scripts/ensure-dependencies.sh --with-python

configure: deps
	@cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(LAUNCHER) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Builds the program alone, on all cores, analyses the example and sums up its results: verdict,
# largest deflection and moment with their depths, anchor forces. The report is left in EXAMPLE_OUT.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target kestro_cli
	@mkdir -p $(EXAMPLE_OUT)
	@$(BUILD)/kestro --summary --out-dir $(EXAMPLE_OUT) $(EXAMPLE) 2>$(EXAMPLE_OUT)/console; status=$$?; \
	  grep -v '^ READ SOIL DATA' $(EXAMPLE_OUT)/console >&2; \
	  echo "report: $(EXAMPLE_OUT)/$$(basename $(EXAMPLE) | sed 's/[.][^.]*$$//').out"; \
	  [ $$status -le 1 ]

# The printed report of the example (design summary, input tables, drawings and diagrams) as
# EXAMPLE_OUT/NAME.pdf.
pdf: configure
	@cmake --build $(BUILD) -j $(JOBS) --target kestro_cli
	@mkdir -p $(EXAMPLE_OUT)
	@$(BUILD)/kestro --pdf --out-dir $(EXAMPLE_OUT) $(EXAMPLE) 2>$(EXAMPLE_OUT)/console; status=$$?; \
	  grep -v '^ READ SOIL DATA' $(EXAMPLE_OUT)/console >&2; \
	  echo "printed report: $(EXAMPLE_OUT)/$$(basename $(EXAMPLE) | sed 's/[.][^.]*$$//').pdf"; \
	  [ $$status -le 1 ]

# The quick loop: the C++ tests, without the pages driven in headless Chromium and without the
# Python package's tests (`make test` runs those too).
check: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE 'browser|python'

# Every test: C++, Python and the pages in headless Chromium, whose packages it installs first
# (a test whose tool cannot be installed is skipped with its reason).
test: test-deps build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-deps:
	@scripts/ensure-dependencies.sh --with-python --with-chromium --with-jsonschema || \
	  echo "some test tools could not be installed: their tests are skipped" >&2

# The examples against their floor (CPU time, paired, and instructions), the wall iteration's
# instructions per station as N grows, every benchmark with peak memory, the server, and the study
# rates of the Python package on a thread, process pools and Dask clusters. Each part names the
# machine's load and cores; instruction counts (callgrind) are the same on a loaded machine.
bench: build
	@scripts/ensure-dependencies.sh --with-valgrind
	@./$(BUILD)/bench/kestro_ratio
	@bench/instructions.sh $(BUILD)
	@bench/solverInstructions.sh $(BUILD)
	@./$(BUILD)/bench/kestro_bench
	@if [ -x ./$(BUILD)/bench/kestro_server_bench ]; then ./$(BUILD)/bench/kestro_server_bench; fi
	@if ls $(BUILD)/python/kestro/_kestro*.so >/dev/null 2>&1; then \
	  PYTHONPATH=$(abspath $(BUILD))/python $(PYTHON) bench/python/pythonBench.py --study; fi
	@./$(BUILD)/bench/kestro_pdf_bench

# The instruction counts alone (callgrind): slower than the times, but the same on any machine.
bench-instructions: build
	@scripts/ensure-dependencies.sh --with-valgrind
	@bench/instructions.sh $(BUILD)
	@bench/solverInstructions.sh $(BUILD)

# Builds the Python package kestro and installs it for Debian's Python, for this user (as root:
# for the system). Its tests run in `make test`.
PYTHON ?= /usr/bin/python3
python:
	@scripts/ensure-dependencies.sh --with-python
	@KESTRO_PYTHON_BUILD=$(abspath $(BUILD))-python $(PYTHON) -m pip install --no-build-isolation --no-deps \
	  $$([ "$$(id -u)" -ne 0 ] && echo --user) --break-system-packages ./python

# Cross-builds build-win32/kestro.dll and build-win64/kestro.exe; `make test` then checks them.
windows:
	@JOBS=$(JOBS) bash scripts/build-windows.sh

clean:
	@rm -rf $(BUILD)

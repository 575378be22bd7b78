# The everyday commands; CMake does the building.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD_TYPE ?= RelWithDebInfo
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
# ccache keeps object files across builds and clean clones of the same machine.
LAUNCHER := $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
EXAMPLE ?= examples/anchoredSheetPileLayered.dat
EXAMPLE_OUT := $(BUILD)/example

.PHONY: all deps configure build run test bench bench-instructions windows clean

all: build

deps:
	@scripts/ensure-dependencies.sh

configure: deps
	@cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(LAUNCHER) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Analyses the bundled example and shows the start of its report.
run: build
	@mkdir -p $(EXAMPLE_OUT)
	@./$(BUILD)/kestro --out-dir $(EXAMPLE_OUT) $(EXAMPLE); status=$$?; \
	  echo "--- $(EXAMPLE_OUT)/$$(basename $(EXAMPLE) .dat).out (exit status $$status) ---"; \
	  head -n 70 $(EXAMPLE_OUT)/$$(basename $(EXAMPLE) .dat).out; \
	  [ $$status -le 1 ]

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The examples against their floor (CPU time, paired), then every benchmark, peak memory included.
bench: build
	@./$(BUILD)/bench/kestro_ratio
	@./$(BUILD)/bench/kestro_bench

# The same comparison in instructions (callgrind): slower, but the same figures on any machine.
bench-instructions: build
	@scripts/ensure-dependencies.sh --with-valgrind
	@bench/instructions.sh $(BUILD)

# Cross-builds build-win32/kestro.dll and build-win64/kestro.exe; `make test` then checks them.
windows:
	@JOBS=$(JOBS) bash scripts/build-windows.sh

clean:
	@rm -rf $(BUILD)

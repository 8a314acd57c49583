# make        builds the native tests and the Windows program
# make run    installs what is missing, builds Mavek and the demo target only, and starts Mavek
#             (QUEUE=file.que passes a queue file)
# make test   installs what is missing, builds and runs every test
NATIVE  := build/native
WIN     := build/win64
JOBS    ?= $(shell nproc)
# The version, as CMake's project() sets it.
VERSION := $(shell awk '/^project/ { for (i = 1; i < NF; i++) if ($$i == "VERSION") print $$(i + 1) }' CMakeLists.txt)
LAUNCH  := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

.PHONY: all deps build native win64 test test-native test-win64 test-fuzz test-dist run bench fuzz dist clean
all: build

deps:
	@scripts/install-deps.sh

$(NATIVE)/CMakeCache.txt:
	cmake -S . -B $(NATIVE) -DMAVEK_SANITIZE=ON $(LAUNCH) >/dev/null

$(WIN)/CMakeCache.txt:
	cmake -S . -B $(WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release $(LAUNCH) >/dev/null

native: deps $(NATIVE)/CMakeCache.txt
	cmake --build $(NATIVE) -j $(JOBS)

win64: deps $(WIN)/CMakeCache.txt
	cmake --build $(WIN) -j $(JOBS)

build: native win64

test-native: native
	cd $(NATIVE) && ctest --output-on-failure

test-win64: win64
	scripts/with-display.sh sh -c 'cd $(WIN) && ctest --output-on-failure -j1'

test-fuzz: deps
	scripts/fuzz.sh 3

test: test-native test-win64 test-fuzz test-dist

# Speed on the virtual display (never the caller's: playback moves the pointer).
bench: win64
	MAVEK_XVFB=1 scripts/with-display.sh scripts/bench.sh $(WIN)

# Each fuzz target for 10 minutes; the loader until 10 million executions (40 minutes at most).
fuzz: deps
	FUZZ_RUNS=10000000 FUZZ_LOADER_SECONDS=2400 scripts/fuzz.sh 600

# The release: build/dist/mavek-$(VERSION)-win64.zip and the MSI installer.
dist: win64
	scripts/dist.sh $(WIN)

# Installs and uninstalls the MSI in a Wine prefix of its own.
test-dist: dist
	rm -rf build/msi-wine
	WINEPREFIX=$(CURDIR)/build/msi-wine scripts/with-display.sh tests/install/msi_test.sh build/dist/mavek-$(VERSION)-win64.msi

# Only what it starts: the program and the demo target it plays into.
run: deps $(WIN)/CMakeCache.txt
	cmake --build $(WIN) -j $(JOBS) --target mavek demo_target
	scripts/run.sh $(WIN)/mavek.exe $(QUEUE)

clean:
	rm -rf build

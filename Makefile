# make run  - install what is needed, build the release program and start it
# make test - install what is needed, build the tests with sanitizers and run them all
# make tsan - build the platform and playback tests (timer, tick and JACK threads) with ThreadSanitizer
#             and run them

JOBS ?= $(shell nproc)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# Needed for ccache to reuse units built with the precompiled header (CMakeLists.txt sets it too);
# the inode cache hashes that 200 MB header once per build instead of once per unit.
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_INODECACHE := true

RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: setup run build test build-test tsan fuzz bench clean

setup:
	@bash scripts/setup.sh

build: setup
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARINE_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	./$(RELEASE_DIR)/tessarine $(ARGS)

build-test: setup
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARINE_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) --no-tests=error

tsan: setup
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARINE_TSAN=ON
	cmake --build build/tsan -j $(JOBS) --target test_platform test_playback
	cd build/tsan && QT_QPA_PLATFORM=offscreen TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/tsan.supp \
		./test_platform
	cd build/tsan && QT_QPA_PLATFORM=offscreen TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/tsan.supp \
		./test_playback

# Only the fuzz targets: the program's units here would take the library's precompiled header, which
# the fuzzer's flags make unusable for them.
fuzz: setup
	CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARINE_TESTS=OFF -DTESSARINE_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS) --target fuzz_reader fuzz_lyrics fuzz_edit_texts fuzz_lyrics_seeds

bench: setup
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARINE_TESTS=OFF -DTESSARINE_BENCHMARKS=ON
	cmake --build build/bench -j $(JOBS) --target bench_load bench_playback bench_evlist
	./build/bench/bench_load
	./build/bench/bench_playback
	./build/bench/bench_evlist

clean:
	rm -rf build

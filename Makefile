# The two everyday commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps build run test test-asan test-tsan test-locks test-fuzz fuzz bench install package screenshot clean format
FUZZ_SECONDS ?= 60

# The compilers of the fuzz build (libFuzzer needs clang); the setup script installs clang-14.
FUZZ_CC ?= clang-14
FUZZ_CXX ?= clang++-14

deps:
	@./scripts/install-deps.sh

# The program alone: no test tools are needed.
build:
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS)

run: deps
	@$(MAKE) --no-print-directory build
	@./scripts/run-board.sh build/ledboard examples

test: deps
	@$(MAKE) --no-print-directory test-locks test-asan test-tsan test-fuzz

# The program built with clang's thread-safety analysis: a field used without the lock that
# guards it, or a lock taken twice, fails the build.
test-locks:
	@cmake -S . -B build-locks -DCMAKE_C_COMPILER=$(FUZZ_CC) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) \
	  -DCMAKE_BUILD_TYPE=Debug -DLEDBOARD_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build-locks -j $(JOBS) --target ledboard
	@echo "locks: the thread-safety analysis found nothing"

test-asan:
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DLEDBOARD_SANITIZE=address -DLEDBOARD_WERROR=ON >/dev/null
	@cmake --build build-test -j $(JOBS)
	@cd build-test && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

# The threading tests only (core with fakes, and the Qt services that workers reach).
test-tsan:
	@cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DLEDBOARD_SANITIZE=thread -DLEDBOARD_WERROR=ON >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target threading_test stress_test schedule_takeover_test control_threading_test qt_threading_test
	@cd build-tsan && QT_QPA_PLATFORM=offscreen \
	  ctest --output-on-failure -j $(JOBS) -L threading

FUZZERS = message settings

build-fuzz/tests/fuzz/fuzzers:
	@cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=$(FUZZ_CC) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEDBOARD_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $(addsuffix _fuzzer,$(FUZZERS))

# A short run of each fuzzer on its seed corpus, as part of the tests: message files, and the
# settings file through the real store. The targets are rebuilt every time so that a changed
# source is fuzzed.
.PHONY: build-fuzz/tests/fuzz/fuzzers
test-fuzz: build-fuzz/tests/fuzz/fuzzers
	@for f in $(FUZZERS); do \
	  rm -rf build-fuzz/$$f-corpus && cp -r tests/fuzz/$$f-corpus build-fuzz/$$f-corpus; \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp build-fuzz/tests/fuzz/$${f}_fuzzer \
	    -max_len=6400 -max_total_time=20 build-fuzz/$$f-corpus > build-fuzz/$$f-fuzz.log 2>&1 \
	    || { tail -60 build-fuzz/$$f-fuzz.log; echo "fuzz: the $$f fuzzer failed"; exit 1; }; \
	  echo "fuzz ($$f): $$(grep -E '^Done [0-9]+ runs' build-fuzz/$$f-fuzz.log || tail -1 build-fuzz/$$f-fuzz.log)"; \
	done

# make fuzz FUZZ_SECONDS=600 (FUZZER=settings for the settings file)
FUZZER ?= message
fuzz: deps build-fuzz/tests/fuzz/fuzzers
	@mkdir -p build-fuzz/$(FUZZER)-corpus && cp -n tests/fuzz/$(FUZZER)-corpus/* build-fuzz/$(FUZZER)-corpus/
	@LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp build-fuzz/tests/fuzz/$(FUZZER)_fuzzer \
	  -max_len=6400 -max_total_time=$(FUZZ_SECONDS) build-fuzz/$(FUZZER)-corpus

bench: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-bench -j $(JOBS) --target benchmarks
	@for b in build-bench/bench/bench_paint build-bench/bench/bench_layout build-bench/bench/bench_step_cadence; do \
	  echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; done
	@echo "== build-bench/bench/bench_process (the real program beside floor programs under Xvfb, three rounds, about 5 minutes)"
	@build-bench/bench/bench_process
	@echo "== build-bench/bench/bench_control (ledboard send and the bus at rest, three rounds, about 2 minutes)"
	@build-bench/bench/bench_control
	@echo "== build-bench/bench/bench_mqtt (sets through a broker and MQTT at rest, three rounds, about 2 minutes)"
	@build-bench/bench/bench_mqtt

# PREFIX=/usr/local by default. Installs no packages.
install: build
	@cmake --install build $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package of the program in build/ (ledboard_<version>_<arch>.deb), checked with
# lintian where it is installed.
package: build
	@cd build && cpack -G DEB >/dev/null && ls ledboard_*.deb
	@if command -v lintian >/dev/null; then lintian --fail-on error build/ledboard_*.deb; fi

# Pictures of the board for the README, rendered under Xvfb.
screenshot: deps build
	@./scripts/screenshot.sh build/ledboard docs

# clang-format comes with make deps.
format: deps
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf build build-test build-tsan build-locks build-fuzz build-bench

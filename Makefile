# The two everyday commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps build run test test-asan test-tsan test-fuzz fuzz bench install screenshot clean format
FUZZ_SECONDS ?= 60

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS) --target ledboard

run: build
	@./scripts/run-board.sh build/ledboard examples

test: deps test-asan test-tsan test-fuzz

test-asan:
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DLEDBOARD_SANITIZE=address -DLEDBOARD_WERROR=ON >/dev/null
	@cmake --build build-test -j $(JOBS)
	@cd build-test && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

test-tsan:
	@cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DLEDBOARD_SANITIZE=thread -DLEDBOARD_WERROR=ON -DLEDBOARD_THREAD_TESTS_ONLY=ON >/dev/null
	@cmake --build build-tsan -j $(JOBS)
	@cd build-tsan && ctest --output-on-failure -j $(JOBS) -L threading

build-fuzz/tests/fuzz/message_fuzzer: deps
	@CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEDBOARD_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target message_fuzzer

# A short run on the seed corpus, as part of the tests.
test-fuzz: build-fuzz/tests/fuzz/message_fuzzer
	@rm -rf build-fuzz/corpus && cp -r tests/fuzz/corpus build-fuzz/corpus
	@LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp build-fuzz/tests/fuzz/message_fuzzer \
	  -max_len=4096 -max_total_time=20 build-fuzz/corpus > build-fuzz/fuzz.log 2>&1 \
	  || { tail -60 build-fuzz/fuzz.log; echo "fuzz: the message fuzzer failed"; exit 1; }
	@grep -E '^Done [0-9]+ runs' build-fuzz/fuzz.log || tail -3 build-fuzz/fuzz.log

# make fuzz FUZZ_SECONDS=600
fuzz: build-fuzz/tests/fuzz/message_fuzzer
	@mkdir -p build-fuzz/corpus && cp -n tests/fuzz/corpus/* build-fuzz/corpus/
	@LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp build-fuzz/tests/fuzz/message_fuzzer \
	  -max_len=4096 -max_total_time=$(FUZZ_SECONDS) build-fuzz/corpus

bench: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS) --target benchmarks
	@for b in build/bench/bench_*; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; done

# PREFIX=/usr/local by default.
install: build
	@cmake --install build $(if $(PREFIX),--prefix $(PREFIX))

# Pictures of the board for the README, rendered under Xvfb.
screenshot: build
	@./scripts/screenshot.sh build/ledboard docs

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf build build-test build-tsan build-fuzz

# The two everyday commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps build run test test-asan test-tsan bench clean format

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS) --target ledboard

run: build
	@./scripts/run-board.sh build/ledboard examples

test: deps test-asan test-tsan

test-asan:
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DLEDBOARD_SANITIZE=address -DLEDBOARD_WERROR=ON >/dev/null
	@cmake --build build-test -j $(JOBS)
	@cd build-test && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

test-tsan:
	@cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DLEDBOARD_SANITIZE=thread -DLEDBOARD_WERROR=ON -DLEDBOARD_THREAD_TESTS_ONLY=ON >/dev/null
	@cmake --build build-tsan -j $(JOBS)
	@cd build-tsan && ctest --output-on-failure -j $(JOBS) -L threading

bench: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS) --target benchmarks
	@for b in build/bench/bench_*; do echo "== $$b"; $$b; done

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf build build-test build-tsan

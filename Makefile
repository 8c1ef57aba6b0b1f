# The two everyday commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps deps-test build run test check test-asan test-tsan test-locks test-fuzz fuzz bench install package screenshot clean format
FUZZ_SECONDS ?= 60

# The compilers of the fuzz build (libFuzzer needs clang); the setup script installs clang-14.
FUZZ_CC ?= clang-14
FUZZ_CXX ?= clang++-14

# What the program needs to build, package and run; and that with the test tools.
deps:
	@./scripts/install-deps.sh run
deps-test:
	@./scripts/install-deps.sh test

# Configures a build tree with Ninja: $(call configure,DIR,FLAGS). A tree made by another
# generator (an older checkout's) is made again.
define configure
	@if [ -f $(1)/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$$' $(1)/CMakeCache.txt; then \
	  rm -rf $(1); fi
	@cmake -G Ninja -S . -B $(1) $(2) >/dev/null
endef

# The program alone: no test tools are needed.
build: deps
	$(call configure,build,-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF $(CMAKE_FLAGS))
	@cmake --build build -j $(JOBS)

run: deps
	@$(MAKE) --no-print-directory build
	@./scripts/run-board.sh build/ledboard examples

test: deps-test
	@$(MAKE) --no-print-directory test-locks test-asan test-tsan test-fuzz

# The unit and widget tests of the AddressSanitizer tree, built as far as they need: the quick
# loop while working (no end-to-end tests, no stress test, no other tree).
check: deps-test
	$(call configure,build-test,-DCMAKE_BUILD_TYPE=Debug -DLEDBOARD_SANITIZE=address -DLEDBOARD_WERROR=ON)
	@cmake --build build-test -j $(JOBS)
	@cd build-test && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS) -LE 'e2e|stress'

# One clang tree serves two checks. The program built with clang's thread-safety analysis: a
# field used without the lock that guards it, or a lock taken twice, fails the build. And the
# threading tests under ThreadSanitizer (the core with fakes, and the Qt services that workers
# reach).
TSAN_TREE = -DCMAKE_C_COMPILER=$(FUZZ_CC) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DCMAKE_BUILD_TYPE=Debug \
  -DLEDBOARD_SANITIZE=thread -DLEDBOARD_WERROR=ON
test-locks:
	$(call configure,build-tsan,$(TSAN_TREE))
	@cmake --build build-tsan -j $(JOBS) --target ledboard
	@echo "locks: the thread-safety analysis found nothing"

test-asan:
	$(call configure,build-test,-DCMAKE_BUILD_TYPE=Debug -DLEDBOARD_SANITIZE=address -DLEDBOARD_WERROR=ON)
	@cmake --build build-test -j $(JOBS)
	@cd build-test && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

test-tsan:
	$(call configure,build-tsan,$(TSAN_TREE))
	@cmake --build build-tsan -j $(JOBS) --target threading_test stress_test schedule_takeover_test control_threading_test qt_threading_test
	@cd build-tsan && QT_QPA_PLATFORM=offscreen \
	  ctest --output-on-failure -j $(JOBS) -L 'threading|stress'

FUZZERS = message settings

build-fuzz/tests/fuzz/fuzzers:
	$(call configure,build-fuzz,-DCMAKE_C_COMPILER=$(FUZZ_CC) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEDBOARD_FUZZ=ON)
	@cmake --build build-fuzz -j $(JOBS) --target $(addsuffix _fuzzer,$(FUZZERS))

# A short run of each fuzzer on its seed corpus, as part of the tests (both at once): message
# files, and the settings file through the real store. The targets are rebuilt every time so
# that a changed source is fuzzed.
.PHONY: build-fuzz/tests/fuzz/fuzzers
test-fuzz: build-fuzz/tests/fuzz/fuzzers
	@for f in $(FUZZERS); do \
	  rm -rf build-fuzz/$$f-corpus && cp -r tests/fuzz/$$f-corpus build-fuzz/$$f-corpus; \
	  { LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp build-fuzz/tests/fuzz/$${f}_fuzzer \
	    -max_len=6400 -max_total_time=20 build-fuzz/$$f-corpus > build-fuzz/$$f-fuzz.log 2>&1; \
	    echo $$? > build-fuzz/$$f-fuzz.code; } & \
	done; wait; \
	for f in $(FUZZERS); do \
	  [ "$$(cat build-fuzz/$$f-fuzz.code)" = 0 ] || \
	    { tail -60 build-fuzz/$$f-fuzz.log; echo "fuzz: the $$f fuzzer failed"; exit 1; }; \
	  echo "fuzz ($$f): $$(grep -E '^Done [0-9]+ runs' build-fuzz/$$f-fuzz.log || tail -1 build-fuzz/$$f-fuzz.log)"; \
	done

# make fuzz FUZZ_SECONDS=600 (FUZZER=settings for the settings file)
FUZZER ?= message
fuzz: deps build-fuzz/tests/fuzz/fuzzers
	@mkdir -p build-fuzz/$(FUZZER)-corpus && cp -n tests/fuzz/$(FUZZER)-corpus/* build-fuzz/$(FUZZER)-corpus/
	@LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp build-fuzz/tests/fuzz/$(FUZZER)_fuzzer \
	  -max_len=6400 -max_total_time=$(FUZZ_SECONDS) build-fuzz/$(FUZZER)-corpus

bench: deps-test
	$(call configure,build-bench,-DCMAKE_BUILD_TYPE=Release -DLEDBOARD_BENCH=ON $(CMAKE_FLAGS))
	@cmake --build build-bench -j $(JOBS) --target benchmarks
	@for b in build-bench/bench/bench_paint build-bench/bench/bench_layout build-bench/bench/bench_step_cadence; do \
	  echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; done
	@echo "== build-bench/bench/bench_process (the real program beside floor programs under Xvfb, three rounds, about 5 minutes)"
	@build-bench/bench/bench_process
	@echo "== build-bench/bench/bench_control (ledboard send and the bus at rest, three rounds, about 2 minutes)"
	@build-bench/bench/bench_control
	@echo "== build-bench/bench/bench_mqtt (sets through a broker and MQTT at rest, three rounds, about 2 minutes)"
	@build-bench/bench/bench_mqtt

# PREFIX=/usr/local by default. Installs no packages. The folders it makes are 0755 whatever
# the builder's umask (CMake's installation makes them through it).
install: build
	@umask 022 && cmake --install build $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package of the program in build/ (ledboard_<version>_<arch>.deb), checked with
# lintian where it is installed. cpack's own words are shown when it fails; a folder of the
# package that is not 0755 (a umask leaking in) fails it too.
package: build
	@cd build && rm -f ledboard_*.deb && umask 022 && { cpack -G DEB > cpack.log 2>&1 || \
	  { cat cpack.log; echo "package: cpack failed (its output above)"; exit 1; }; }
	@./scripts/check-package.sh build/ledboard_*.deb
	@if command -v lintian >/dev/null; then lintian --fail-on error build/ledboard_*.deb; fi

# The Debian package for a Raspberry Pi (Debian 12 arm64), cross-built on an amd64 Debian 12
# without touching the machine's own packages: a sysroot of arm64 packages made once and kept
# (ARM64_SYSROOT), Debian's cross compiler, and the build machine's tools (Qt's, and the icons
# drawn by the amd64 build's icon_writer). The package depends on the libraries the amd64
# package of the same sources does.
ARM64_SYSROOT ?= $(CURDIR)/build-arm64-sysroot
.PHONY: deps-arm64 package-arm64 test-arm64
deps-arm64:
	@./scripts/install-deps.sh arm64
package-arm64: deps-arm64 package
	@./scripts/make-arm64-sysroot.sh $(ARM64_SYSROOT)
	$(call configure,build-arm64,-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/arm64-toolchain.cmake \
	  -DLEDBOARD_SYSROOT=$(ARM64_SYSROOT) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DLEDBOARD_ICON_WRITER=$(CURDIR)/build/src/icon_writer \
	  "-DLEDBOARD_DEB_DEPENDS=$$(dpkg-deb --field build/ledboard_1.0_amd64.deb Depends)")
	@cmake --build build-arm64 -j $(JOBS)
	@cd build-arm64 && rm -f ledboard_*.deb && umask 022 && { cpack -G DEB > cpack.log 2>&1 || \
	  { cat cpack.log; echo "package-arm64: cpack failed (its output above)"; exit 1; }; }
	@[ "$$(readelf -d build/ledboard | grep NEEDED)" = "$$(aarch64-linux-gnu-readelf -d build-arm64/ledboard | grep NEEDED)" ] || \
	  { echo "package-arm64: the arm64 program needs other libraries than the amd64 one; its Depends would be wrong"; exit 1; }
	@./scripts/check-package.sh build-arm64/ledboard_1.0_arm64.deb

# The arm64 package installed in a Debian 12 arm64 chroot (qemu-user through binfmt_misc) and
# started there on an Xvfb of this machine: the panel must show its message, SIGTERM end it.
test-arm64: package-arm64
	@./scripts/try-arm64-package.sh build-arm64/ledboard_1.0_arm64.deb build-arm64-chroot

# Pictures of the board for the README, rendered under Xvfb.
screenshot: deps-test build
	@./scripts/screenshot.sh build/ledboard docs

# clang-format comes with make deps.
format: deps-test
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf build build-test build-tsan build-locks build-fuzz build-bench build-arm64 build-arm64-chroot

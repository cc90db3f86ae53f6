# The two commands a fresh machine needs: `make run` and `make test`.
BUILD_DIR ?= build/release
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=Release $(if $(CI),-DPENDREL_WERROR=ON)

.PHONY: run test test-sanitize build package bootstrap clean

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@mkdir -p $(dir $(BUILD_DIR))
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) > $(BUILD_DIR).configure.log 2>&1 || { cat $(BUILD_DIR).configure.log; exit 1; }
	@cmake --build $(BUILD_DIR)

run: build
	@scripts/install-desktop-entry $(abspath $(BUILD_DIR))/pendrel
	@if [ -d $(BUILD_DIR)/pendrel.app ]; then open -W $(BUILD_DIR)/pendrel.app; else $(BUILD_DIR)/pendrel; fi

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j2

# The whole suite once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in its own folder, at -O1 as the sanitizers
# advise (quicker to build, still fast enough to run). Warnings are the
# release build's business. Qt and the system libraries are not
# instrumented, so leaks are not checked: theirs would drown ours.
SANITIZE_DIR ?= build/sanitize
test-sanitize: bootstrap
	@mkdir -p $(dir $(SANITIZE_DIR))
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 -DPENDREL_SANITIZE=ON \
	  -DPENDREL_BUILD_BENCH=OFF > $(SANITIZE_DIR).configure.log 2>&1 || { cat $(SANITIZE_DIR).configure.log; exit 1; }
	@cmake --build $(SANITIZE_DIR)
	@cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure --timeout 900 -j2

# A .deb on Linux, a disk image on macOS, in $(BUILD_DIR).
package: build
	@cd $(BUILD_DIR) && cpack

clean:
	rm -rf build

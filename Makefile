# The two commands a fresh machine needs: `make run` and `make test`.
BUILD_DIR ?= build/release
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=Release $(if $(CI),-DPENDREL_WERROR=ON)

.PHONY: run test build package bootstrap clean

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

# A .deb on Linux, a disk image on macOS, in $(BUILD_DIR).
package: build
	@cd $(BUILD_DIR) && cpack

clean:
	rm -rf build

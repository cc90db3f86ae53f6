#!/bin/sh
# Builds the .deb from the build folder into OUT, as `make package` does.
# usage: make_package.sh BUILD_DIR OUT
# Exit 77 (skipped) where the Debian tools CPack needs are missing.
set -eu
build=$1
out=$2
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: no .deb can be built here"; exit 77; }
done
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
ls "$out"/pendrel_*.deb

#!/usr/bin/env bash
# Installs what is missing (the test tools too), builds and runs every test: the whole program in
# build/, then the picture pipeline and its tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ (the window tests stay in the plain build: they add
# nothing there but time), with the window's libraries and the one window test that gains from the
# sanitizers, the soak test of long use (PICTANZA_CORE_SOAK).
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh --tests
export QT_QPA_PLATFORM=offscreen
# ccache, where the machine has it, makes a build of another clone of the same sources quick: paths
# inside the clone are hashed relative to it.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi

cmake -S . -B build -G Ninja -Wno-dev >/dev/null
cmake --build build
# The benchmarks are built (not run), so a change that breaks them shows here.
cmake --build build --target benchmarks
ctest --test-dir build --output-on-failure

cmake -S . -B build-asan -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Debug \
  -DPICTANZA_SANITIZE=ON -DPICTANZA_CORE_ONLY=ON -DPICTANZA_CORE_SOAK=ON >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure

# The fuzz targets are compiled, not run, where clang is there to compile them.
if command -v clang++ >/dev/null 2>&1; then
  tools/fuzz.sh --build-only
fi

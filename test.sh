#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the whole program in build/, then the
# picture pipeline and its tests again under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ (the window tests stay in the plain build: they add nothing there but time).
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -Wno-dev >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure

cmake -S . -B build-asan -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Debug \
  -DPICTANZA_SANITIZE=ON -DPICTANZA_CORE_ONLY=ON >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure

#!/usr/bin/env bash
# Builds the picture pipeline and its tests with ThreadSanitizer into build-tsan/ and runs the
# tests that use worker threads: band saving (workers drawing one band while the encoder writes
# the other), the window's parallel canvas, the parallel PNG compression and the encoders.
#
#   tools/tsan.sh [CTEST_REGEX]     default: the threaded tests named below
#
# Qt itself is not built with ThreadSanitizer, so its own locking is invisible to it; the few
# reports that follow from that alone are suppressed in tests/tsan.supp (each with its reason).
set -euo pipefail
cd "$(dirname "$0")/.."

threaded=(test_band_save test_render_strip test_parallel_deflate test_encoders test_strip_cli)
tests="${1:-$(IFS='|'; echo "${threaded[*]}")}"
# Only what the default tests need (the tool for test_strip_cli), unless other tests are asked for.
targets=()
[ $# -eq 0 ] && targets=(--target "${threaded[@]}" pictanza-strip)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-tsan -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPICTANZA_CORE_ONLY=ON \
  -DPICTANZA_THREAD_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build build-tsan -j"$(nproc)" "${targets[@]}"
# halt_on_error: the first report fails the test, so a race cannot scroll by unnoticed.
TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp halt_on_error=1 second_deadlock_stack=1" \
  QT_QPA_PLATFORM=offscreen ctest --test-dir build-tsan --output-on-failure -R "$tests"

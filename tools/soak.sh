#!/usr/bin/env bash
# The full soak: 20,000 seeded random commands through the window (offscreen), checked every 500
# against the test's model of them, for dialogs left open and, after the first 2,000, for resident
# memory growing by more than 64 MiB (see tests/soak/test_soak.cpp). ./test.sh runs a shorter one.
#
#   tools/soak.sh [--asan] [--seed N] [--commands N]
#
# Without --seed a fresh one is drawn and printed; a failure prints it again with the last commands,
# and `tools/soak.sh --seed N` repeats that run exactly (PICTANZA_SOAK_CHECK_EVERY=1 checks after
# every command, to find the one a difference comes from). --asan runs it in the sanitizer build
# (build-asan/, AddressSanitizer's leak check at the end; the memory bound is left to it there).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
configure=()
if [ "${1:-}" = "--asan" ]; then
  shift
  build=build-asan
  configure=(-DCMAKE_BUILD_TYPE=Debug -DPICTANZA_SANITIZE=ON -DPICTANZA_CORE_ONLY=ON -DPICTANZA_CORE_SOAK=ON)
fi
seed=""
commands=20000
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed="$2"; shift 2 ;;
    --commands) commands="$2"; shift 2 ;;
    *) echo "usage: tools/soak.sh [--asan] [--seed N] [--commands N]" >&2; exit 2 ;;
  esac
done
[ -n "$seed" ] || seed=$(( $(od -An -N4 -tu4 /dev/urandom) ))

if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
cmake -S . -B "$build" -G Ninja -Wno-dev "${configure[@]}" >/dev/null
cmake --build "$build" --target test_soak

echo "soak: seed $seed, $commands commands (repeat: tools/soak.sh ${configure:+--asan }--seed $seed --commands $commands)"
export QT_QPA_PLATFORM=offscreen LANGUAGE= LC_ALL=C.UTF-8
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"
# Qt Test's "the platform does not support" warnings say nothing here: only the first are shown.
exec "$build/tests/soak/test_soak" --seed "$seed" --commands "$commands" -maxwarnings 20

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UBSan into build-fuzz/ and runs
# each for SECONDS seconds, at most two at a time (FUZZ_JOBS to change that).
#
#   tools/fuzz.sh SECONDS [TARGET...]     targets: fuzz_decode fuzz_image_size fuzz_margin_text
#
# The picture targets start from the pictures in tests/data/imageio and tests/data/hostile, copied
# into build-fuzz/corpus/<target>/ (tests/data is never written); what libFuzzer learns stays there
# for the next run. A crash, leak, timeout (10 s) or memory blow-up (2 GB) leaves the input in
# build-fuzz/findings/<target>/; replay one with build-fuzz/tests/fuzz/<target> FILE. Each target's
# log is build-fuzz/logs/<target>.log and the last lines printed are the executions per target.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh SECONDS [TARGET...]" >&2
  exit 2
fi
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_decode fuzz_image_size fuzz_margin_text)
jobs="${FUZZ_JOBS:-2}"

tools/install-deps.sh --with-sanitizers

build=build-fuzz
cmake -S . -B "$build" -G Ninja -Wno-dev \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DPICTANZA_SANITIZE=ON -DPICTANZA_CORE_ONLY=ON -DPICTANZA_FUZZ=ON >/dev/null
cmake --build "$build" -j 2 --target "${targets[@]}"

mkdir -p "$build/logs"
seed() {  # seed TARGET: fills the target's corpus folder with the starting inputs
  local corpus="$build/corpus/$1"
  mkdir -p "$corpus"
  if [ "$1" = fuzz_margin_text ]; then
    local i=0
    for text in "10" "  -5" "+150px" '$ff' '-$7FFFFFFF' '%1011' '%102' "99999999999" "	 +0" "abc"; do
      printf '%s' "$text" >"$corpus/seed-$i"
      i=$((i + 1))
    done
  else
    cp -n tests/data/imageio/* tests/data/hostile/* "$corpus/" 2>/dev/null || true
  fi
}

run() {  # run TARGET
  local target="$1" max_len=65536
  [ "$target" = fuzz_margin_text ] && max_len=256
  seed "$target"
  mkdir -p "$build/findings/$target"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  QT_QPA_PLATFORM=offscreen \
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$build/findings/$target/" \
      "$build/corpus/$target" >"$build/logs/$target.log" 2>&1 && echo 0 >"$build/logs/$target.rc" \
      || echo $? >"$build/logs/$target.rc"
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  echo "fuzzing $target for $seconds s"
  run "$target" &
done
wait

status=0
for target in "${targets[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$target.log" | tail -1 | awk '{print $2}')
  echo "$target: ${runs:-?} executions"
  case "$(cat "$build/logs/$target.rc")" in
    0) ;;
    72) echo "$target: interrupted before its time was up" >&2 ;;  # libFuzzer's exit code on a signal
    *) echo "$target: FOUND A PROBLEM, see $build/logs/$target.log and $build/findings/$target/" >&2
       status=1 ;;
  esac
done
exit $status

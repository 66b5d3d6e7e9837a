#!/usr/bin/env bash
# ./run.sh builds the two programs and no test program. The targets are read from the script's
# build line; Ninja then lists every command it would run for them, and none may compile, link or
# generate anything of the tests.
# Usage: run_script_builds_no_tests.sh SOURCE_DIR BUILD_DIR NINJA
set -euo pipefail
source_dir=$1
build_dir=$2
ninja=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

mapfile -t lines < <(grep -E '^[[:space:]]*cmake --build ' "$source_dir/run.sh" || true)
[ ${#lines[@]} -eq 1 ] || fail "run.sh has ${#lines[@]} build lines instead of one"
read -ra words <<< "${lines[0]}"
targets=()
taking=0
for word in "${words[@]}"; do
  if [ "$word" = --target ] || [ "$word" = -t ]; then
    taking=1
  elif [[ "$word" == -* ]]; then
    taking=0
  elif [ $taking -eq 1 ]; then
    targets+=("$word")
  fi
done
[ ${#targets[@]} -gt 0 ] || fail "run.sh builds every target: ${lines[0]}"
for program in pictanza pictanza-strip; do
  [[ " ${targets[*]} " == *" $program "* ]] || fail "run.sh does not build $program: ${lines[0]}"
done

commands=$("$ninja" -C "$build_dir" -t commands "${targets[@]}")
grep -qE -- "-o bin/pictanza( |$)" <<< "$commands" || fail "no command links bin/pictanza"
# Paths of the tests: relative to the build folder (as Ninja writes its outputs) or absolute.
offending=$(grep -F -e "$source_dir/tests/" -e "$build_dir/tests/" <<< "$commands" || true)
offending+=$(grep -E '(^|[ ="])tests/' <<< "$commands" || true)
if [ -n "$offending" ]; then
  echo "$offending" | head -5 >&2
  fail "building ${targets[*]} builds parts of the tests"
fi
echo "run.sh builds ${targets[*]}: $(wc -l <<< "$commands") commands, none of the tests"

#!/usr/bin/env bash
# Installs what the programs need and is missing, builds the two programs (no test program) and
# starts Pictanza, with an optional picture for zone 1.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh
cmake -S . -B build -G Ninja -Wno-dev >/dev/null
cmake --build build --target pictanza pictanza-strip
if [ -x build/bin/pictanza ]; then
  exec build/bin/pictanza "$@"
fi
exec build/bin/pictanza-strip --help

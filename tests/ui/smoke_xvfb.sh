#!/usr/bin/env bash
# Starts the real program on a private X server (a free display chosen by Xvfb itself), waits for
# its main window, presses Ctrl+Q in it and checks that the program ends by itself, quickly, with
# exit code 0.
#   smoke_xvfb.sh <path to pictanza> <window title>
# The title comes from the build ("Pictanza - v" and the version of project()).
set -euo pipefail

program=$1
title=$2
work=$(mktemp -d)
xvfb_pid=
app_pid=

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/app.log" ] && sed 's/^/  pictanza: /' "$work/app.log" >&2
  exit 1
}

# -displayfd: Xvfb picks a free display number and writes it once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(head -n1 "$work/display")"

QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

# The title as a regular expression matching only itself.
pattern=$(printf '%s' "$title" | sed 's/[][\.*^$(){}?+|]/\\&/g')
# Searched again and again rather than with --sync: xdotool ends with BadWindow when a window goes
# away while it looks at it, as the splash does 100 ms after it opened.
window=
for _ in $(seq 150); do
  window=$(xdotool search --name "^$pattern\$" 2>/dev/null | head -n1) || true
  [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "pictanza ended before its window appeared"
  sleep 0.1
done
[ -n "$window" ] || fail "no window titled \"$title\" appeared"
# No window manager runs here: give the window the keyboard focus directly.
xdotool windowfocus --sync "$window"
xdotool key ctrl+q

for _ in $(seq 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
  fail "still running 5 seconds after Ctrl+Q"
fi
set +e
wait "$app_pid"
code=$?
set -e
app_pid=
[ "$code" -eq 0 ] || fail "exit code $code instead of 0"
echo "pictanza opened \"$title\" and ended with 0 after Ctrl+Q"

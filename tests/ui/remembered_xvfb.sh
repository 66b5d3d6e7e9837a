#!/usr/bin/env bash
# The real program on a private X server with a window manager remembers its options and its size
# between runs: Ctrl+T takes the main window off the top, the window is made taller, Ctrl+Q ends the
# program with 0; started again it is not kept on top and has that size.
# Every key is sent with `xdotool key`, which releases it again.
#   remembered_xvfb.sh <path to pictanza> <main window title>
set -euo pipefail

program=$1
title=$2
source "$(dirname "$0")/x_session.sh"
x_session_begin 120

kept_above() {
  local state
  state=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null) && [[ $state == *_NET_WM_STATE_ABOVE* ]]
}

client_height() { xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Height: *//p'; }

# Starts the program; `main` is its main window, once active (after the splash).
start_main() {
  start_pictanza
  main=
  poll 10 eval 'main=$(windows_titled "$title" | head -n1); [ -n "$main" ]' || fail "the main window went away"
  main=$(dec "$main")
  poll 15 is_active "$main" || fail "the main window $main is not active after start-up"
}

start_x_server 1600x1000
start_window_manager

step "a first run: kept on top, at its smallest height"
start_main
kept_above "$main" || fail "the main window does not stay on top in a first run"
first_height=$(client_height "$main")

step "Ctrl+T, a taller window, Ctrl+Q"
xdotool key ctrl+t
poll 5 eval '! kept_above "$main"' || fail "Ctrl+T did not take the main window off the top"
xdotool windowsize "$main" 1100 700
poll 5 eval '[ "$(client_height "$main")" -ge 690 ]' || fail "the window did not grow taller: $(client_height "$main")"
xdotool key ctrl+q
expect_exit_zero 10 "Ctrl+Q"

step "started again: not on top, as tall as it was left"
start_main
sleep 0.5  # the window manager's state is set once the window is mapped
kept_above "$main" && fail "the main window is kept on top again after Ctrl+T and a restart"
height=$(client_height "$main")
[ "$height" -ge 690 ] || fail "the window came back $height pixels tall, not the 700 it was left (first run: $first_height)"
grep -q 'stayOnTop=false' "$home/.config/pictanza/pictanza.ini" ||
  fail "the settings file does not say stayOnTop=false: $(cat "$home/.config/pictanza/pictanza.ini")"
echo "ok: Stay on Top off and the window's height survived a restart"
xdotool key ctrl+q
expect_exit_zero 10 "Ctrl+Q after the restart"

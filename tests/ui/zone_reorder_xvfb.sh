#!/usr/bin/env bash
# The real program on a private X server with a window manager: a zone dragged onto another with
# the mouse while Shift is held swaps the two pictures, and with Ctrl held inserts the dragged one
# there, neither asking anything (Confirm when Drop is on); the saved strips show the order. The
# keys reach the drop through the X drag, as a user holds them.
# Every key pressed with `xdotool keydown` is released with `xdotool keyup`.
#   zone_reorder_xvfb.sh <path to pictanza> <main window title> <picture> <picture>
set -euo pipefail

program=$1
title=$2
first=$3
pasted=$4
source "$(dirname "$0")/x_session.sh"
x_session_begin 150

command -v xclip >/dev/null || fail "xclip is not installed (tools/install-deps.sh --tests installs it)"

other_active() { local a; a=$(active_window); [ "$a" != 0 ] && [ "$a" != "$main" ]; }

save_strip() {
  local file=$1
  xdotool key ctrl+s
  poll 10 other_active || fail "no save dialog came up"
  xdotool key ctrl+a
  xdotool type --delay 5 "$file"
  xdotool key Return
  poll 2 is_active "$main" || xdotool key Return  # a completion pop-up may take the first Return
  poll 10 is_active "$main" || fail "the save dialog did not close"
  poll 10 test -s "$file" || fail "Ctrl+S did not write $file"
}

# drag_zone KEY FROM_X TO_X: presses the button on the zone at FROM_X, moves past the drag distance,
# holds KEY, moves onto the zone at TO_X in steps (the drag follows the motion), drops, releases KEY.
zone_y=290
drag_zone() {
  local key=$1 from=$2 to=$3 x
  xdotool mousemove --window "$main" "$from" "$zone_y" mousedown 1
  for x in $(seq "$from" 10 $((from + 40))); do
    xdotool mousemove --window "$main" "$x" "$zone_y"
    sleep 0.05
  done
  xdotool keydown "$key"
  sleep 0.1
  for x in $(seq $((from + 40)) -10 "$to"); do
    xdotool mousemove --window "$main" "$x" "$zone_y"
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.2
  xdotool keyup "$key"
  sleep 0.5
  is_active "$main" || fail "a $key drag asked something (the active window is \"$(xdotool getwindowname "$(active_window)")\")"
}

start_x_server 1280x800
start_window_manager

step "the second picture on the X clipboard"
xclip -selection clipboard -t image/png -i "$pasted" </dev/null >/dev/null 2>&1 &
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

step "starting pictanza with the first picture; Ctrl+V pastes the second into zone 2"
start_pictanza "$first"
main=$(dec "$(windows_titled "$title" | head -n1)")
poll 15 is_active "$main" || fail "the main window is not active after start-up"
xdotool key ctrl+v
sleep 0.5
save_strip "$work/first.bmp"

# Zone 1's middle lies 93 pixels from the window's left edge (see zone_keys_xvfb.sh); the zones are
# 150 pixels wide, 10 apart.
step "Shift: zone 2 dragged onto zone 1 swaps them"
drag_zone shift 253 93
save_strip "$work/swapped.bmp"
cmp -s "$work/first.bmp" "$work/swapped.bmp" && fail "the strip after the Shift drag is the same as before"
echo "ok: the Shift drag changed the order without a question"

step "Ctrl: zone 2 dragged onto zone 1 is inserted there"
drag_zone ctrl 253 93
save_strip "$work/inserted.bmp"
cmp -s "$work/first.bmp" "$work/inserted.bmp" || fail "the strip after the Ctrl drag is not the first order again"
echo "ok: the Ctrl drag put the first picture back in front, without a question"

xdotool key ctrl+z
xdotool key ctrl+z
sleep 0.3
save_strip "$work/undone.bmp"
cmp -s "$work/first.bmp" "$work/undone.bmp" || fail "two undo steps did not give back the first order"
echo "ok: each drag was one undo step"

xdotool key ctrl+q
poll 5 eval '[ "$(active_window)" != "$main" ] || ! kill -0 "$app_pid" 2>/dev/null'
kill -0 "$app_pid" 2>/dev/null && xdotool key alt+n
expect_exit_zero 15 "Ctrl+Q"
echo "ok: quit with 0"

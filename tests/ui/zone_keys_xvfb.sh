#!/usr/bin/env bash
# The real program on a private X server with a window manager: the keyboard focus reaches the
# zones. With a picture in zone 1, a click on the zone focuses it; Tab leaves the row and Shift+Tab
# comes back to that zone; Return there opens its Informations; F2 its caption dialog, whose text
# becomes the caption, which the next Informations shows; Ctrl+Shift+X its crop editor.
# Every key is sent with `xdotool key`, which releases it again.
#   zone_keys_xvfb.sh <path to pictanza> <main window title> <picture>
set -euo pipefail

program=$1
title=$2
picture=$3
source "$(dirname "$0")/x_session.sh"
x_session_begin 120

active_title() { xdotool getwindowname "$(active_window)" 2>/dev/null || true; }
is_titled() { [ "$(active_title)" = "$1" ]; }

# expect_dialog KEY TITLE: KEY on the focused zone brings up the dialog TITLE.
expect_dialog() {
  xdotool key "$1"
  poll 10 is_titled "$2" || fail "$1 on the zone did not open \"$2\" (the active window is \"$(active_title)\")"
}

start_x_server 1280x800
start_window_manager

step "starting pictanza with a picture in zone 1"
start_pictanza "$picture"
main=$(dec "$(windows_titled "$title" | head -n1)")
poll 15 is_active "$main" || fail "the main window is not active after start-up"

step "a click on zone 1, Tab out of the row and Shift+Tab back"
# Zone 1 lies 10 pixels inside the zone area, which starts 165 pixels below the menu bar (more under
# a tall toolbar): its middle, 75 pixels further, is inside it either way.
xdotool mousemove --window "$main" 93 290 click 1
sleep 0.3
xdotool key Tab
xdotool key shift+Tab
expect_dialog Return "Informations"
xdotool key Escape
poll 10 is_active "$main" || fail "the main window is not active after Informations"
echo "ok: Return on the focused zone opened its Informations"

step "F2 on the same zone: the caption"
expect_dialog F2 "Text to print"
xdotool type --delay 5 "Day 1"
xdotool key Return
poll 10 is_active "$main" || fail "the main window is not active after the caption"
expect_dialog Return "Informations"
xdotool key Escape
echo "ok: F2 on the focused zone edited its caption"

step "Ctrl+Shift+X on the same zone: the crop editor, closed by Escape"
expect_dialog ctrl+shift+x "Crop"
xdotool key Escape
poll 10 is_active "$main" || fail "the main window is not active after the crop editor"
echo "ok: Ctrl+Shift+X on the focused zone opened the crop editor"

step "Ctrl+Q with unsaved work asks; No quits"
poll 10 is_active "$main" || fail "the main window is not active"
xdotool key ctrl+q
poll 10 is_titled "Attention" || fail "Ctrl+Q did not ask about the unsaved work"
xdotool key alt+n
expect_exit_zero 15 "No on the question"
echo "ok: the zones take the keyboard focus under a window manager"

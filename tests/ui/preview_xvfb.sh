#!/usr/bin/env bash
# Starts the real program on a private X server with a window manager (openbox, 1920 x 1080), with
# a picture in zone 1, and checks the preview as the user sees it:
#   - Ctrl+W opens it centred over the main window (frames, title bars included), with the focus;
#   - its zoom keys (+, =, -, 1, 0) leave it open, and Escape closes it, the program still running;
#   - it opens again, and Escape closes it again; Ctrl+Q then ends the program with 0.
# Every key is sent with `xdotool key`, which releases it again.
#   preview_xvfb.sh <path to pictanza> <main window title> <a picture file>
set -euo pipefail

program=$1
title=$2
picture=$3
source "$(dirname "$0")/x_session.sh"
x_session_begin 120

gone() { [ -z "$(windows_titled "Pictanza - Preview")" ] || ! viewable "$1"; }
running() { kill -0 "$app_pid" 2>/dev/null; }

# The centre of a window's frame, "x y": its client's place widened by _NET_FRAME_EXTENTS (left,
# right, top, bottom).
frame_centre() {
  local extents info x y w h l r t b
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
  info=$(xwininfo -id "$1" 2>/dev/null)
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  echo "$(((x - l) * 2 + w + l + r)) $(((y - t) * 2 + h + t + b))" | awk '{print int($1 / 2), int($2 / 2)}'
}

centred_over_main() {
  local px py mx my
  read -r px py < <(frame_centre "$1")
  read -r mx my < <(frame_centre "$main")
  [ $((px - mx)) -le 2 ] && [ $((mx - px)) -le 2 ] && [ $((py - my)) -le 2 ] && [ $((my - py)) -le 2 ]
}

preview_windows() { windows_titled "Pictanza - Preview"; }

# open_preview: Ctrl+W from the main window; prints the preview's id once it is mapped and active.
open_preview() {
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  poll 5 is_active "$main" || fail "the main window could not be activated"
  xdotool key ctrl+w
  poll 10 eval '[ -n "$(preview_windows)" ]' || fail "Ctrl+W opened no preview"
  local preview
  preview=$(dec "$(preview_windows | head -n1)")
  poll 10 viewable "$preview" || fail "the preview was not mapped"
  poll 5 is_active "$preview" || fail "the preview does not have the focus (active: $(active_window))"
  echo "$preview"
}

start_x_server 1920x1080
start_window_manager

step "starting pictanza"
start_pictanza "$picture"

main_windows() { windows_titled "$title"; }
main=$(dec "$(main_windows | head -n1)")
poll 10 viewable "$main" || fail "the main window was not mapped"
# Start-up is over once the splash has gone.
poll 10 eval '[ "$(x_search --onlyvisible --class pictanza | wc -l)" -le 1 ]' ||
  fail "the splash did not close"

step "opening the preview"
preview=$(open_preview)
poll 5 centred_over_main "$preview" ||
  fail "the preview's frame is centred at $(frame_centre "$preview"), the main window's at $(frame_centre "$main")"
echo "ok: the preview opened centred over the main window, with the focus"

step "zoom keys, then Escape"
xdotool key plus equal minus 1 0
running || fail "the program ended on the zoom keys"
viewable "$preview" || fail "a zoom key closed the preview"
xdotool key Escape
poll 10 gone "$preview" || fail "Escape did not close the preview"
running || fail "Escape in the preview ended the program"
echo "ok: the zoom keys keep the preview, Escape closes it and the program runs on"

step "again"
preview=$(open_preview)
xdotool key Escape
poll 10 gone "$preview" || fail "Escape did not close the second preview"
running || fail "the program ended with the second preview"
echo "ok: a second preview opened and Escape closed it"

step "Ctrl+Q"
xdotool windowactivate --sync "$main" 2>/dev/null || true
poll 5 is_active "$main" || fail "the main window could not be activated"
xdotool key ctrl+q
expect_exit_zero 10 "Ctrl+Q"
echo "ok: Ctrl+Q ended the program with 0"

#!/usr/bin/env bash
# The real program on a private X server with a window manager, driven by keys as a user drives it:
# with a picture in zone 1 and another on the X clipboard (a screenshot), Ctrl+V fills zone 2 and
# the saved strip holds both; Ctrl+Z empties it again (the strip holds one) and Ctrl+Shift+Z fills
# it again; Ctrl+Shift+S saves a project that pictanza-strip --project draws to the same bytes as
# the window's Ctrl+S.
# Every key is sent with `xdotool key`, which releases it again.
#   undo_paste_xvfb.sh <path to pictanza> <path to pictanza-strip> <main window title> <picture> <picture>
set -euo pipefail

program=$1
tool=$2
title=$3
first=$4
pasted=$5
source "$(dirname "$0")/x_session.sh"
x_session_begin 150

command -v xclip >/dev/null || fail "xclip is not installed (tools/install-deps.sh --tests installs it)"

# The active window once it is another than the main window: a dialog that came up.
other_active() { local a; a=$(active_window); [ "$a" != 0 ] && [ "$a" != "$main" ]; }

# A BMP's width: the little-endian 32-bit number at byte 18.
bmp_width() { od -An -tu4 -j18 -N4 "$1" | tr -d ' '; }

# save_strip FILE: Ctrl+S, the file's whole path typed into the save dialog, Return.
save_with() {
  local keys=$1 file=$2
  xdotool key "$keys"
  poll 10 other_active || fail "no dialog came up for $keys"
  xdotool key ctrl+a
  xdotool type --delay 5 "$file"
  xdotool key Return
  poll 2 is_active "$main" || xdotool key Return  # a completion pop-up may take the first Return
  poll 10 is_active "$main" || fail "the dialog of $keys did not close"
  poll 10 test -s "$file" || fail "$keys did not write $file"
}

start_x_server 1280x800
start_window_manager

home="$work/home"
mkdir -p "$home/Pictures"
step "the second picture on the X clipboard, as a screenshot tool leaves it"
xclip -selection clipboard -t image/png -i "$pasted" </dev/null >/dev/null 2>&1 &

# Nothing else is wanted after a save: the viewer is a stand-in for xdg-open that shows nothing
# (without one, the window would say that no viewer could be started).
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

step "starting pictanza with the first picture"
start_pictanza "$first"
main=$(dec "$(windows_titled "$title" | head -n1)")
poll 15 is_active "$main" || fail "the main window is not active after start-up"

eval "$(xdotool getwindowgeometry --shell "$main")"

step "one picture: the strip's width"
save_with ctrl+s "$work/one.bmp"
one=$(bmp_width "$work/one.bmp")

step "Ctrl+V pastes the clipboard's picture into zone 2"
xdotool key ctrl+v
sleep 0.5
save_with ctrl+s "$work/two.bmp"
two=$(bmp_width "$work/two.bmp")
[ "$two" -gt "$one" ] || fail "the strip after Ctrl+V is $two wide, not wider than $one"
echo "ok: Ctrl+V added the pasted picture ($one -> $two pixels wide)"

step "Ctrl+Z takes it out again"
xdotool key ctrl+z
sleep 0.3
save_with ctrl+s "$work/undone.bmp"
cmp -s "$work/one.bmp" "$work/undone.bmp" || fail "the strip after Ctrl+Z is not the one-picture strip"
echo "ok: Ctrl+Z gave back the one-picture strip"

step "Ctrl+Shift+Z puts it back"
xdotool key ctrl+shift+z
sleep 0.3
save_with ctrl+s "$work/redone.bmp"
cmp -s "$work/two.bmp" "$work/redone.bmp" || fail "the strip after Ctrl+Shift+Z is not the two-picture strip"
echo "ok: Ctrl+Shift+Z gave back the two-picture strip"

step "Ctrl+Shift+S saves the project; pictanza-strip draws it"
save_with ctrl+shift+s "$work/strip.pictanza"
"$tool" --quiet --project "$work/strip.pictanza" -o "$work/tool.bmp" >/dev/null 2>"$work/tool.log" ||
  fail "pictanza-strip --project failed: $(cat "$work/tool.log")"
cmp -s "$work/two.bmp" "$work/tool.bmp" || fail "pictanza-strip --project drew another strip than the window"
echo "ok: the project draws the window's strip"

xdotool key ctrl+q
expect_exit_zero 10 "Ctrl+Q with everything saved"
echo "ok: quit with 0"

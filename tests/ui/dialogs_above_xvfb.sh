#!/usr/bin/env bash
# Starts the real program on a private X server with a window manager (openbox, 1920 x 1080), in
# the state it starts in (Stay on Top on), and checks through the X server what the user sees:
#   - the main window is kept above (_NET_WM_STATE_ABOVE) from its first showing;
#   - every dialog it opens (Add File, the save dialog, the overwrite question, the quit question
#     and the save dialog of the quit path) is mapped, transient for the main window, above it in
#     the window manager's stacking list (_NET_CLIENT_LIST_STACKING) and has the keyboard focus;
#     when it closes the focus is back on the main window;
#   - No to the overwrite question goes back to the save dialog (above the main window, with the
#     focus); a name typed there as x.jpg while "Fichier PNG" is chosen writes x.jpg, a JPEG, and
#     no x.jpg.png, which the default viewer is then given;
#   - the preview's title bar is on the screen, and Stay on Top leaves the preview above the main window;
#   - Ctrl+T twice keeps the main window's X window (same id, never unmapped) and its focus, so F1
#     afterwards opens the About window;
#   - Cancel in the quit path's save dialog keeps the program; No to the question ends it with 0.
# Every key is sent with `xdotool key`, which releases it again.
#   dialogs_above_xvfb.sh <path to pictanza> <main window title> <a picture file>
set -euo pipefail

program=$1
title=$2
picture=$3
source "$(dirname "$0")/x_session.sh"
x_session_begin 180

# --- Reading the X server -------------------------------------------------------------------------

# The window manager's clients, bottom to top.
stacking() {
  xprop -root -notype _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr ',' '\n' |
    while read -r id; do [ -n "$id" ] && dec "$id"; done
}

transient_for() {
  local id
  id=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*# \(0x[0-9a-fA-F]*\).*/\1/p')
  [ -n "$id" ] && dec "$id" || echo 0
}

# The screen y of a window's frame: its client's y less the title bar (_NET_FRAME_EXTENTS: left,
# right, top, bottom).
frame_top() {
  local top y
  top=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *[0-9]*, *[0-9]*, *\([0-9]*\),.*/\1/p')
  y=$(xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Absolute upper-left Y: *//p')
  echo $((${y:-0} - ${top:-0}))
}

kept_above() {
  local state
  state=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null) && [[ $state == *_NET_WM_STATE_ABOVE* ]]
}

# Position of a window in the stacking list (0 = bottom), or -1.
stack_position() {
  local i=0 id
  for id in $(stacking); do
    [ "$id" = "$1" ] && { echo "$i"; return; }
    i=$((i + 1))
  done
  echo -1
}

in_stacking() { [ "$(stack_position "$1")" -ge 0 ]; }
gone() { ! viewable "$1"; }

# The topmost viewable client that is none of the given windows (empty when there is none).
newest_other() {
  local top= id known
  for id in $(stacking); do
    for known in "$@"; do [ "$id" = "$known" ] && continue 2; done
    viewable "$id" && top=$id
  done
  echo "$top"
}

# A pop-up menu is a window of the program that the window manager does not manage.
popup_open() {
  local id
  for id in $(x_search --onlyvisible --class pictanza); do
    in_stacking "$(dec "$id")" || return 0
  done
  return 1
}

has_other() { [ -n "$(newest_other "$@")" ]; }

# wait_for_dialog WHAT KNOWN...: waits for a new viewable client and prints its id.
wait_for_dialog() {
  local what=$1
  shift
  poll 10 has_other "$@" || fail "$what did not appear"
  newest_other "$@"
}

# --- Checks ---------------------------------------------------------------------------------------

# check_dialog WHAT DIALOG OWNER: mapped, transient for its owner, above it, with the keyboard focus.
check_dialog() {
  local what=$1 dialog=$2 owner=$3
  viewable "$dialog" || fail "$what is not mapped"
  [ "$(transient_for "$dialog")" = "$owner" ] ||
    fail "$what is transient for $(transient_for "$dialog"), not for its window $owner"
  local above below
  above=$(stack_position "$dialog")
  below=$(stack_position "$owner")
  [ "$above" -gt "$below" ] ||
    fail "$what is at $above in the stacking list, not above its window at $below ($(stacking | tr '\n' ' '))"
  poll 5 is_active "$dialog" || fail "$what does not have the keyboard focus (active: $(active_window))"
  echo "ok: $what is mapped, above its window and has the focus"
}

# close_dialog WHAT DIALOG OWNER KEY...: answers with the keys and checks that the focus comes back.
close_dialog() {
  local what=$1 dialog=$2 owner=$3
  shift 3
  xdotool key "$@"
  poll 10 gone "$dialog" || fail "$what did not close on $*"
  poll 5 is_active "$owner" || fail "the focus did not come back after $what (active: $(active_window))"
}

# A file dialog's name field offers completions in a pop-up that may take the first Return. Another
# Return is sent only while the dialog is still there and has the focus: sent after a fixed wait, it
# reached the main window (a zone's action) whenever the loaded machine closed the dialog slowly.
# dialog_return DIALOG: presses Return; fails when a completion pop-up was open to take it.
dialog_return() {
  local had_popup=0
  popup_open && had_popup=1
  xdotool key Return
  [ "$had_popup" -eq 0 ] || poll 10 eval '! popup_open'
  return "$had_popup"
}

# again_to DIALOG: the dialog is still open, with the focus, and the pop-up took the last Return.
again_to() { ! gone "$1" && is_active "$1"; }

accept_file_dialog() {
  local dialog=$1 try
  for try in 1 2 3; do
    dialog_return && break
    poll 1 gone "$dialog" && return
    again_to "$dialog" || break
  done
  poll 10 gone "$dialog" || fail "the file dialog did not accept its file name"
}

# --- The run --------------------------------------------------------------------------------------

start_x_server 1920x1080
start_window_manager

home="$work/home"
mkdir -p "$home/Pictures"
# The save dialog proposes "Image_" and the local date and time; a file for each second of the
# next three minutes makes the overwrite question certain whenever the dialog comes up.
now=$(date +%s)
for i in $(seq 0 180); do
  : >"$home/Pictures/$(date -d "@$((now + i))" +Image_%Y-%m-%d_%H%M%S).png"
done
cp "$picture" "$home/Pictures/picture.png"

# The default viewer, which View File after Save hands a saved file to: a stand-in that notes it.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf %%s "$1" >"%s/viewed"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

step "starting pictanza"
start_pictanza

main_windows() { windows_titled "$title"; }
main=$(dec "$(main_windows | head -n1)")
poll 10 viewable "$main" || fail "the main window was not mapped"
poll 10 in_stacking "$main" || fail "the window manager does not list the main window"
# Start-up is over once the splash (kept above, shown first) has gone: only the main window is left.
poll 10 eval '! has_other "$main"' || fail "the splash did not close"
poll 5 is_active "$main" || fail "the main window is not active after start-up"
kept_above "$main" || fail "the main window does not stay on top after start-up"
[ "$(main_windows | wc -l)" -eq 1 ] || fail "more than one main window"
echo "ok: main window $main is mapped, active and kept above"

# Add File... from the zone menu of zone 1 (it also leaves work unsaved for the quit path).
eval "$(xdotool getwindowgeometry --shell "$main")"
# Zone 1: 10 pixels inside the zone area, whose bottom is 10 pixels above the status bar.
xdotool mousemove --window "$main" 90 $((HEIGHT - 130)) click 3
poll 5 popup_open || fail "the zone menu did not open"
xdotool key Down Down Return
dialog=$(wait_for_dialog "the Add File dialog" "$main")
check_dialog "the Add File dialog" "$dialog" "$main"
xdotool type --delay 10 "$home/Pictures/picture.png"
accept_file_dialog "$dialog"
poll 5 is_active "$main" || fail "the focus did not come back after the Add File dialog"

# Ctrl+S: the save dialog, then the overwrite question for the proposed name.
xdotool key ctrl+s
dialog=$(wait_for_dialog "the save dialog" "$main")
check_dialog "the save dialog" "$dialog" "$main"
# The question comes up over the dialog, which stays open behind it.
# A completion pop-up may take the first Return.
dialog_return || { poll 1 has_other "$main" "$dialog" || ! again_to "$dialog" || dialog_return || true; }
question=$(wait_for_dialog "the overwrite question after Ctrl+S" "$main" "$dialog")
check_dialog "the overwrite question after Ctrl+S" "$question" "$dialog"  # over the save dialog
xdotool key n
poll 10 gone "$question" || fail "the overwrite question did not close on n"
# No: back in the save dialog, with the focus, to choose another name.
viewable "$dialog" || fail "No to the overwrite question closed the save dialog"
poll 5 is_active "$dialog" || fail "the save dialog does not have the focus after No (active: $(active_window))"
echo "ok: No to the overwrite question went back to the save dialog"
# A name typed with the JPEG extension while "Fichier PNG" is chosen.
xdotool key ctrl+a
xdotool type --delay 10 "x.jpg"
accept_file_dialog "$dialog"
poll 5 is_active "$main" || fail "the focus did not come back after the save dialog"
poll 10 test -s "$home/Pictures/x.jpg" || fail "typing x.jpg did not write x.jpg"
[ "$(head -c 3 "$home/Pictures/x.jpg" | od -An -tx1 | tr -d ' ')" = ffd8ff ] || fail "x.jpg is not a JPEG"
[ ! -e "$home/Pictures/x.jpg.png" ] || fail "typing x.jpg wrote x.jpg.png"
poll 5 test -s "$work/viewed" || fail "the default viewer was not given the saved file"
[ "$(cat "$work/viewed")" = "file://$home/Pictures/x.jpg" ] || fail "the viewer was given $(cat "$work/viewed")"
echo "ok: x.jpg typed with the PNG type chosen wrote x.jpg, a JPEG, and no x.jpg.png"

# The preview: its title bar on the screen, and above the main window whatever Stay on Top does.
xdotool key ctrl+w
preview=$(wait_for_dialog "the preview window" "$main")
poll 5 eval '[ "$(frame_top "$preview")" -ge 0 ]' ||
  fail "the preview's title bar is above the screen (frame top $(frame_top "$preview"))"
echo "ok: the preview's frame starts at y = $(frame_top "$preview")"
[ "$(stack_position "$preview")" -gt "$(stack_position "$main")" ] || fail "the preview opened below the main window"

# Ctrl+T twice from the main window (clicked into first: the new preview has the focus): the same
# X window throughout, never unmapped, still active.
xdotool windowactivate --sync "$main" 2>/dev/null || true
poll 5 is_active "$main" || fail "the main window could not be activated"
xdotool key ctrl+t
poll 5 eval '! kept_above "$main"' || fail "Ctrl+T did not take the main window off the top"
viewable "$main" && in_stacking "$main" || fail "the main window was re-created by Ctrl+T"
[ "$(stack_position "$preview")" -gt "$(stack_position "$main")" ] ||
  fail "Ctrl+T raised the main window above the preview"
is_active "$main" || fail "Ctrl+T took the focus from the main window (active: $(active_window))"
xdotool key ctrl+t
poll 5 kept_above "$main" || fail "the second Ctrl+T did not put the main window on top again"
viewable "$main" && in_stacking "$main" || fail "the main window was re-created by Ctrl+T"
[ "$(main_windows)" = "$main" ] ||
  fail "the main window's X window changed"
poll 5 is_active "$main" || fail "the main window lost the focus after Ctrl+T twice (active: $(active_window))"
echo "ok: Ctrl+T twice kept X window $main, its focus and the preview above it"

# Close the preview again (Ctrl+W from the main window).
xdotool key ctrl+w
poll 10 gone "$preview" || fail "Ctrl+W did not close the preview"
poll 5 is_active "$main" || xdotool windowactivate --sync "$main" 2>/dev/null || true

# F1 works straight away: the About window (500 x 200, no frame) opens above the main window.
xdotool key F1
about=$(wait_for_dialog "the About window after F1" "$main")
eval "$(xdotool getwindowgeometry --shell "$about")"
[ "$WIDTH" = 500 ] && [ "$HEIGHT" = 200 ] || fail "the window after F1 is ${WIDTH}x$HEIGHT, not the About window"
[ "$(stack_position "$about")" -gt "$(stack_position "$main")" ] || fail "the About window opened below the main window"
echo "ok: F1 opened the About window above the main window"
xdotool mousemove --window "$about" 250 177 click 1  # its "OK" button
poll 10 gone "$about" || fail "\"OK\" did not close the About window"
poll 5 is_active "$main" || xdotool windowactivate --sync "$main" 2>/dev/null || true
poll 5 is_active "$main" || fail "the main window is not active after the About window"

# Ctrl+Q with unsaved work (Ctrl+Z takes the strip back from what was saved as x.jpg): the question,
# Yes, then the save dialog; Cancel keeps the program.
xdotool key ctrl+z
xdotool key ctrl+q
question=$(wait_for_dialog "the quit question" "$main")
check_dialog "the quit question" "$question" "$main"
xdotool key y
poll 10 gone "$question" || fail "the quit question did not close on y"
dialog=$(wait_for_dialog "the save dialog of the quit path" "$main")
check_dialog "the save dialog of the quit path" "$dialog" "$main"
xdotool key Escape
# Cancel in the save dialog goes back to the window with the work; No to the question then quits.
poll 10 gone "$dialog" || fail "Escape did not close the quit path's save dialog"
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || fail "Cancel in the quit path's save dialog ended the program"
poll 5 is_active "$main" || fail "the main window is not active after cancelling the quit"
echo "ok: Cancel in the quit path's save dialog kept the program running"
xdotool key ctrl+q
question=$(wait_for_dialog "the quit question again" "$main")
xdotool key n

expect_exit_zero 10 "No to the quit question"
echo "ok: quitting ended with exit code 0"

#!/usr/bin/env bash
# Runs the real program natively under Wayland, on a headless weston in a private runtime folder,
# and drives it through its AT-SPI tree (a private D-Bus session and accessibility bus):
#   - the main window appears (in the tree, by its title);
#   - "Help" > "About..." opens the About window, whose "OK" closes it again;
#   - "File" > "Stay on Top" turns the stay-on-top state off and on again (the toolbar's "Top"
#     follows, and its description says that the compositor decides), which a compositor may not
#     honour but must survive;
#   - "File" > "Quit" ends the program with 0.
# Skipped (77) only where weston cannot start. No X server runs: the program cannot fall back to X.
#   wayland_weston.sh <path to pictanza> <main window title>
set -euo pipefail

program=$1
title=$2
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/atspi_session.sh"
atspi_session_begin 200
unset DISPLAY

start_weston
start_session_bus
start_accessibility_bus

step "starting pictanza on wayland"
mkdir -p "$work/home/Pictures"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=wayland \
  "$program" >"$work/app.log" 2>&1 &
app_pid=$!
atspi --timeout 60 wait-window "$title" || fail "the main window did not appear"
# Start-up is over once the splash (the About window, with its "OK") has gone.
atspi --timeout 60 wait-gone about || fail "the splash did not close"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start-up"

step "Help > About..., then OK"
atspi menu "$title" Help "About..." || fail "could not run Help > About..."
atspi check-about || fail "the About window is not as expected"
atspi press about "push button" OK || fail "could not press the About window's OK"
atspi wait-gone about || fail "OK did not close the About window"

step "File > Stay on Top, twice"
atspi expect-state "$title" "check box" Top checked || fail "the toolbar's Top is not pressed at start"
atspi expect-description "$title" "check box" Top "the compositor decides" ||
  fail "the toolbar's Top does not say that under Wayland the compositor decides"
atspi menu "$title" File "Stay on Top" || fail "could not run File > Stay on Top"
atspi expect-state "$title" "menu item" "Stay on Top" '!checked' || fail "Stay on Top stayed checked"
atspi expect-state "$title" "check box" Top '!checked' || fail "the toolbar's Top stayed pressed"
atspi menu "$title" File "Stay on Top" || fail "could not run File > Stay on Top again"
atspi expect-state "$title" "menu item" "Stay on Top" checked || fail "Stay on Top was not checked again"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended on Stay on Top"

step "File > Quit"
atspi menu "$title" File Quit || fail "could not run File > Quit"
expect_exit_zero 20 "File > Quit"
echo "ok: under weston the main window appeared, About and Stay on Top ran, and File > Quit ended the program with 0"

#!/usr/bin/env bash
# Reads the real program as a screen reader does, through its AT-SPI tree, on a private X server
# with a window manager (openbox) and a private D-Bus session and accessibility bus:
#   - the application is found by its name, the main window by its title;
#   - its menus and their items, the toolbar buttons, the settings' boxes and groups and the 25 zones
#     are there by name and role (zone 1, given a picture on the command line, by the picture's name
#     and size);
#   - "File" > "Preview" run through the item's action opens the preview, whose buttons are there
#     by name; its "Close" pressed through the interface closes it;
#   - "File" > "Quit" through its action ends the program with 0.
# No key is pressed: everything goes through the accessibility interface.
#   accessibility_xvfb.sh <path to pictanza> <main window title> <a picture file> <what zone 1's name
#                         says of it, after "Zone 1: ">
# The names are those of atspi_tree.py's table for ATSPI_TEXTS (English unless set, with LANGUAGE).
set -euo pipefail

program=$1
title=$2
picture=$3
zone_one=$4
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/atspi_session.sh"
atspi_session_begin 200

start_x_server 1920x1080
start_window_manager
start_session_bus
start_accessibility_bus

step "starting pictanza"
start_pictanza "$picture"

step "the main window's tree"
atspi --timeout 60 wait-window "$title" || fail "the main window is not in the accessibility tree"
# Start-up is over once the splash (the About window, with its "OK") has gone.
atspi --timeout 60 wait-gone about || fail "the splash did not close"
atspi --timeout 60 check-main "$title" "1=$zone_one" || fail "the main window's tree is not as expected"

step "Preview through the menu item's action"
atspi menu "$title" File Preview || fail "could not run File > Preview"
atspi --timeout 60 check-preview || fail "the preview's tree is not as expected"
atspi press "Pictanza - Preview" "push button" Close || fail "could not press the preview's Close"
atspi wait-gone "Pictanza - Preview" || fail "Close did not close the preview"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended with the preview"

step "Quit through the menu item's action"
atspi menu "$title" File Quit || fail "could not run File > Quit"
expect_exit_zero 20 "File > Quit"
echo "ok: File > Quit ended the program with 0"

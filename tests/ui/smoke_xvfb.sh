#!/usr/bin/env bash
# Starts the real program on a private X server (a free display chosen by Xvfb itself), waits for
# its main window, presses Ctrl+Q in it and checks that the program ends by itself, quickly, with
# exit code 0.
#   smoke_xvfb.sh <path to pictanza> <window title>
# The title comes from the build ("Pictanza - v" and the version of project()).
set -euo pipefail

program=$1
title=$2
source "$(dirname "$0")/x_session.sh"
x_session_begin 50

start_x_server 1280x1024

step "starting pictanza"
QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

poll 15 eval '[ -n "$(windows_titled "$title")" ]' || fail "no window titled \"$title\" appeared"
window=$(windows_titled "$title" | head -n1)
# No window manager runs here: give the window the keyboard focus directly.
xdotool windowfocus --sync "$window"
xdotool key ctrl+q

expect_exit_zero 5 "Ctrl+Q"
echo "pictanza opened \"$title\" and ended with 0 after Ctrl+Q"

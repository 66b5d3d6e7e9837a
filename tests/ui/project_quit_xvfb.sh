#!/usr/bin/env bash
# The real program on a private X server with a window manager: started with a project, the title
# names it; a picture pasted from the X clipboard puts the desktop's unsaved mark in the title;
# Ctrl+Q and "y" to the question write the project in place, with no dialog, and the program ends
# with 0; the project file then holds the pasted picture.
# Every key is sent with `xdotool key`, which releases it again.
#   project_quit_xvfb.sh <path to pictanza> <program title> <picture> <picture>
set -euo pipefail

program=$1
base_title=$2
first=$3
pasted=$4
source "$(dirname "$0")/x_session.sh"
x_session_begin 120

command -v xclip >/dev/null || fail "xclip is not installed (tools/install-deps.sh --tests installs it)"

start_x_server 1280x800
start_window_manager

project="$work/holiday.pictanza"
cp "$first" "$work/first.png"
printf '{"format":"pictanza-project","version":1,"zones":[{"zone":1,"file":"first.png"}]}\n' >"$project"

step "the second picture on the X clipboard, as a screenshot tool leaves it"
xclip -selection clipboard -t image/png -i "$pasted" </dev/null >/dev/null 2>&1 &

step "starting pictanza with the project"
# start_pictanza waits for a window of this title: the project's name, once it is open.
title="holiday.pictanza - $base_title"
start_pictanza "$project"
# A search can come back empty while another window (the splash) goes away: searched until found.
main=
poll 10 eval 'main=$(windows_titled "$title" | head -n1); [ -n "$main" ]' || fail "the main window went away"
main=$(dec "$main")
poll 15 is_active "$main" || fail "the main window $main is not active after start-up (active: $(active_window) \"$(xdotool getactivewindow getwindowname 2>/dev/null)\"; windows titled: $(windows_titled "$title" | tr "\n" " "))"
echo "ok: the title names the project"

step "Ctrl+V pastes the clipboard's picture: the title gets the unsaved mark"
xdotool key ctrl+v
poll 10 eval '[ -n "$(windows_titled "holiday.pictanza* - $base_title")" ]' ||
  fail "the title did not get the unsaved mark after Ctrl+V: $(xdotool getwindowname "$main" 2>/dev/null)"
echo "ok: the title shows the unsaved mark"
! grep -q pastedPng "$project" || fail "the project was written before quitting"

step "Ctrl+Q, y: the project is written in place and the program ends"
xdotool key ctrl+q
poll 10 eval '! is_active "$main"' || fail "no question came up for Ctrl+Q"
xdotool key y
# A save dialog would keep the program running: it must end by itself.
expect_exit_zero 10 "y to the quit question"
grep -q '"pastedPng"' "$project" || fail "the project file does not hold the pasted picture: $(head -c 300 "$project")"
grep -q 'first.png' "$project" || fail "the project file lost its first picture"
echo "ok: quitting wrote the project with the pasted picture, with no dialog"

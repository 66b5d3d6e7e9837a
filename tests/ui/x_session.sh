# Sourced by the tests that drive the real program on a private X server: starting Xvfb (and a
# window manager), waiting for a condition without fixed sleeps, and cleaning up afterwards.
# The sourcing script calls x_session_begin first: it makes `work`, a fresh temporary folder, and
# sets the cleanup and the watchdog.

xvfb_pid=
wm_pid=
app_pid=

# Exit code that CTest reports as "skipped" (SKIP_RETURN_CODE): used only when no X server can start.
readonly skip_code=77

# watchdog SECONDS: ends the test with a failure (and its cleanup) when it runs longer.
watchdog_pid=
watchdog() {
  local test_pid=$$
  # The sleep holds no output of the test open (CTest reads until every writer has gone).
  ( sleep "$1" </dev/null >/dev/null 2>&1; echo "FAIL: still running after $1 seconds" >&2; kill -TERM "$test_pid" ) &
  watchdog_pid=$!
}

# x_session_begin SECONDS: the temporary folder, the cleanup on every way out, and a watchdog that
# fails the test after SECONDS.
x_session_begin() {
  work=$(mktemp -d)
  trap x_session_cleanup EXIT
  trap "exit 1" TERM INT
  watchdog "$1"
}

x_session_cleanup() {
  [ -n "$watchdog_pid" ] && kill "$watchdog_pid" 2>/dev/null || true
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/app.log" ] && sed 's/^/  pictanza: /' "$work/app.log" >&2
  exit 1
}

# Every X client call has a time limit: a server that stops answering fails the test, not hangs it.
# A client that cannot even connect is tried again (up to 5 times): while another Xvfb on this
# machine searches for a free display (-displayfd), it binds and then removes the socket path of
# each display it passes, ours included, so a connection made in that moment is refused although our
# server runs on. Seen under load: openbox "Failed to open the display", with xprop connecting fine
# straight afterwards. Only the connection is retried, never a request that reached the server.
x_client() {
  local try code err="$work/x_client.$BASHPID.err"
  for try in 1 2 3 4 5; do
    code=0
    timeout 10 "$@" 2>"$err" || code=$?
    if [ "$code" -ne 0 ] && grep -qE "an't open display|unable to open display" "$err"; then
      sleep 0.2
      continue
    fi
    break
  done
  cat "$err" >&2
  rm -f "$err"
  return "$code"
}
xdotool() { x_client xdotool "$@"; }
xprop() { x_client xprop "$@"; }
xwininfo() { x_client xwininfo "$@"; }

# --- Reading the X server, for every test ---------------------------------------------------------

# Window ids as decimal numbers, whatever form the tool printed them in.
dec() { printf '%d\n' "$1"; }

# The window that has the focus, by the window manager's word (0: none).
active_window() {
  local id
  id=$(xprop -root -notype _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-fA-F]*\).*/\1/p')
  [ -n "$id" ] && dec "$id" || echo 0
}
is_active() { [ "$(active_window)" = "$1" ]; }

# (Outputs are read whole before they are searched: with pipefail, `… | grep -q` fails at random
# when grep stops reading before the writer has finished.)
viewable() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) && [[ $info == *"Map State: IsViewable"* ]]
}

# step TEXT: says what the test does next (on the error output, so a failure shows how far it came).
step() { echo "-- $(date +%T) $*" >&2; }

# poll SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds (0) or SECONDS have passed (1).
poll() {
  local deadline=$((SECONDS + $1))
  shift
  while :; do
    "$@" && return 0
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

# start_x_server WIDTHxHEIGHT: a private Xvfb on a display it picks itself (-displayfd writes the
# number once it accepts connections); exports DISPLAY. Skips the test when Xvfb cannot run here.
start_x_server() {
  step "starting Xvfb $1"
  if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed"
    exit "$skip_code"
  fi
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local deadline=$((SECONDS + 10))
  until [ -s "$work/display" ]; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
      echo "SKIP: Xvfb could not start: $(cat "$work/xvfb.log")"
      xvfb_pid=
      exit "$skip_code"
    fi
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$work/display")"
}

# start_window_manager: openbox, ready once it names itself on the root window.
start_window_manager() {
  step "starting openbox"
  command -v openbox >/dev/null || fail "openbox is not installed (tools/install-deps.sh --tests installs it)"
  local try
  for try in 1 2 3 4 5; do
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    poll 10 wm_ready && return 0
    # Refused at connecting (see x_client): start it again; any other failure is the test's.
    kill -0 "$wm_pid" 2>/dev/null || wait "$wm_pid" 2>/dev/null || true
    grep -q "Failed to open the display" "$work/openbox.log" || break
    echo "   openbox could not connect (try $try), starting it again" >&2
    sleep 0.2
  done
  fail "openbox did not start: $(cat "$work/openbox.log")"
}

wm_ready() {
  kill -0 "$wm_pid" 2>/dev/null || return 1
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) && [[ $check == *"window id"* ]]
}

# windows_titled TITLE: the ids of the windows with exactly that title. Searched anew on each call
# rather than with `xdotool search --sync`, which ends with BadWindow when a window goes away while
# it looks at it (as the splash does).
windows_titled() {
  local pattern
  pattern=$(printf '%s' "$1" | sed 's/[][\.*^$(){}?+|]/\\&/g')
  x_search --name "^$pattern\$"
}

# x_search ARG...: the ids `xdotool search ARG...` finds (none: nothing, and success). The search
# reads every window's name or class; a window that goes away meanwhile (the splash, a tooltip, a
# closing dialog) makes Xlib end xdotool with BadWindow, printing nothing, as if no window matched:
# a window that was there all along then looks missing (seen as "the main window was not mapped",
# the id read as 0). Such a search is made again.
x_search() {
  local try out err="$work/x_search.$BASHPID.err"
  for try in $(seq 10); do
    out=$(xdotool search "$@" 2>"$err") || true
    grep -q "X Error\|BadWindow" "$err" || break
    out=
  done
  rm -f "$err"
  [ -n "$out" ] && printf '%s\n' "$out"
  return 0
}

# start_pictanza [ARG...]: starts $program with the ARGs on the X display, with the private home
# $work/home (its Pictures folder made; a test may fill it first) and $work/bin first on PATH (where
# a test puts stand-ins such as xdg-open); fails unless a window titled $title appears within 30 s.
# Its process id is app_pid.
start_pictanza() {
  home="$work/home"
  mkdir -p "$home/Pictures" "$work/bin"
  local try
  for try in 1 2 3 4 5; do
    PATH="$work/bin:$PATH" HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=xcb \
      "$program" "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
    poll 30 eval '[ -n "$(windows_titled "$title")" ] || ! kill -0 "$app_pid" 2>/dev/null'
    kill -0 "$app_pid" 2>/dev/null && [ -n "$(windows_titled "$title")" ] && return 0
    # Refused at connecting (see x_client): start it again; any other failure is the test's.
    kill -0 "$app_pid" 2>/dev/null && break
    local code=0
    wait "$app_pid" 2>/dev/null || code=$?
    app_pid=
    grep -q "could not connect to display" "$work/app.log" || fail "pictanza ended with code $code before its window appeared"
    echo "   pictanza could not connect (try $try), starting it again" >&2
    sleep 0.2
  done
  fail "no window titled \"$title\" appeared"
}

# expect_exit_zero SECONDS WHAT: the program (app_pid) ends by itself within SECONDS, with code 0.
expect_exit_zero() {
  poll "$1" eval '! kill -0 "$app_pid" 2>/dev/null' || fail "still running $1 seconds after $2"
  local code=0
  wait "$app_pid" || code=$?
  app_pid=
  [ "$code" -eq 0 ] || fail "exit code $code instead of 0 after $2"
}

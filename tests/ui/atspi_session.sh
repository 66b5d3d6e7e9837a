# Sourced after x_session.sh by the tests that read and drive the program through its accessibility
# tree (AT-SPI), as a screen reader does: a private D-Bus session bus, the accessibility bus beside
# it, a headless Wayland compositor where a test wants one, and atspi_tree.py to walk the tree.
# Every process started here is ended by its id on every way out, before x_session.sh's own cleanup.
# The sourcing script calls atspi_session_begin (instead of x_session_begin) first.

session_bus_pid=
a11y_launcher_pid=
weston_pid=
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The names the walker expects are those of this table of atspi_tree.py (a run in another language
# sets it, with LANGUAGE).
atspi_texts=${ATSPI_TEXTS:-en}

# atspi_session_begin SECONDS: x_session_begin, then a private runtime folder (mode 0700, as the
# buses and the compositor require) and the accessibility switches for the program.
atspi_session_begin() {
  x_session_begin "$1"
  trap atspi_session_cleanup EXIT
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  mkdir -p "$work/home"
  # Qt exposes its tree on the accessibility bus only when asked (no screen reader says so here).
  export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  # The Debian interpreter, whatever python3 comes first on PATH: python3-pyatspi is installed for it.
  python=/usr/bin/python3
  "$python" -c 'import pyatspi' 2>/dev/null ||
    fail "python3-pyatspi cannot be imported by $python (tools/install-deps.sh --tests installs it)"
}

# stop PID SECONDS: ends one process started here, by its id, and waits for it (KILL after SECONDS).
stop() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || return 0
  local deadline=$((SECONDS + $2))
  while kill -0 "$1" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
  kill -KILL "$1" 2>/dev/null || true
}

atspi_session_cleanup() {
  # The program first, so that it never outlives its buses or its display.
  stop "$app_pid" 5
  app_pid=
  stop "$a11y_launcher_pid" 5  # it ends the accessibility bus it started, whose registry then ends
  stop "$session_bus_pid" 5
  stop "$weston_pid" 5         # with its own helpers (the shell, the keyboard)
  x_session_cleanup
}

# start_session_bus: a private D-Bus session bus; exports DBUS_SESSION_BUS_ADDRESS.
start_session_bus() {
  step "starting a private D-Bus session bus"
  command -v dbus-daemon >/dev/null || fail "dbus-daemon is not installed (tools/install-deps.sh --tests installs it)"
  HOME="$work/home" dbus-daemon --session --nofork --nopidfile --print-address=3 \
    3>"$work/bus-address" >"$work/dbus.log" 2>&1 &
  session_bus_pid=$!
  poll 10 eval '[ -s "$work/bus-address" ] || ! kill -0 "$session_bus_pid" 2>/dev/null'
  [ -s "$work/bus-address" ] || fail "the session bus did not start: $(cat "$work/dbus.log")"
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
}

# Asks the session bus itself (activating nothing) whether NAME has an owner.
bus_name_owned() {
  local reply
  reply=$(timeout 10 dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null) && [[ $reply == *"boolean true"* ]]
}

# start_accessibility_bus: the AT-SPI bus launcher on the session bus, started here (rather than
# activated by the first client) so that its id is known; ready once it owns org.a11y.Bus. The
# registry is activated on the accessibility bus by the first client.
start_accessibility_bus() {
  step "starting the accessibility bus"
  local launcher
  for launcher in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher ""; do
    [ -x "$launcher" ] && break
  done
  [ -n "$launcher" ] || fail "at-spi-bus-launcher is not installed (tools/install-deps.sh --tests installs at-spi2-core)"
  HOME="$work/home" "$launcher" --launch-immediately >"$work/a11y.log" 2>&1 &
  a11y_launcher_pid=$!
  poll 15 eval 'bus_name_owned org.a11y.Bus || ! kill -0 "$a11y_launcher_pid" 2>/dev/null'
  bus_name_owned org.a11y.Bus || fail "the accessibility bus did not start: $(cat "$work/a11y.log")"
}

# start_weston: a headless Wayland compositor on a socket of the private runtime folder; exports
# WAYLAND_DISPLAY. Skips the test (77) only where the compositor, installed, cannot start here.
start_weston() {
  step "starting a headless weston"
  command -v weston >/dev/null || fail "weston is not installed (tools/install-deps.sh --tests installs it)"
  export WAYLAND_DISPLAY=wayland-pictanza
  HOME="$work/home" weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
    --log="$work/weston.log" >"$work/weston.out" 2>&1 &
  weston_pid=$!
  poll 20 eval '[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || ! kill -0 "$weston_pid" 2>/dev/null'
  if ! [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || ! kill -0 "$weston_pid" 2>/dev/null; then
    echo "SKIP: weston could not start here:"
    cat "$work/weston.log" "$work/weston.out" 2>/dev/null | tail -n 20 | sed 's/^/  /' || true
    weston_pid=
    exit "$skip_code"
  fi
}

# atspi [--timeout SECONDS] COMMAND ARG...: one command of atspi_tree.py (its own waits are bounded
# by SECONDS, 30 by default, and end when the program app_pid ends; the whole call by a minute more).
atspi() {
  local wait=30
  if [ "$1" = "--timeout" ]; then wait=$2; shift 2; fi
  timeout $((wait + 60)) "$python" -B "$here/atspi_tree.py" --texts "$atspi_texts" --timeout "$wait" \
    ${app_pid:+--pid "$app_pid"} "$@"
}

# Sourced helpers that start and stop the X server and the PulseAudio server that tests and
# headless runs use. Each start exports what clients need; each stop ends what it started.

# start_xvfb: a private Xvfb with one 1920x1080 screen; exports DISPLAY. -noreset: without it the
# server resets whenever its last client leaves, and a client connecting during the reset is
# refused (a test that opens its first window right after the previous test closed its last one).
# Its output goes to LUMETRA_XVFB_LOG, by default lumetra-xvfb.log in the log folder.
start_xvfb() {
  local fd_file
  fd_file="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp +extension MIT-SHM -noreset 3>"$fd_file" \
    >"${LUMETRA_XVFB_LOG:-${LUMETRA_LOG_DIR:-/tmp}/lumetra-xvfb.log}" 2>&1 &
  LUMETRA_XVFB_PID=$!
  local tries=0
  while [ ! -s "$fd_file" ] && [ $tries -lt 100 ]; do sleep 0.05; tries=$((tries + 1)); done
  if [ ! -s "$fd_file" ]; then
    echo "xserver: Xvfb did not start" >&2; rm -f "$fd_file"; return 1
  fi
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
}

stop_xvfb() {
  if [ -n "${LUMETRA_XVFB_PID:-}" ]; then
    kill "$LUMETRA_XVFB_PID" 2>/dev/null || true
    wait "$LUMETRA_XVFB_PID" 2>/dev/null || true
    unset LUMETRA_XVFB_PID
  fi
}

# run_on_own_xvfb <program> [args...]: runs the program on an Xvfb of its own (start_xvfb), logged
# to lumetra-xvfb-<program name>.log, and stops the server afterwards; returns the program's
# status. Every X test runs so: windows, pointer clicks, global hotkeys and screen reads of tests
# running side by side never meet.
run_on_own_xvfb() {
  local status=0
  LUMETRA_XVFB_LOG="${LUMETRA_LOG_DIR:-/tmp}/lumetra-xvfb-$(basename "$1").log" start_xvfb || return 1
  trap 'stop_xvfb; exit 143' TERM
  trap 'stop_xvfb; exit 130' INT
  "$@" || status=$?
  trap - TERM INT
  stop_xvfb
  return $status
}

# start_pulse: a private PulseAudio server with a null sink "rvtest" (its monitor is the
# "system sound" of tests); exports PULSE_SERVER.
start_pulse() {
  LUMETRA_PULSE_DIR="$(mktemp -d)"
  chmod 700 "$LUMETRA_PULSE_DIR"
  local socket="$LUMETRA_PULSE_DIR/native"
  XDG_RUNTIME_DIR="$LUMETRA_PULSE_DIR" HOME="$LUMETRA_PULSE_DIR" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --system=false \
      --log-target=stderr --use-pid-file=false \
      -L "module-native-protocol-unix socket=$socket auth-anonymous=1" \
      -L "module-null-sink sink_name=rvtest" \
      >"${LUMETRA_LOG_DIR:-/tmp}/lumetra-pulse.log" 2>&1 &
  LUMETRA_PULSE_PID=$!
  local tries=0
  while [ ! -S "$socket" ] && [ $tries -lt 100 ]; do sleep 0.05; tries=$((tries + 1)); done
  if [ ! -S "$socket" ]; then
    echo "xserver: PulseAudio did not start (see ${LUMETRA_LOG_DIR:-/tmp}/lumetra-pulse.log)" >&2
    return 1
  fi
  export PULSE_SERVER="unix:$socket"
  pactl set-default-sink rvtest >/dev/null 2>&1 || true
}

stop_pulse() {
  if [ -n "${LUMETRA_PULSE_PID:-}" ]; then
    kill "$LUMETRA_PULSE_PID" 2>/dev/null || true
    wait "$LUMETRA_PULSE_PID" 2>/dev/null || true
    unset LUMETRA_PULSE_PID
  fi
  if [ -n "${LUMETRA_PULSE_DIR:-}" ]; then rm -rf "$LUMETRA_PULSE_DIR"; unset LUMETRA_PULSE_DIR; fi
}

# start_xorg_two_screens: an Xorg server with the dummy driver and two screens side by side
# (DUMMY0 1280x800 at +0+0, primary; DUMMY1 1024x768 at +1280+0). Xvfb cannot lay screens
# out side by side, so tests of several screens use this one. Exports DISPLAY.
# LUMETRA_XORG_CONFIG picks another layout file beside it: xorg-dummy-2screens-lower.conf
# puts DUMMY1 at +1280+100, so the two screens have different tops.
start_xorg_two_screens() {
  local here fd_file log_dir
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  fd_file="$(mktemp)"
  log_dir="${LUMETRA_LOG_DIR:-/tmp}"
  Xorg -displayfd 3 -config "$here/Platform/Testing/resources/${LUMETRA_XORG_CONFIG:-xorg-dummy-2screens.conf}" \
    -noreset -nolisten tcp -logfile "$log_dir/lumetra-xorg.log" 3>"$fd_file" >/dev/null 2>&1 &
  LUMETRA_XORG_PID=$!
  local tries=0
  while [ ! -s "$fd_file" ] && [ $tries -lt 200 ]; do sleep 0.05; tries=$((tries + 1)); done
  if [ ! -s "$fd_file" ]; then
    echo "xserver: Xorg (dummy) did not start; see $log_dir/lumetra-xorg.log" >&2
    rm -f "$fd_file"; return 1
  fi
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
}

stop_xorg() {
  if [ -n "${LUMETRA_XORG_PID:-}" ]; then
    kill "$LUMETRA_XORG_PID" 2>/dev/null || true
    wait "$LUMETRA_XORG_PID" 2>/dev/null || true
    unset LUMETRA_XORG_PID
  fi
}

# check_two_screens_side_by_side: the self-check of the two-screen server: RandR reports two
# monitors whose rectangles do not overlap.
check_two_screens_side_by_side() {
  xrandr --listmonitors | awk '
    /^Monitors:/ { count = $2 }
    /^ [0-9]+:/ {
      split($3, g, /[x+]/); split(g[1], w, "/"); split(g[2], h, "/")
      n++; x[n] = g[3]; y[n] = g[4]; wd[n] = w[1]; ht[n] = h[1]
    }
    END {
      if (count != 2 || n != 2) { print "expected 2 monitors, found " count; exit 1 }
      if (x[1] < x[2] + wd[2] && x[2] < x[1] + wd[1] && y[1] < y[2] + ht[2] && y[2] < y[1] + ht[1]) {
        print "monitors overlap"; exit 1
      }
      print "two screens side by side: " wd[1] "x" ht[1] "+" x[1] "+" y[1] ", " wd[2] "x" ht[2] "+" x[2] "+" y[2]
    }'
}

# start_xcompmgr: a compositing manager (xcompmgr -n) on DISPLAY, so translucent windows blend.
# Tests start their own through Native::Testing::XServerFixture; this one is for manual runs.
start_xcompmgr() {
  xcompmgr -n >"${LUMETRA_LOG_DIR:-/tmp}/lumetra-xcompmgr.log" 2>&1 &
  LUMETRA_XCOMPMGR_PID=$!
  sleep 0.2
  if ! kill -0 "$LUMETRA_XCOMPMGR_PID" 2>/dev/null; then
    echo "xserver: xcompmgr did not start (another compositing manager?)" >&2
    unset LUMETRA_XCOMPMGR_PID; return 1
  fi
}

stop_xcompmgr() {
  if [ -n "${LUMETRA_XCOMPMGR_PID:-}" ]; then
    kill "$LUMETRA_XCOMPMGR_PID" 2>/dev/null || true
    wait "$LUMETRA_XCOMPMGR_PID" 2>/dev/null || true
    unset LUMETRA_XCOMPMGR_PID
  fi
}

# run_on_two_screens <program> [args...]: runs the program on a fresh two-screen Xorg dummy
# server (start_xorg_two_screens) and stops the server afterwards; returns the program's status.
run_on_two_screens() {
  start_xorg_two_screens || return 1
  local status=0
  "$@" || status=$?
  stop_xorg
  return $status
}

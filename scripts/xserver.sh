# Sourced helpers that start and stop the X server and the PulseAudio server that tests and
# headless runs use. Each start exports what clients need; each stop ends what it started.
#
# Every server gets a folder of its own under LUMETRA_SERVERS_DIR (set by scripts/test.sh and
# scripts/sanitize.sh for their run; otherwise TMPDIR or /tmp), holding its process id. A test
# killed with SIGKILL cannot stop what it started: sweep_servers ends what such a test left and
# removes the folders.

# _lumetra_process_mark <pid>: the process's start time (field 22 of /proc/<pid>/stat), which
# tells it apart from a later process given the same id; empty when no such process runs.
_lumetra_process_mark() {
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 0
  # shellcheck disable=SC2086
  set -- ${stat##*) }
  echo "${20:-}"
}

# _lumetra_server_folder <kind>: a new private folder for one server; prints its path.
_lumetra_server_folder() {
  local parent="${LUMETRA_SERVERS_DIR:-${TMPDIR:-/tmp}}"
  mkdir -p "$parent"
  mktemp -d "$parent/$1.XXXXXX"
}

# _lumetra_note_process <folder> <pid>: notes the server's process in its folder for sweep_servers.
_lumetra_note_process() {
  echo "$2 $(_lumetra_process_mark "$2")" >"$1/pid"
}

# _lumetra_end_noted_process <file>: ends the process noted in the file (TERM, then KILL after a
# second) if it is still the same process.
_lumetra_end_noted_process() {
  local pid mark tries=0
  read -r pid mark <"$1" 2>/dev/null || return 0
  [ -n "${pid:-}" ] && [ -n "${mark:-}" ] || return 0
  [ "$(_lumetra_process_mark "$pid")" = "$mark" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  while [ "$(_lumetra_process_mark "$pid")" = "$mark" ] && [ $tries -lt 20 ]; do sleep 0.05; tries=$((tries + 1)); done
  [ "$(_lumetra_process_mark "$pid")" = "$mark" ] && kill -KILL "$pid" 2>/dev/null
  return 0
}

# sweep_servers <folder>: ends every server still running from a server folder under the given
# folder (what a test killed with SIGKILL left behind) and removes those folders. Only for a
# folder no running test uses any more.
sweep_servers() {
  local parent="$1" folder
  [ -d "$parent" ] || return 0
  for folder in "$parent"/*/; do
    [ -d "$folder" ] || continue
    [ -f "$folder/pid" ] && _lumetra_end_noted_process "$folder/pid"
    rm -rf "$folder"
  done
}

# start_servers_folder: a fresh LUMETRA_SERVERS_DIR for the servers of this run (exported), owned
# by this shell; first sweeps the folders of earlier runs whose owner has ended without removing
# them. stop_servers_folder sweeps it and removes it.
start_servers_folder() {
  local parent="${TMPDIR:-/tmp}" old
  for old in "$parent"/lumetra-servers.*/; do
    [ -d "$old" ] || continue
    if [ -f "$old/owner" ]; then
      local pid mark
      read -r pid mark <"$old/owner" 2>/dev/null || true
      [ -n "${pid:-}" ] && [ -n "${mark:-}" ] && [ "$(_lumetra_process_mark "$pid")" = "$mark" ] && continue
    fi
    sweep_servers "$old"
    rm -rf "$old"
  done
  LUMETRA_SERVERS_DIR="$(mktemp -d "$parent/lumetra-servers.XXXXXX")"
  export LUMETRA_SERVERS_DIR
  _lumetra_note_process "$LUMETRA_SERVERS_DIR" $$
  mv "$LUMETRA_SERVERS_DIR/pid" "$LUMETRA_SERVERS_DIR/owner"
}

stop_servers_folder() {
  if [ -n "${LUMETRA_SERVERS_DIR:-}" ]; then
    sweep_servers "$LUMETRA_SERVERS_DIR"
    rm -rf "$LUMETRA_SERVERS_DIR"
    unset LUMETRA_SERVERS_DIR
  fi
}

# _lumetra_program_name <command...>: the name the logs of a program's own servers carry: the
# first word of the command that is not a run_on_* helper, a shell, a shell script or an option.
_lumetra_program_name() {
  local word
  for word in "$@"; do
    case "$word" in
      run_on_*|bash|sh|*.sh|-*) continue ;;
    esac
    basename -- "$word"
    return
  done
  echo program
}

# The servers of run_on_own_* helpers, also stopped when the run is ended by TERM or INT; the
# helpers nest (run_on_own_pulse run_on_own_xvfb <program>), so only the outermost sets and
# clears the traps.
_lumetra_own_depth=0
_lumetra_stop_own_servers() {
  stop_pulse
  stop_xvfb
  stop_xorg
}
_lumetra_own_enter() {
  if [ "$_lumetra_own_depth" -eq 0 ]; then
    trap '_lumetra_stop_own_servers; exit 143' TERM
    trap '_lumetra_stop_own_servers; exit 130' INT
  fi
  _lumetra_own_depth=$((_lumetra_own_depth + 1))
}
_lumetra_own_leave() {
  _lumetra_own_depth=$((_lumetra_own_depth - 1))
  if [ "$_lumetra_own_depth" -eq 0 ]; then trap - TERM INT; fi
}

# _lumetra_run_on <start> <stop> <command> [args...]: the run_on_own_* helpers: starts a server,
# runs the command, stops the server; returns the command's status (1 when the server did not
# start).
_lumetra_run_on() {
  local start="$1" stop="$2" status=0
  shift 2
  "$start" || return 1
  _lumetra_own_enter
  "$@" || status=$?
  _lumetra_own_leave
  "$stop"
  return $status
}

# start_xvfb: a private Xvfb with one 1920x1080 screen (LUMETRA_XVFB_SCREEN, e.g. 1366x768x24, for
# another); exports DISPLAY. -noreset: without it the
# server resets whenever its last client leaves, and a client connecting during the reset is
# refused (a test that opens its first window right after the previous test closed its last one).
# Its output goes to LUMETRA_XVFB_LOG, by default lumetra-xvfb.log in the log folder.
start_xvfb() {
  local folder fd_file
  folder="$(_lumetra_server_folder xvfb)" || return 1
  fd_file="$folder/display"
  Xvfb -displayfd 3 -screen 0 "${LUMETRA_XVFB_SCREEN:-1920x1080x24}" -nolisten tcp +extension MIT-SHM -noreset 3>"$fd_file" \
    >"${LUMETRA_XVFB_LOG:-${LUMETRA_LOG_DIR:-/tmp}/lumetra-xvfb.log}" 2>&1 &
  LUMETRA_XVFB_PID=$!
  LUMETRA_XVFB_DIR="$folder"
  _lumetra_note_process "$folder" "$LUMETRA_XVFB_PID"
  local tries=0
  while [ ! -s "$fd_file" ] && [ $tries -lt 200 ] && kill -0 "$LUMETRA_XVFB_PID" 2>/dev/null; do
    sleep 0.05; tries=$((tries + 1))
  done
  if [ ! -s "$fd_file" ]; then
    echo "xserver: Xvfb did not start" >&2; stop_xvfb; return 1
  fi
  export DISPLAY=":$(head -n1 "$fd_file")"
}

stop_xvfb() {
  if [ -n "${LUMETRA_XVFB_PID:-}" ]; then
    kill "$LUMETRA_XVFB_PID" 2>/dev/null || true
    wait "$LUMETRA_XVFB_PID" 2>/dev/null || true
    unset LUMETRA_XVFB_PID
  fi
  if [ -n "${LUMETRA_XVFB_DIR:-}" ]; then rm -rf "$LUMETRA_XVFB_DIR"; unset LUMETRA_XVFB_DIR; fi
}

# run_on_own_xvfb <program> [args...]: runs the program on an Xvfb of its own (start_xvfb), logged
# to lumetra-xvfb-<program name>.log, and stops the server afterwards; returns the program's
# status. Every X test runs so: windows, pointer clicks, global hotkeys and screen reads of tests
# running side by side never meet.
run_on_own_xvfb() {
  LUMETRA_XVFB_LOG="${LUMETRA_LOG_DIR:-/tmp}/lumetra-xvfb-$(_lumetra_program_name "$@").log" \
    _lumetra_run_on start_xvfb stop_xvfb "$@"
}

# start_pulse: a private PulseAudio server with a null sink "rvtest", its default sink (the
# monitor is the "system sound" of tests); exports PULSE_SERVER. Its output goes to
# LUMETRA_PULSE_LOG, by default lumetra-pulse.log in the log folder. The server is told of no
# session bus (it would start one through the X server of DISPLAY) and no X server.
start_pulse() {
  local folder log
  folder="$(_lumetra_server_folder pulse)" || return 1
  chmod 700 "$folder"
  log="${LUMETRA_PULSE_LOG:-${LUMETRA_LOG_DIR:-/tmp}/lumetra-pulse.log}"
  local socket="$folder/native"
  # The sink is loaded before the socket appears, so a client that finds the socket finds the sink.
  env -u DISPLAY XDG_RUNTIME_DIR="$folder" HOME="$folder" DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/no-bus" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --system=false \
      --log-target=stderr --use-pid-file=false \
      -L "module-null-sink sink_name=rvtest" \
      -L "module-native-protocol-unix socket=$socket auth-anonymous=1" \
      >"$log" 2>&1 &
  LUMETRA_PULSE_PID=$!
  LUMETRA_PULSE_DIR="$folder"
  _lumetra_note_process "$folder" "$LUMETRA_PULSE_PID"
  local tries=0
  while [ ! -S "$socket" ] && [ $tries -lt 200 ] && kill -0 "$LUMETRA_PULSE_PID" 2>/dev/null; do
    sleep 0.05; tries=$((tries + 1))
  done
  if [ ! -S "$socket" ] || ! PULSE_SERVER="unix:$socket" pactl set-default-sink rvtest >/dev/null 2>&1; then
    echo "xserver: PulseAudio did not start (see $log)" >&2
    stop_pulse
    return 1
  fi
  export PULSE_SERVER="unix:$socket"
}

stop_pulse() {
  if [ -n "${LUMETRA_PULSE_PID:-}" ]; then
    kill "$LUMETRA_PULSE_PID" 2>/dev/null || true
    wait "$LUMETRA_PULSE_PID" 2>/dev/null || true
    unset LUMETRA_PULSE_PID
  fi
  if [ -n "${LUMETRA_PULSE_DIR:-}" ]; then rm -rf "$LUMETRA_PULSE_DIR"; unset LUMETRA_PULSE_DIR; fi
}

# run_on_own_pulse <command> [args...]: runs the command with a PulseAudio server of its own
# (start_pulse), logged to lumetra-pulse-<program name>.log, and stops the server afterwards;
# returns the command's status. Every sound test runs so, which lets sound tests run side by
# side: what one plays, records, loads or suspends never reaches another. Nests with the
# other run_on_own_* helpers: run_on_own_pulse run_on_own_xvfb <program>.
run_on_own_pulse() {
  LUMETRA_PULSE_LOG="${LUMETRA_LOG_DIR:-/tmp}/lumetra-pulse-$(_lumetra_program_name "$@").log" \
    _lumetra_run_on start_pulse stop_pulse "$@"
}

# start_openbox [<rc.xml>]: openbox on DISPLAY, with the given configuration (otherwise the
# system's, not the configuration in the user's home), once it manages the screen: it has put its
# check window on the root window (_NET_SUPPORTING_WM_CHECK). A program started before that would
# have its first windows adopted by openbox later, with the focus taken from them meanwhile.
# Returns 1 when openbox does not come up within 20 s.
start_openbox() {
  local home tries=0
  home="$(mktemp -d)"
  if [ -n "${1:-}" ]; then
    XDG_CONFIG_HOME="$home" openbox --sm-disable --config-file "$1" >/dev/null 2>&1 &
  else
    XDG_CONFIG_HOME="$home" openbox --sm-disable >/dev/null 2>&1 &
  fi
  LUMETRA_OPENBOX_PID=$!
  LUMETRA_OPENBOX_HOME="$home"
  while ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if [ $tries -ge 400 ] || ! kill -0 "$LUMETRA_OPENBOX_PID" 2>/dev/null; then
      echo "xserver: openbox did not come up on $DISPLAY" >&2
      stop_openbox
      return 1
    fi
    sleep 0.05; tries=$((tries + 1))
  done
}

stop_openbox() {
  if [ -n "${LUMETRA_OPENBOX_PID:-}" ]; then
    kill "$LUMETRA_OPENBOX_PID" 2>/dev/null || true
    wait "$LUMETRA_OPENBOX_PID" 2>/dev/null || true
    unset LUMETRA_OPENBOX_PID
  fi
  if [ -n "${LUMETRA_OPENBOX_HOME:-}" ]; then rm -rf "$LUMETRA_OPENBOX_HOME"; unset LUMETRA_OPENBOX_HOME; fi
}

# start_xorg_two_screens: an Xorg server with the dummy driver and two screens side by side
# (DUMMY0 1280x800 at +0+0, primary; DUMMY1 1024x768 at +1280+0). Xvfb cannot lay screens
# out side by side, so tests of several screens use this one. Exports DISPLAY.
# LUMETRA_XORG_CONFIG picks another layout file beside it: xorg-dummy-2screens-lower.conf
# puts DUMMY1 at +1280+100, so the two screens have different tops.
start_xorg_two_screens() {
  local here folder fd_file log
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  folder="$(_lumetra_server_folder xorg)" || return 1
  fd_file="$folder/display"
  log="${LUMETRA_XORG_LOG:-${LUMETRA_LOG_DIR:-/tmp}/lumetra-xorg.log}"
  Xorg -displayfd 3 -config "$here/Platform/Testing/resources/${LUMETRA_XORG_CONFIG:-xorg-dummy-2screens.conf}" \
    -noreset -nolisten tcp -logfile "$log" 3>"$fd_file" >/dev/null 2>&1 &
  LUMETRA_XORG_PID=$!
  LUMETRA_XORG_DIR="$folder"
  _lumetra_note_process "$folder" "$LUMETRA_XORG_PID"
  local tries=0
  while [ ! -s "$fd_file" ] && [ $tries -lt 200 ] && kill -0 "$LUMETRA_XORG_PID" 2>/dev/null; do
    sleep 0.05; tries=$((tries + 1))
  done
  if [ ! -s "$fd_file" ]; then
    echo "xserver: Xorg (dummy) did not start; see $log" >&2
    stop_xorg; return 1
  fi
  export DISPLAY=":$(head -n1 "$fd_file")"
}

stop_xorg() {
  if [ -n "${LUMETRA_XORG_PID:-}" ]; then
    kill "$LUMETRA_XORG_PID" 2>/dev/null || true
    wait "$LUMETRA_XORG_PID" 2>/dev/null || true
    unset LUMETRA_XORG_PID
  fi
  if [ -n "${LUMETRA_XORG_DIR:-}" ]; then rm -rf "$LUMETRA_XORG_DIR"; unset LUMETRA_XORG_DIR; fi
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
# server (start_xorg_two_screens), logged to lumetra-xorg-<program name>.log, and stops the
# server afterwards; returns the program's status.
run_on_two_screens() {
  LUMETRA_XORG_LOG="${LUMETRA_LOG_DIR:-/tmp}/lumetra-xorg-$(_lumetra_program_name "$@").log" \
    _lumetra_run_on start_xorg_two_screens stop_xorg "$@"
}

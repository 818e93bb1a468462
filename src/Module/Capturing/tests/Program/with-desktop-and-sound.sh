#!/usr/bin/env bash
# Runs a test program on a private Xvfb with openbox as its window manager and a private
# PulseAudio server, so that its windows, global hotkeys and sound never meet other tests'.
# Usage: with-desktop-and-sound.sh <program> [arguments...]
set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../../.." && pwd)"
# shellcheck source=../../../../../scripts/xserver.sh
source "$root/scripts/xserver.sh"
start_xvfb || exit 1
if ! start_pulse; then
  stop_xvfb
  exit 1
fi
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
stop_pulse
stop_xvfb
exit "$status"

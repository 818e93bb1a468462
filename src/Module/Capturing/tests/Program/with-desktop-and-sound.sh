#!/usr/bin/env bash
# Runs a test program on a private Xvfb with openbox as its window manager and a private
# PulseAudio server, so that its windows, global hotkeys and sound never meet other tests'.
# The program starts once openbox manages the screen.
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
if ! start_openbox; then
  stop_pulse
  stop_xvfb
  exit 1
fi
"$@"
status=$?
stop_openbox
stop_pulse
stop_xvfb
exit "$status"

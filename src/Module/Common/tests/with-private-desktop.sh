#!/usr/bin/env bash
# Runs a test program on a private Xvfb with openbox as its window manager, so that its windows,
# key presses and window-manager checks never meet those of other tests running at the same time.
# The program starts once openbox manages the screen.
# Usage: with-private-desktop.sh <program> [arguments...]
set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)"
# shellcheck source=../../../../scripts/xserver.sh
source "$root/scripts/xserver.sh"
start_xvfb || exit 1
config="$(mktemp -d)"
cat >"$config/rc.xml" <<'XML'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
<focus><focusNew>yes</focusNew></focus>
<placement><policy>Smart</policy></placement>
</openbox_config>
XML
if ! start_openbox "$config/rc.xml"; then
  stop_xvfb
  rm -rf "$config"
  exit 1
fi
"$@"
status=$?
stop_openbox
stop_xvfb
rm -rf "$config"
exit "$status"

#!/usr/bin/env bash
# Installs what is missing, builds Lumetra and starts it. Without a display it starts a
# private Xvfb first (and stops it when Lumetra ends). Arguments go to Lumetra.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMETRA_BUILD_DIR:-$root/build}"

bash "$root/scripts/build.sh"

program="$build/bin/Lumetra"
if [ ! -x "$program" ]; then
  echo "run.sh: the libraries are built, but the Lumetra program does not exist yet in this version."
  exit 1
fi

# shellcheck source=xserver.sh
source "$root/scripts/xserver.sh"
if [ -z "${DISPLAY:-}" ]; then
  trap 'stop_xvfb' EXIT
  start_xvfb
  echo "run.sh: no display; Lumetra runs on the private X server $DISPLAY"
fi
export QT_ENABLE_HIGHDPI_SCALING=0
exec_status=0
"$program" "$@" || exec_status=$?
exit $exec_status

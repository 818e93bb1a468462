#!/usr/bin/env bash
# Installs what is missing, builds Lumetra and starts it. Without a display it starts a
# private Xvfb first (and stops it when Lumetra ends). Arguments go to Lumetra.
# Only the program and what it loads at run time are built (its libraries, modules, plug-ins,
# translations and resources), never the tests or benchmarks: scripts/test.sh builds those.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMETRA_BUILD_DIR:-$root/build}"

bash "$root/scripts/build.sh" Lumetra

program="$build/bin/Lumetra"
if [ ! -x "$program" ]; then
  echo "run.sh: the build did not produce $program."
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

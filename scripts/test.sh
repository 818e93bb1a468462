#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under a private Xvfb
# display and a private PulseAudio server, which it stops at the end.
# Extra arguments go to ctest (for example: scripts/test.sh -R KvCoreInt).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMETRA_BUILD_DIR:-$root/build}"

start=$(date +%s)
bash "$root/scripts/build.sh"

# shellcheck source=xserver.sh
source "$root/scripts/xserver.sh"
export LUMETRA_LOG_DIR="$build/test-logs"
mkdir -p "$LUMETRA_LOG_DIR"
trap 'stop_pulse; stop_xvfb' EXIT
start_xvfb
start_pulse

cd "$build"
status=0
ctest --output-on-failure --parallel "${LUMETRA_TEST_JOBS:-$(nproc)}" --timeout 600 "$@" || status=$?
echo "test.sh: wall time $(( $(date +%s) - start )) s"
exit $status

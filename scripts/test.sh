#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Tests of a display or of sound
# start X and PulseAudio servers of their own (scripts/xserver.sh), so they run side by side; a
# private Xvfb display and a private PulseAudio server started here serve what the others open
# in passing, and are stopped at the end.
# Extra arguments go to ctest (for example: scripts/test.sh -R KvCoreInt).
#
# Skipped tests are listed at the end, and any skip fails the run: everything a test may need
# (the X servers, PulseAudio, openbox, ffmpeg, the right to mount) is provided here, so a skip
# means it went missing. Only hardware this machine may lack is let through (skips.sh).
# LUMETRA_ALLOW_SKIPS=1 lets every skip through, for a quick run of a subset (as a user who may
# not mount, for instance).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMETRA_BUILD_DIR:-$root/build}"

# shellcheck source=skips.sh
source "$root/scripts/skips.sh"

start=$(date +%s)
# LUMETRA_BUILD_TARGETS="<target> ...": builds only these (a subset run), not everything.
# shellcheck disable=SC2086
bash "$root/scripts/build.sh" ${LUMETRA_BUILD_TARGETS:-}

# shellcheck source=xserver.sh
source "$root/scripts/xserver.sh"
export LUMETRA_LOG_DIR="$build/test-logs"
mkdir -p "$LUMETRA_LOG_DIR"
start_skip_log "$LUMETRA_LOG_DIR/skipped"
if [ "$(id -u)" -ne 0 ]; then
  echo "test.sh: not run as root: the disk-full tests cannot mount their small file systems and will skip"
fi
# The servers the tests start for themselves live in a folder of this run; what a test killed
# with SIGKILL left there is ended at the end, and folders of earlier runs that ended without
# removing theirs go at the start.
trap 'stop_pulse; stop_xvfb; stop_servers_folder' EXIT
start_servers_folder
start_xvfb
start_pulse

cd "$build"
# A cold build leaves gigabytes of objects still to be written back; flushed here, their write-back
# does not stall the tests that write recordings against the clock.
sync
status=0
ctest --output-on-failure --parallel "${LUMETRA_TEST_JOBS:-$(nproc)}" --timeout 600 "$@" || status=$?
report_skips test.sh "$LUMETRA_SKIPPED_TESTS_DIR" || status=1
echo "test.sh: wall time $(( $(date +%s) - start )) s"
exit $status

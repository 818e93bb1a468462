#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under a private Xvfb
# display and a private PulseAudio server, which it stops at the end.
# Extra arguments go to ctest (for example: scripts/test.sh -R KvCoreInt).
#
# Skipped tests are listed at the end, and any skip fails the run: everything a test may need
# (the X servers, PulseAudio, openbox, ffmpeg, the right to mount) is provided here, so a skip
# means it went missing. Only hardware this machine may lack is let through (allowed_skips).
# LUMETRA_ALLOW_SKIPS=1 lets every skip through, for a quick run of a subset (as a user who may
# not mount, for instance).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMETRA_BUILD_DIR:-$root/build}"

# Reasons a test may skip for, exactly as the tests give them.
allowed_skips=(
  "no /dev/video* node on this machine" # the synthetic test camera covers the camera paths
)

# report_skips <folder>: lists the skipped tests the test programs wrote into the folder; fails
# when one was skipped for a reason that is not allowed.
report_skips() {
  local folder="$1" line program test reason ok allowed refused=0
  local -a lines=()
  mapfile -t lines < <(cat "$folder"/*.skipped 2>/dev/null | sort -u)
  [ "${#lines[@]}" -eq 0 ] && return 0
  echo "test.sh: ${#lines[@]} skipped test(s):"
  for line in "${lines[@]}"; do
    IFS=$'\t' read -r program test reason <<<"$line"
    allowed=0
    for ok in "${allowed_skips[@]}"; do [ "$reason" = "$ok" ] && allowed=1; done
    if [ $allowed -eq 1 ]; then
      echo "  allowed  $program $test: $reason"
    else
      echo "  SKIPPED  $program $test: $reason"
      refused=$((refused + 1))
    fi
  done
  if [ $refused -gt 0 ]; then
    if [ "${LUMETRA_ALLOW_SKIPS:-0}" = 1 ]; then
      echo "test.sh: $refused test(s) skipped for a reason this script should have ruled out (let through: LUMETRA_ALLOW_SKIPS=1)"
    else
      echo "test.sh: FAILED: $refused test(s) skipped for a reason this script should have ruled out; set LUMETRA_ALLOW_SKIPS=1 to let skips through"
      return 1
    fi
  fi
}

start=$(date +%s)
# LUMETRA_BUILD_TARGETS="<target> ...": builds only these (a subset run), not everything.
# shellcheck disable=SC2086
bash "$root/scripts/build.sh" ${LUMETRA_BUILD_TARGETS:-}

# shellcheck source=xserver.sh
source "$root/scripts/xserver.sh"
export LUMETRA_LOG_DIR="$build/test-logs"
mkdir -p "$LUMETRA_LOG_DIR"
export LUMETRA_SKIPPED_TESTS_DIR="$LUMETRA_LOG_DIR/skipped"
rm -rf "$LUMETRA_SKIPPED_TESTS_DIR"
mkdir -p "$LUMETRA_SKIPPED_TESTS_DIR"
if [ "$(id -u)" -ne 0 ]; then
  echo "test.sh: not run as root: the disk-full tests cannot mount their small file systems and will skip"
fi
trap 'stop_pulse; stop_xvfb' EXIT
start_xvfb
start_pulse

cd "$build"
status=0
ctest --output-on-failure --parallel "${LUMETRA_TEST_JOBS:-$(nproc)}" --timeout 600 "$@" || status=$?
report_skips "$LUMETRA_SKIPPED_TESTS_DIR" || status=1
echo "test.sh: wall time $(( $(date +%s) - start )) s"
exit $status

#!/usr/bin/env bash
# Sourced by scripts/test.sh and scripts/sanitize.sh: the skipped tests of a run, listed at its end.
# Any skip fails the run: everything a test may need (the X servers, PulseAudio, openbox, ffmpeg,
# the right to mount) is provided by those scripts, so a skip means it went missing. Only hardware
# this machine may lack is let through (allowed_skips). LUMETRA_ALLOW_SKIPS=1 lets every skip
# through, for a quick run of a subset.

# Reasons a test may skip for, exactly as the tests give them.
allowed_skips=(
  "no /dev/video* node on this machine" # the synthetic test camera covers the camera paths
)

# report_skips <script name> <folder>: lists the skipped tests the test programs wrote into the
# folder; fails when one was skipped for a reason that is not allowed.
report_skips() {
  local script="$1" folder="$2" line program test reason ok allowed refused=0
  local -a lines=()
  mapfile -t lines < <(cat "$folder"/*.skipped 2>/dev/null | sort -u)
  [ "${#lines[@]}" -eq 0 ] && return 0
  echo "$script: ${#lines[@]} skipped test(s):"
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
      echo "$script: $refused test(s) skipped for a reason this script should have ruled out (let through: LUMETRA_ALLOW_SKIPS=1)"
    else
      echo "$script: FAILED: $refused test(s) skipped for a reason this script should have ruled out; set LUMETRA_ALLOW_SKIPS=1 to let skips through"
      return 1
    fi
  fi
}

# start_skip_log <folder>: an empty folder where the test programs of this run note their skips.
start_skip_log() {
  export LUMETRA_SKIPPED_TESTS_DIR="$1"
  rm -rf "$LUMETRA_SKIPPED_TESTS_DIR"
  mkdir -p "$LUMETRA_SKIPPED_TESTS_DIR"
}

#!/usr/bin/env bash
# Self-check of the test harness: the two-screen X server starts and shows two screens side by
# side. Every test of several screens relies on it.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/xserver.sh"
trap stop_xorg EXIT
start_xorg_two_screens
check_two_screens_side_by_side

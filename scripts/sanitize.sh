#!/usr/bin/env bash
# The sanitizer pass: builds the folders of LUMETRA_SANITIZE_FOLDERS (cmake/LumetraSanitize.cmake:
# the recording module, the launcher, the area selector, the common module, the photo core, the
# editing module, the Qt helpers' boxes, the photo kit with its shape and text
# plug-ins, the screen-painting service, the screenshot module and the player engine with the
# test of its close) with their tests under
# AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of its own, then runs those
# tests under a private Xvfb and PulseAudio. The first finding stops the program and fails
# its test; a skipped test fails the run as in scripts/test.sh (scripts/skips.sh). Extra arguments
# go to ctest (for example: scripts/sanitize.sh -R RvModuleLauncher). A first argument --build
# only builds, --test only runs the tests of what was built (CI times the two steps apart).
# Build folder: $LUMETRA_SANITIZE_BUILD_DIR or ./build-asan.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMETRA_SANITIZE_BUILD_DIR:-$root/build-asan}"
steps=both
case "${1:-}" in
  --build) steps=build; shift ;;
  --test) steps=test; shift ;;
esac

bash "$root/scripts/setup.sh"
# shellcheck source=skips.sh
source "$root/scripts/skips.sh"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-10G}"

start=$(date +%s)
if [ "$steps" != test ] && [ ! -f "$build/build.ninja" ]; then
  # The ordinary build's settings (scripts/build.sh), so that ccache serves what is not instrumented;
  # LUMETRA_CMAKE_ARGS passes more (the same ones as the ordinary build folder was made with).
  # shellcheck disable=SC2086
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${LUMETRA_BUILD_TYPE:-RelWithDebInfo}" \
    -DLUMETRA_PCH="${LUMETRA_PCH:-ON}" -DLUMETRA_UNITY="${LUMETRA_UNITY:-ON}" -DLUMETRA_SANITIZE=ON \
    ${LUMETRA_CMAKE_ARGS:-}
fi
# The folders instrumented (LUMETRA_SANITIZE_FOLDERS of cmake/LumetraSanitize.cmake, as this build
# folder was configured with them): their targets are built and their tests run.
mapfile -t folders < <(sed -n 's/^LUMETRA_SANITIZE_FOLDERS:STRING=//p' "$build/CMakeCache.txt" | tr ';' '\n' | grep .)
if [ "${#folders[@]}" -eq 0 ]; then
  echo "sanitize.sh: $build is not a sanitizer build folder (no LUMETRA_SANITIZE_FOLDERS)" >&2
  exit 1
fi
# The throughput checks measure speed, which the instrumentation takes away; so
# does the scheduled-task program run, which counts the pictures the running program supplies (the
# timer page itself is checked in process by RvModuleCommonTimerOptionsTests), and the program's
# sound-against-picture run, which times ten pauses against the wall clock. The program killed
# ten times checks what the muxer left on disk, and a killed program reports nothing. Each of the
# last two runs alone for most of a minute; the paths they take under the instrumentation (the
# program recording by hotkey, pausing, stopping on SIGTERM) are RvModuleCapturingProgramTests'.
skip='^(RvCapturePerformanceTests|RvModuleCommonTimerOptionsProgramTests|RvModuleCapturingSyncProgramTests|RvModuleCapturingKilledProgramTests)$'
# Each folder below those (every one is a project folder of its own, added from the top) with what
# its targets link.
cd "$build"
mapfile -t dirs < <(find "${folders[@]}" -name cmake_install.cmake -printf '%h\n' | sort)
if [ "$steps" != test ]; then
  # What each folder builds by default, less the test programs of the tests left out above: the
  # instrumented build of a program that never runs here costs minutes and checks nothing.
  mapfile -t targets < <(for dir in "${dirs[@]}"; do
                           ninja -t query "$dir/all" | awk '/^  input:/ { inputs = 1; next } /^  [a-z]+:/ { inputs = 0 }
                                                            inputs { print $1 }'
                         done | grep -vE "^bin/${skip:1}")
  cmake --build . --parallel "${LUMETRA_JOBS:-$(nproc)}" --target "${targets[@]}"
  echo "sanitize.sh: build $(( $(date +%s) - start )) s"
  [ "$steps" = build ] && exit 0
fi
built=$(date +%s)

# shellcheck source=xserver.sh
source "$root/scripts/xserver.sh"
export LUMETRA_LOG_DIR="$build/test-logs"
mkdir -p "$LUMETRA_LOG_DIR"
start_skip_log "$LUMETRA_LOG_DIR/skipped"
# The servers the tests start for themselves live in a folder of this run; what a test killed
# with SIGKILL left there is ended at the end, and folders of earlier runs that ended without
# removing theirs go at the start.
trap 'stop_pulse; stop_xvfb; stop_servers_folder' EXIT
start_servers_folder
start_xvfb
start_pulse

# Leaks of the libraries' own one-time allocations are named in lsan.supp; nothing of ours is.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizer/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Every test registered in those folders, in one ctest run.
names=()
for dir in "${dirs[@]}"; do
  mapfile -t -O "${#names[@]}" names < <(ctest --test-dir "$dir" -N | sed -n 's/^ *Test *#[0-9]*: //p')
done
regex="^($(IFS='|'; echo "${names[*]}"))\$"
# Two area-recording cases time windows of the running program against the wall clock: a click on
# the stop button inside the first 1.3 s of a recording, and the engine's 300 ms start delay timed
# from the test's own slot, which runs after the program has shown its panel. Instrumented, the
# panel alone takes longer than those windows; the other area-recording cases run.
# The modal-input row that quits the program through its quit question is the one program run that
# checks a clean exit code: instrumented, the exit reports 128 bytes left by a shared object already
# unloaded by then ("<unknown module>"). Traced with fast_unwind_on_malloc=0: Mesa's software GL
# driver allocates them once, inside its own pthread_once, when the program first asks for an
# OpenGL configuration (ProbeOpenglRenderer -> QOffscreenSurface::create -> Qt's GLX integration
# -> glXChooseFBConfig -> libGLX_mesa -> the driver); libGLX_mesa unloads the driver when the
# X connection closes, before the leak check. With the fast unwinder used here the report holds
# only the allocation and that unloaded frame, so no suppression can name it, and the slow one
# costs the whole pass. The row runs in the ordinary pass only; every other row runs here.
export GTEST_FILTER="${GTEST_FILTER:--AreaRecording.ADraggedAreaIsRecordedAloneWithThePanelBesideIt:AreaRecording.OverAFullScreenRecordingThePanelPausesAndStopsAndStaysOutOfTheFrames:EveryBoxAndAnswer/ModalInputProgram.*/QuitQuestionConfirmed}"
status=0
ctest --output-on-failure --parallel "${LUMETRA_TEST_JOBS:-$(nproc)}" --timeout 900 -R "$regex" -E "$skip" "$@" || status=$?
report_skips sanitize.sh "$LUMETRA_SKIPPED_TESTS_DIR" || status=1
echo "sanitize.sh: tests $(( $(date +%s) - built )) s"
exit $status

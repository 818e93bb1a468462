#!/usr/bin/env bash
# Where a build's CPU time goes, per object and link, summed by kind.
#
# As the compiler and linker launcher it runs the command and appends one line per run to
# $LUMETRA_BUILD_COST_LOG: "<user+sys CPU seconds> <output file>". Wall times on a shared machine
# say little; CPU seconds do not depend on what else runs.
#   cmake -B build -DCMAKE_C_COMPILER_LAUNCHER=$PWD/scripts/build-cost.sh \
#         -DCMAKE_CXX_COMPILER_LAUNCHER=$PWD/scripts/build-cost.sh \
#         -DCMAKE_CXX_LINKER_LAUNCHER=$PWD/scripts/build-cost.sh
#   LUMETRA_BUILD_COST_LOG=/tmp/cost.log ninja -C build
# Code generators (moc, uic, rcc) run inside CMake's own steps; the report estimates their CPU time
# from the build folder's .ninja_log when it is given one.
# Usage: scripts/build-cost.sh report <cost log> [<.ninja_log>]   job-minutes by kind
#
# Without a cost log, the build folder's .ninja_log alone gives job-minutes from the wall time of
# each step (what each step held one of the build's job slots for): by kind, the total, what that
# makes on a 2-core machine, and the slowest steps. On a busy machine the figures run high.
# Usage: scripts/build-cost.sh ninja-log <.ninja_log> [<slowest steps shown, default 20>]
set -euo pipefail

# The kind of a build output, shared by both reports.
kind_awk='
  function kind(output) {
    if (output ~ /\.gch$|cmake_pch/) return "precompiled headers"
    if (output ~ /_autogen\/timestamp$|_autogen\/mocs_compilation\.cpp$|\/qrc_[^\/]*\.cpp$/) return "moc/uic/rcc steps"
    if (output ~ /mocs_compilation|qrc_|\/moc_/) return "moc/rcc objects"
    if (output ~ /\/Unity\/unity_/) return "unity batches"
    if (output ~ /\.o$/) return "single files"
    if (output ~ /\.so(\.|$)/) return "shared library links"
    if (output ~ /(^|\/)bin\/[^\/]+$/) return "program links"
    return "other steps"
  }'

if [ "${1:-}" = ninja-log ]; then
  ninja_log="$2"; slowest="${3:-20}"; lines="$(mktemp)"
  # .ninja_log v5: start end mtime output hash (milliseconds); a step with several outputs has a
  # line for each, and the last run of an output wins.
  awk -v slowest="$slowest" "$kind_awk"'
    FNR > 1 { wall[$4] = ($2 - $1) / 1000; step[$4] = $1 " " $2 " " $5 }
    END {
      for (o in step) {
        if (step[o] in seen) continue
        seen[step[o]] = 1; k = kind(o); s[k] += wall[o]; n[k]++; total += wall[o]; steps++
        printf "slow %10.1f %s\n", wall[o], o
      }
      for (k in s) printf "kind %10.1f job-min %6d steps  %s\n", s[k] / 60, n[k], k
      printf "total %9.1f job-min %6d steps; on a 2-core machine about %.1f min\n",
             total / 60, steps, total / 120
    }' "$ninja_log" > "$lines"
  echo "job-minutes by kind:"
  grep '^kind ' "$lines" | cut -c6- | sort -rn
  grep '^total ' "$lines" | cut -c7-
  if [ "$slowest" -gt 0 ]; then
    echo "the $slowest slowest steps (seconds):"
    # awk reads to the end: head would leave sort writing into a closed pipe (status 141 under
    # pipefail).
    grep '^slow ' "$lines" | cut -c6- | sort -rn | awk -v n="$slowest" 'NR <= n'
  fi
  rm -f "$lines"
  exit 0
fi

if [ "${1:-}" = report ]; then
  log="$2"; ninja_log="${3:-}"
  # .ninja_log v5: start end mtime output hash (milliseconds); a step with several outputs has a
  # line for each, and the last run of an output wins. The code generators' CPU time is estimated
  # from their wall time times the CPU/wall ratio that the measured compilations had meanwhile.
  awk -v ninja_log="$ninja_log" "$kind_awk"'
    FNR == NR { cpu[$2] = $1; next }
    FNR > 1 { wall[$4] = ($2 - $1) / 1000; step[$4] = $1 " " $2 " " $5 }
    END {
      for (o in cpu) { k = kind(o); s[k] += cpu[o]; n[k]++; total += cpu[o]
                       if (o in wall) { cw += cpu[o]; ww += wall[o] } }
      ratio = ww > 0 ? cw / ww : 1
      for (o in step) {
        if (o in cpu || o !~ /_autogen\/timestamp$|\/qrc_[^\/]*\.cpp$/ || step[o] in seen) continue
        seen[step[o]] = 1; g += wall[o] * ratio; ng++
      }
      k = "moc/uic/rcc (estimated)"; s[k] = g; n[k] = ng; total += g
      for (k in s) printf "%8.1f job-min %6d runs  %s\n", s[k] / 60, n[k], k
      printf "%8.1f job-min total; %.1f min on 8 cores if perfectly parallel (CPU/wall of the compilations %.2f)\n",
             total / 60, total / 480, ratio
    }' "$log" "${ninja_log:-/dev/null}" | sort -rn
  exit 0
fi

out=""
prev=""
mold=no
compiling=no
for arg in "$@"; do
  if [ "$prev" = "-o" ]; then out="$arg"; fi
  if [ "$arg" = "-fuse-ld=mold" ]; then mold=yes; fi
  if [ "$arg" = "-c" ]; then compiling=yes; fi
  prev="$arg"
done
# mold links in a child that it does not wait for: without --no-fork its time would be lost.
extra=()
if [ "$mold" = yes ] && [ "$compiling" = no ]; then extra=(-Wl,--no-fork); fi
times="$(mktemp)"
status=0
/usr/bin/time -f "%U %S" -o "$times" "$@" "${extra[@]}" || status=$?
if [ -n "${LUMETRA_BUILD_COST_LOG:-}" ]; then
  read -r user sys < <(tail -n 1 "$times")
  echo "$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }') ${out:-?}" >> "$LUMETRA_BUILD_COST_LOG"
fi
rm -f "$times"
exit "$status"

#!/usr/bin/env bash
# Installs what is missing, configures (once) and builds Lumetra with every library and test.
# Usage: scripts/build.sh [ninja targets...]   Build folder: $LUMETRA_BUILD_DIR or ./build
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMETRA_BUILD_DIR:-$root/build}"

bash "$root/scripts/setup.sh"

# ccache keeps rebuilds of a fresh clone cheap; precompiled headers need these allowances.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-10G}"

# Shared precompiled headers and unity batches are on unless LUMETRA_PCH=OFF / LUMETRA_UNITY=OFF
# (cmake/LumetraBuildSpeed.cmake); they are read when the build folder is first configured.
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${LUMETRA_BUILD_TYPE:-RelWithDebInfo}" \
    -DLUMETRA_PCH="${LUMETRA_PCH:-ON}" -DLUMETRA_UNITY="${LUMETRA_UNITY:-ON}"
fi
jobs="${LUMETRA_JOBS:-$(nproc)}"
cmake --build "$build" --parallel "$jobs" ${1:+--target "$@"}

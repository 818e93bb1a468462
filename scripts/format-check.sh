#!/usr/bin/env bash
# Checks that the C++ lines changed since a base commit follow .clang-format. Only changed lines
# are held to it: the tree is not reformatted as a whole, and a line nobody touched keeps its form.
#   scripts/format-check.sh [base]
# The base defaults to the commit that brought .clang-format in, so every line written since is
# checked. Prints the lines that differ from the formatter's form, as a diff, and exits 1 if any;
# `git clang-format <base>` mends them in the working tree.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "format-check: not a git checkout, nothing to compare with"
  exit 0
fi
base="${1:-$(git log --diff-filter=A --format=%H -- .clang-format | tail -n 1)}"
if [ -z "$base" ] || ! git cat-file -e "$base^{commit}" 2>/dev/null; then
  echo "format-check: the base commit is not in this clone (a shallow clone?): nothing checked"
  exit 0
fi

out="$(git clang-format --quiet --diff --extensions cpp,h,hpp "$base" -- 2>&1 || true)"
case "$out" in
  ""|*"no modified files to format"*|*"did not modify any files"*)
    echo "format-check: the lines changed since ${base:0:10} follow .clang-format"
    exit 0 ;;
esac
printf '%s\n' "$out"
echo "format-check: the lines above do not follow .clang-format; 'git clang-format ${base:0:10}' mends them"
exit 1

#!/usr/bin/env bash
# Makes the reference pictures of every dialog and message box (tests/reference/*.png) again
# from a build's test program, after a change to the look: review the changed pictures before
# committing them.
#
#   scripts/update-reference-pictures.sh [BUILD_DIR]     # default: build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target quarle_tests > /dev/null
QUARLE_UPDATE_REFERENCES=1 "$build/tests/quarle_tests" --gtest_filter='EveryDialogAndBox/ReferencePictureTest.*' \
  --gtest_brief=1
git status --short tests/reference

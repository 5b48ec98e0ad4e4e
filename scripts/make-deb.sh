#!/usr/bin/env bash
# Builds the Debian package through its source package (debian/): dpkg-buildpackage, with
# Debian's hardening flags, in a clean copy of the tracked files as they stand in the work
# tree, so that no build folder of the tree takes part. Leaves build-deb/quarle_VERSION_ARCH.deb;
# a directory as the first argument takes it instead.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-deb}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/quarle"
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$work/quarle"
(cd "$work/quarle" &&
  DEB_BUILD_OPTIONS="parallel=$(nproc) noautodbgsym ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b)
cp "$work"/quarle_*.deb "$out"/
ls "$out"/quarle_*.deb

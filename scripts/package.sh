#!/usr/bin/env bash
# Builds Pelorin in Release (scripts/build.sh) and packs it as a Debian package into
# build/package/ (or $PELORIN_BUILD_DIR/package/); prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${PELORIN_BUILD_DIR:-build}
scripts/build.sh >&2
rm -f "$dir"/package/*.deb
(cd "$dir" && cpack -G DEB >&2)
ls "$(realpath "$dir")"/package/*.deb

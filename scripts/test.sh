#!/usr/bin/env bash
# Installs what is missing, builds Pelorin and runs every test: the Release build (all tests),
# then the engine, the commands and their tests again with the address and undefined-behaviour
# sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
# A test that fails is run once more: a few window tests are timing-sensitive on a loaded
# machine (a failure that repeats still fails the run).

scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 300 --repeat until-pass:2
# The Debian package of that build, unpacked into an empty root and run from there.
deb=$(scripts/package.sh)
scripts/check-package.sh "$deb"

if [ "${PELORIN_SKIP_SANITIZERS:-0}" != 1 ]; then
    # -O1 and line tables only: what the sanitizers' reports need, and much less to compile.
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
        -DPELORIN_SANITIZE=ON -DPELORIN_BUILD_UI=OFF
    cmake --build build-sanitize --parallel "$jobs"
    ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-sanitize --output-on-failure \
        --parallel "$jobs" --timeout 600 --repeat until-pass:2
fi

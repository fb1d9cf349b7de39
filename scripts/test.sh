#!/usr/bin/env bash
# Installs what is missing, builds Pelorin and runs every test: the Release build (all tests),
# then an address + undefined-behaviour sanitizer build (the tests that need no window).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 300

if [ "${PELORIN_SKIP_SANITIZERS:-0}" != 1 ]; then
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPELORIN_SANITIZE=ON -DPELORIN_BUILD_BENCH=OFF
    cmake --build build-sanitize --parallel "$jobs"
    ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-sanitize --output-on-failure \
        --parallel "$jobs" --timeout 600 -L core
fi

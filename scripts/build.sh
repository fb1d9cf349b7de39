#!/usr/bin/env bash
# Configures and builds Pelorin in Release into build/ (or $PELORIN_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${PELORIN_BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build "$dir" --parallel "$(nproc)"

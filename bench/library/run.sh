#!/usr/bin/env bash
# Runs the library benchmark beside libjpeg-turbo's own scaled decode of the same photo.
# Wall times on a shared machine move with its load; the CPU times do not.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${PELORIN_BUILD_DIR:-build}
python3 bench/library/make_library.py
export QT_QPA_PLATFORM=offscreen
"$build/bench/bench_library" list bench/out/library10k
"$build/bench/bench_library" memory bench/out/library10k
"$build/bench/bench_library" thumbs bench/out/thumbs/jpeg
"$build/bench/bench_library" cached bench/out/thumbs/jpeg
photo=bench/out/thumbs/jpeg/photo00.jpg
/usr/bin/time -f "djpeg -scale 1/4, 20 runs: %e s wall, %U s user" \
    bash -c "for i in \$(seq 20); do djpeg -scale 1/4 $photo > /dev/null; done"
PELORIN_BENCH_SCREENS=1 "$build/bench/bench_library" thumbs bench/out/thumbs/heic 3
uptime

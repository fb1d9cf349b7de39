#!/usr/bin/env bash
# Runs the library benchmark beside libjpeg-turbo's own scaled decode of the same photo.
# Wall times on a shared machine move with its load; the CPU times do not.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${PELORIN_BUILD_DIR:-build}
python3 bench/library/make_library.py
export QT_QPA_PLATFORM=offscreen
"$build/bench/bench_library" list bench/out/library10k
# The whole `pelorin library` process over the same 10,000 photos, in a throwaway home so the
# access answer and the index stay out of the user's own; the first run builds the index.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache
"$build/pelorin" library --library bench/out/library10k --yes --json > /dev/null
for format in "" --json; do
    perf stat -r 5 -e task-clock -- "$build/pelorin" library --library bench/out/library10k $format 2>&1 > /dev/null \
        | grep -E "task-clock|elapsed" | sed "s/^/pelorin library ${format:-(text)}: /"
done
unset XDG_CONFIG_HOME XDG_CACHE_HOME
"$build/bench/bench_library" memory bench/out/library10k
"$build/bench/bench_library" thumbs bench/out/thumbs/jpeg
"$build/bench/bench_library" cached bench/out/thumbs/jpeg
photo=bench/out/thumbs/jpeg/photo00.jpg
/usr/bin/time -f "djpeg -scale 1/4, 20 runs: %e s wall, %U s user" \
    bash -c "for i in \$(seq 20); do djpeg -scale 1/4 $photo > /dev/null; done"
PELORIN_BENCH_SCREENS=1 "$build/bench/bench_library" thumbs bench/out/thumbs/heic 3
uptime

#!/bin/sh
# The whole `pelorin compress` process over every file of a folder (default: fuzz/corpus), one
# process a file, measured with /usr/bin/time -v: wall time, CPU time (user + system, which a
# busy machine inflates less) and peak resident memory, the worst first. Exits 1 when a file
# takes more wall time or memory than the limits (default 0.25 s and 100 MB).
#   bench/corpus_cost.sh [folder] [build/pelorin]
# Environment: MAX_SECONDS, MAX_MB, RUNS (each file's best of RUNS, default 1: the machine is
# shared, so a second run tells a slow file from a busy moment).
set -eu
corpus=${1:-fuzz/corpus}
pelorin=${2:-build/pelorin}
max_seconds=${MAX_SECONDS:-0.25}
max_mb=${MAX_MB:-100}
runs=${RUNS:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

for file in "$corpus"/*; do
    [ -f "$file" ] || continue
    best_s=""
    best_cpu=""
    best_kb=""
    i=0
    while [ "$i" -lt "$runs" ]; do
        i=$((i + 1))
        rm -rf "$work/out"
        # Unchanged photos are outcomes, not errors: only a crash or a signal is one.
        if ! TMPDIR="$work" /usr/bin/time -v -o "$work/time" "$pelorin" compress --json --output "$work/out" "$file" \
            >"$work/stdout" 2>"$work/stderr"; then
            echo "FAILED: $file"; cat "$work/stderr"; exit 1
        fi
        s=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); t = 0; for (k = 1; k <= n; ++k) t = t * 60 + p[k]; print t }' "$work/time")
        cpu=$(awk -F': ' '/User time|System time/ { t += $2 } END { print t }' "$work/time")
        kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")
        if [ -z "$best_s" ] || awk "BEGIN { exit !($s < $best_s) }"; then best_s=$s; fi
        if [ -z "$best_cpu" ] || awk "BEGIN { exit !($cpu < $best_cpu) }"; then best_cpu=$cpu; fi
        if [ -z "$best_kb" ] || [ "$kb" -lt "$best_kb" ]; then best_kb=$kb; fi
    done
    outcome=$(sed -n 's/.*"reason":\([^,]*\).*/\1/p' "$work/stdout" | head -n 1)
    printf '%s\t%s\t%s\t%s\t%s\n' "$best_s" "$best_cpu" "$((best_kb / 1024))" "$outcome" "$(basename "$file")"
done >"$work/table"

echo "wall s	CPU s	MB	reason	file (worst first)"
sort -rn "$work/table"
awk -F'\t' -v s="$max_seconds" -v m="$max_mb" '
    { n++; if ($1 > ws) ws = $1; if ($2 > wc) wc = $2; if ($3 > wm) wm = $3; if ($1 > s || $3 > m) bad++ }
    END { printf "%d files, slowest %.2f s wall (%.2f s CPU), largest %d MB, over the limits (%s s, %s MB): %d\n", n, ws, wc, wm, s, m, bad + 0; exit bad > 0 }
' "$work/table"

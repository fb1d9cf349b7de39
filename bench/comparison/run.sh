#!/usr/bin/env bash
# The comparison screens' benchmarks: decodes beside djpeg on one core, then the real window
# under Xvfb at 1024 x 1366 with scripted xdotool input. Build first: scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
QT_QPA_PLATFORM=offscreen taskset -c 1 build/bench/bench_comparison decode
# OpenGL through Mesa's llvmpipe (forced: the window itself picks the software renderer there).
QSG_RHI_BACKEND=opengl xvfb-run -a -s "-screen 0 1100x1400x24" build/bench/bench_comparison window
# The same with llvmpipe drawing on the render thread alone, so that thread's CPU time per
# frame is the whole cost of a frame.
QSG_RHI_BACKEND=opengl LP_NUM_THREADS=0 xvfb-run -a -s "-screen 0 1100x1400x24" build/bench/bench_comparison window
# Qt Quick's software renderer, which repaints only what changed: what the window uses here.
QT_QUICK_BACKEND=software xvfb-run -a -s "-screen 0 1100x1400x24" build/bench/bench_comparison window

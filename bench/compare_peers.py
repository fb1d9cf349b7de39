#!/usr/bin/env python3
"""Runs `pelorin compress` side by side with its peers on the benchmark photos, alternating
runs, and prints per photo and job the median wall time, its ratio to the libjpeg-turbo floor,
the CPU time, the peak resident memory and the output bytes.

Usage: bench/compare_peers.py [--runs N] [--photos DIR] [--pelorin PATH] [--only NAME,...]
Photos come from bench/make_photos.sh (bench/out/photos)."""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAGICK = next((p for p in ("/usr/bin/convert-im6.q16", "/usr/bin/convert-im7.q16", "/usr/bin/magick") if os.path.exists(p)), None)


def run_once(argv, shell=False, before=None):
    """Wall seconds, CPU seconds and peak RSS (KB, largest process of the command) of one run.
    `before` runs untimed first (clearing an output folder)."""
    if before:
        before()
    start = time.perf_counter()
    proc = subprocess.Popen(argv, shell=shell, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"failed: {argv}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def tools(photo, job, out, pelorin):
    """(name, argv, output file, shell, before) per tool for one photo and job."""
    half = job == "b"
    res = "50%" if half else "100%"
    q = "80"
    pel_out = os.path.join(out, "pel")
    stem = os.path.splitext(os.path.basename(photo))[0]
    rows = []
    for enc in ("plain", "shipped"):
        d = f"{pel_out}-{enc}"
        # Its output folder is cleared outside the timing: an extra `rm` process would cost
        # the run as much as a third of the floor's start-up.
        rows.append((f"pelorin-{enc}",
                     [pelorin, "compress", "--encoder", enc, "--quality", "0.8", "--resolution", res,
                      "--output", d, photo],
                     os.path.join(d, stem + ".jpg"), False, lambda d=d: shutil.rmtree(d, ignore_errors=True)))
    if photo.endswith(".jpg"):
        scale = "-scale 1/2 " if half else ""
        rows.append(("floor djpeg|cjpeg", f"djpeg {scale}'{photo}' | cjpeg -quality {q} > {out}/floor.jpg",
                     f"{out}/floor.jpg", True, None))
    vips_out = f"{out}/vips.jpg[Q={q},strip]"
    if half:
        rows.append(("vips resize", ["vips", "resize", photo, vips_out, "0.5"], f"{out}/vips.jpg", False, None))
    else:
        rows.append(("vips autorot", ["vips", "autorot", photo, vips_out], f"{out}/vips.jpg", False, None))
    if MAGICK:
        extra = ["-resize", "50%"] if half else []
        rows.append(("imagemagick", [MAGICK, photo, "-auto-orient", *extra, "-strip", "-quality", q, f"{out}/im.jpg"],
                     f"{out}/im.jpg", False, None))
    return rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--photos", default=os.path.join(ROOT, "bench/out/photos"))
    ap.add_argument("--pelorin", default=os.path.join(ROOT, "build/pelorin"))
    ap.add_argument("--jobs", default="a,b")
    ap.add_argument("--only", default="")
    args = ap.parse_args()
    photos = sorted(os.path.join(args.photos, f) for f in os.listdir(args.photos)
                    if f.lower().endswith((".jpg", ".heic", ".png")))
    if args.only:
        keep = args.only.split(",")
        photos = [p for p in photos if any(k in os.path.basename(p) for k in keep)]
    if not photos:
        sys.exit("no photos: run bench/make_photos.sh first")
    print(f"load average before: {os.getloadavg()[0]:.2f} (2 cores); {args.runs} alternating runs, medians")
    print(f"{'photo':<22}{'job':<4}{'tool':<20}{'wall ms':>9}{'x floor':>9}{'cpu ms':>8}{'peak MB':>9}{'bytes':>10}")
    out = tempfile.mkdtemp(prefix="pelorin-bench-")
    try:
        for photo in photos:
            for job in args.jobs.split(","):
                rows = tools(photo, job, out, args.pelorin)
                samples = {name: [] for name, *_ in rows}
                for _ in range(args.runs):
                    for name, argv, _, shell, before in rows:   # alternate tools within each round
                        samples[name].append(run_once(argv, shell, before))
                floor = None
                for name, *_ in rows:
                    wall = statistics.median(s[0] for s in samples[name]) * 1000
                    if name.startswith("floor"):
                        floor = wall
                results = []
                for name, argv, target, *_ in rows:
                    wall = statistics.median(s[0] for s in samples[name]) * 1000
                    cpu = statistics.median(s[1] for s in samples[name]) * 1000
                    rss = max(s[2] for s in samples[name]) / 1024
                    size = os.path.getsize(target) if os.path.exists(target) else 0
                    ratio = f"{wall / floor:.2f}" if floor else "-"
                    print(f"{os.path.basename(photo):<22}{job:<4}{name:<20}{wall:>9.1f}{ratio:>9}{cpu:>8.1f}{rss:>9.1f}{size:>10}")
                sys.stdout.flush()
    finally:
        shutil.rmtree(out, ignore_errors=True)
    print(f"load average after: {os.getloadavg()[0]:.2f}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Whole batches of photos side by side: `pelorin compress` with its photos in flight against
--jobs 1, the libjpeg-turbo floor through xargs -P$(nproc), and the npm mozjpeg-based peer over all
files at once. One round runs every command once, in turn; medians over the rounds.

  bench/jobs/compare_jobs.py --photos DIR [--pelorin build/pelorin] [--base OTHER/pelorin]
                             [--sharp-module DIR/node_modules/sharp] [--runs 5]

Run it under `taskset -c 0,1` for the 2-core stand-in: nproc and the program's default follow
the affinity. Prints the load average before and after."""
import argparse, glob, os, shutil, statistics, subprocess, sys, tempfile, time

here = os.path.dirname(os.path.abspath(__file__))

def timed(cmd, env=None):
    """Wall seconds and peak resident MB of the largest process of `cmd`."""
    with tempfile.NamedTemporaryFile('r') as t:
        start = time.monotonic()
        subprocess.run(['/usr/bin/time', '-o', t.name, '-f', '%M'] + cmd, check=True,
                       stdout=subprocess.DEVNULL, env=env)
        wall = time.monotonic() - start
        return wall, int(t.read().split()[-1]) / 1024

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--photos', required=True)
    ap.add_argument('--pelorin', default='build/pelorin')
    ap.add_argument('--base')
    ap.add_argument('--sharp-module')
    ap.add_argument('--runs', type=int, default=5)
    ap.add_argument('--only', help='comma-separated command names')
    a = ap.parse_args()
    files = sorted(glob.glob(os.path.join(a.photos, '*.jpg')))
    cores = len(os.sched_getaffinity(0))
    out = tempfile.mkdtemp(prefix='compare-jobs-')
    floor = ('for f; do djpeg "$f" | cjpeg -quality 80 > "%s/$(basename "$f")"; done' % out)
    cmds = {
        'pelorin plain': [a.pelorin, 'compress', '--encoder', 'plain', '--output', out] + files,
        'pelorin plain --jobs 1': [a.pelorin, 'compress', '--encoder', 'plain', '--jobs', '1', '--output', out] + files,
        'floor xargs -P%d djpeg|cjpeg' % cores: ['sh', '-c', 'printf "%s\\n" "$@" | xargs -d "\\n" -P' + str(cores)
                                                + ' -n1 sh -c \'' + floor + '\' sh', 'sh'] + files,
        'pelorin shipped': [a.pelorin, 'compress', '--output', out] + files,
        'pelorin shipped --jobs 1': [a.pelorin, 'compress', '--jobs', '1', '--output', out] + files,
    }
    if a.base:
        cmds['base build shipped'] = [a.base, 'compress', '--output', out] + files
    env = None
    if a.sharp_module:
        env = dict(os.environ, SHARP_MODULE=os.path.abspath(a.sharp_module))
        cmds['sharp mozjpeg, all at once'] = ['node', os.path.join(here, 'sharp_batch.js'), out] + files
    if a.only:
        cmds = {k: v for k, v in cmds.items() if k in a.only.split(',')}
    print('photos %d, cores %d, load before %s' % (len(files), cores, open('/proc/loadavg').read().split()[:3]))
    results = {k: [] for k in cmds}
    for _ in range(a.runs):
        for name, cmd in cmds.items():
            for f in os.listdir(out):
                os.remove(os.path.join(out, f))
            results[name].append(timed(cmd, env if name.startswith('sharp') else None))
    print('load after %s' % open('/proc/loadavg').read().split()[:3])
    for name, rs in results.items():
        walls = sorted(r[0] for r in rs)
        print('%-34s wall median %.3f s (%.3f-%.3f)  peak %.0f MB' % (
            name, statistics.median(walls), walls[0], walls[-1], max(r[1] for r in rs)))
    shutil.rmtree(out)

if __name__ == '__main__':
    sys.exit(main())

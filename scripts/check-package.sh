#!/usr/bin/env bash
# Checks a Debian package of Pelorin as a user would meet it: unpacked into an empty root, its
# `pelorin` starts, compresses photos (opening its pictures and HEIF modules from where the
# package put them), renders a screen with its window program, and its desktop entry and
# AppStream metadata validate.
set -euo pipefail
deb=$(realpath "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/fs"
pelorin=$root/fs/usr/bin/pelorin

"$pelorin" --version | grep -qx "pelorin $(dpkg-deb -f "$deb" Version)"

# A PNG (read through the pictures module) and a HEIC made from it (the HEIF module).
mkdir "$root/photos"
python3 - "$root/photos/gradient.png" <<'PY'
import struct, sys, zlib
w, h = 320, 240
rows = b"".join(b"\0" + b"".join(bytes((x * 255 // w, y * 255 // h, (x ^ y) & 255)) for x in range(w)) for y in range(h))
chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                              + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
photos=("$root/photos/gradient.png")
if command -v heif-enc >/dev/null; then
    heif-enc -q 90 -o "$root/photos/gradient.heic" "$root/photos/gradient.png" >/dev/null
    photos+=("$root/photos/gradient.heic")
fi
"$pelorin" compress --json --output "$root/out" "${photos[@]}" > "$root/compress.json"
test "$(grep -c '"compressed":true' "$root/compress.json")" -eq "${#photos[@]}" \
    || { cat "$root/compress.json"; echo "check-package: not every photo was compressed" >&2; exit 1; }

# The window program with its QML, offscreen.
QT_QPA_PLATFORM=offscreen HOME="$root/home" XDG_CONFIG_HOME="$root/home/config" XDG_CACHE_HOME="$root/home/cache" \
    "$pelorin" screenshot --screen home --out "$root/home.png"
test -s "$root/home.png"

desktop-file-validate "$root"/fs/usr/share/applications/app.pelorin.Pelorin.desktop
appstreamcli validate --no-net "$root"/fs/usr/share/metainfo/app.pelorin.Pelorin.metainfo.xml
echo "check-package: $(basename "$deb") installs and runs"

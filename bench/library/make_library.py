#!/usr/bin/env python3
"""Makes the benchmark photo libraries in bench/out/ (git-ignored):

- library10k/: 10,000 small JPEGs in 100 album folders, each with its own EXIF
  DateTimeOriginal, for listing;
- thumbs/: 24 camera-size (4032 x 3024) JPEGs and 24 HEICs, copies of the photos that
  bench/make_photos.sh makes from Debian's wallpaper packages, for thumbnails.
"""
import os
import shutil
import struct
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "out")


def exif_with_date(stamp: bytes) -> bytes:
    # A big-endian TIFF block: IFD0 with one pointer to an EXIF IFD holding DateTimeOriginal.
    ifd0 = struct.pack(">H", 1) + struct.pack(">HHII", 0x8769, 4, 1, 26) + b"\0\0\0\0"
    exif_ifd = struct.pack(">H", 1) + struct.pack(">HHII", 0x9003, 2, 20, 44) + b"\0\0\0\0"
    tiff = b"MM\x00\x2a" + struct.pack(">I", 8) + ifd0 + exif_ifd + stamp + b"\0"
    body = b"Exif\0\0" + tiff
    return b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body


def make_listing_library(count=10000, albums=100):
    target = os.path.join(out, "library10k")
    if os.path.isdir(target) and sum(len(f) for _, _, f in os.walk(target)) >= count:
        return
    shutil.rmtree(target, ignore_errors=True)
    base = os.path.join(out, "small.jpg")
    os.makedirs(out, exist_ok=True)
    # A smooth picture with some grain, made here so that libjpeg-turbo's cjpeg (which run.sh
    # needs anyway) is the only tool it takes.
    width, height = 160, 120
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            grain = (x * 7919 + y * 104729) % 23
            pixels += bytes(((x * 255 // width + grain) % 256, (y * 255 // height + grain) % 256, (x + y + grain) % 256))
    ppm = b"P6 %d %d 255\n" % (width, height) + bytes(pixels)
    subprocess.run(["cjpeg", "-quality", "80", "-outfile", base], input=ppm, check=True)
    jpeg = open(base, "rb").read()
    for i in range(count):
        folder = os.path.join(target, f"Album {i % albums:03d}")
        os.makedirs(folder, exist_ok=True)
        day = i % 28 + 1
        month = i // 28 % 12 + 1
        year = 2000 + i // (28 * 12)
        stamp = f"{year:04d}:{month:02d}:{day:02d} {i % 24:02d}:{i % 60:02d}:{(i * 7) % 60:02d}".encode()
        with open(os.path.join(folder, f"IMG_{i:05d}.jpg"), "wb") as f:
            f.write(jpeg[:2] + exif_with_date(stamp) + jpeg[2:])
    os.remove(base)


def make_thumbnail_photos():
    photos = os.path.join(out, "photos")
    if not os.path.isfile(os.path.join(photos, "kleiber.heic")):
        subprocess.run([os.path.join(here, "..", "make_photos.sh")], check=True)
    target = os.path.join(out, "thumbs")
    shutil.rmtree(target, ignore_errors=True)
    jpegs = sorted(f for f in os.listdir(photos) if f.endswith(".jpg") and "-o6" not in f)
    os.makedirs(os.path.join(target, "jpeg"))
    os.makedirs(os.path.join(target, "heic"))
    for i in range(24):
        shutil.copy(os.path.join(photos, jpegs[i % len(jpegs)]), os.path.join(target, "jpeg", f"photo{i:02d}.jpg"))
    # As cameras write them: with an embedded thumbnail (a 640 one covers a 430 grid cell at 4:3).
    heic = os.path.join(target, "thumbed.heic")
    subprocess.run(["heif-enc", "-q", "90", "-t", "640", "-o", heic, os.path.join(photos, "kleiber.jpg")],
                   check=True, stdout=subprocess.DEVNULL)
    for i in range(24):
        shutil.copy(heic, os.path.join(target, "heic", f"photo{i:02d}.heic"))
    os.remove(heic)


if __name__ == "__main__":
    make_listing_library()
    if "--listing-only" in sys.argv:
        print("bench/out/library10k is ready")
    else:
        make_thumbnail_photos()
        print("bench/out/library10k and bench/out/thumbs are ready")

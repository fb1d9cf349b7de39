#!/usr/bin/env bash
# Makes the benchmark photos in bench/out/photos: real photographs from Debian's wallpaper
# packages, re-encoded as 4032 x 3024 baseline 4:2:0 JPEGs at quality 92 (one also stored
# sideways with EXIF orientation 6), plus the first one as HEIC and PNG.
set -euo pipefail
cd "$(dirname "$0")"
need=(lomiri-wallpapers-20.04 lomiri-wallpapers-16.04 plasma-workspace-wallpapers mate-backgrounds libjpeg-turbo-progs libvips-tools libheif-examples)
missing=()
for p in "${need[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

B=/usr/share/backgrounds
out=out/photos
mkdir -p out/tmp "$out"
declare -A photos=(
    [kleiber]=$B/Kleiber_by_Lukas_Baubkus.jpg
    [sea]=$B/Infinite-Sea_by_Aury88.jpg
    [wood]=$B/mate/nature/Wood.jpg
    [storm]=$B/mate/nature/Storm.jpg
    [raindrops]=$B/mate/nature/RainDrops.jpg
    [ladybird]=$B/mate/nature/LadyBird.jpg
)
for name in "${!photos[@]}"; do
    vips thumbnail "${photos[$name]}" "out/tmp/$name.ppm" 4032 --height 3024 --size force --crop centre
    cjpeg -quality 92 -sample 2x2 -outfile "$out/$name.jpg" "out/tmp/$name.ppm"
done

# The same picture stored sideways, tagged to be shown upright.
vips rot out/tmp/kleiber.ppm out/tmp/kleiber-side.ppm d270
cjpeg -quality 92 -sample 2x2 -outfile out/tmp/kleiber-side.jpg out/tmp/kleiber-side.ppm
python3 - out/tmp/kleiber-side.jpg "$out/kleiber-o6.jpg" <<'PY'
import struct, sys
src = open(sys.argv[1], "rb").read()
tiff = b"MM\x00\x2a" + struct.pack(">I", 8) + struct.pack(">H", 1) + struct.pack(">HHIHH", 0x0112, 3, 1, 6, 0) + b"\0\0\0\0"
body = b"Exif\0\0" + tiff
open(sys.argv[2], "wb").write(src[:2] + b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body + src[2:])
PY

# The rate bench's two classes (bench_rate): detailed photographs (0.5-0.7 bits a pixel from
# cjpeg at quality 80) and smooth ones (0.15-0.3).
declare -A rate=(
    [detailed/kleiber]=$B/Kleiber_by_Lukas_Baubkus.jpg
    [detailed/sea]=$B/Infinite-Sea_by_Aury88.jpg
    [detailed/blinds]=$B/mate/nature/Blinds.jpg
    [detailed/dune]=$B/mate/nature/Dune.jpg
    [smooth/fossa]=$B/Fossa_by_Jasper_Roks.jpg
    [smooth/freshflower]=$B/mate/nature/FreshFlower.jpg
    [smooth/aqua]=$B/mate/nature/Aqua.jpg
)
mkdir -p out/rate/detailed out/rate/smooth
for name in "${!rate[@]}"; do
    vips thumbnail "${rate[$name]}" "out/tmp/rate.ppm" 4032 --height 3024 --size force --crop centre
    cjpeg -quality 92 -sample 2x2 -outfile "out/rate/$name.jpg" out/tmp/rate.ppm
done

# Twenty more for the rate bench (bench/out/rate-more), prepared the same way, so that a lever
# of 2-3 % can be told from the spread between photos: photographs only (no paintings, renders
# or illustrations), classed as above by cjpeg's bits a pixel at 80 (below 0.4: smooth, 0.29-0.40
# here; detailed 0.40-0.90).
P=/usr/share/wallpapers
declare -A more=(
    [detailed/bridge]=$B/Bridge_by_Sander_Klootwijk.jpg
    [detailed/grey]=$P/Grey/contents/images/2560x1600.jpg
    [detailed/fallenleaf]=$P/FallenLeaf/contents/images/2560x1600.jpg
    [detailed/wine]=$B/Wine_by_Jakkub_Mede.jpg
    [detailed/friends]=$B/friends_by_Aitzol_Berasategi.jpg
    [detailed/sunset]=$B/sunset_by_Aitzol_Berasategi.jpg
    [detailed/cups]=$P/ColorfulCups/contents/images/2560x1600.jpg
    [detailed/seeding]=$B/seeding_by_Clements_Engelhardt.jpg
    [detailed/volna]=$P/Volna/contents/images/5120x2880.jpg
    [detailed/dragonfly]=$B/Dragonfly_by_Bolly.jpg
    [detailed/fig]=$B/Picture_0B_by_freespace.jpg
    [detailed/aitzgorri]=$B/aitzgorri_by_Aitzol_Berasategi.jpg
    [smooth/darkesthour]=$P/DarkestHour/contents/images/2560x1600.jpg
    [smooth/free]=$B/free_by_Peter_Nerlich.jpg
    [smooth/greentock]=$B/greentock_by_Peter_Nerlich.jpg
    [smooth/twowings]=$B/mate/nature/TwoWings.jpg
    [smooth/garden]=$B/mate/nature/Garden.jpg
    [smooth/yellowflower]=$B/mate/nature/YellowFlower.jpg
    [smooth/kite]=$P/Kite/contents/images/2560x1600.jpg
    [smooth/summer]=$P/summer_1am/contents/images/2560x1600.jpg
)
mkdir -p out/rate-more/detailed out/rate-more/smooth
for name in "${!more[@]}"; do
    vips thumbnail "${more[$name]}" "out/tmp/rate.ppm" 4032 --height 3024 --size force --crop centre
    cjpeg -quality 92 -sample 2x2 -outfile "out/rate-more/$name.jpg" out/tmp/rate.ppm
done

heif-enc -q 90 -o "$out/kleiber.heic" "$out/kleiber.jpg" >/dev/null
vips copy out/tmp/kleiber.ppm "$out/kleiber.png"
rm -rf out/tmp
ls -l "$out"

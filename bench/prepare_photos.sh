#!/usr/bin/env bash
# Makes the photographs that quantize_bench reads: four photographs of Debian's
# python3-skimage package (unpacked, not installed), each as a 24-bit BMP (and a PNG for
# pngquant), and a 2048 x 2048 mosaic of the four. Usage: bench/prepare_photos.sh DIR
set -euo pipefail
dir=${1:?usage: prepare_photos.sh DIR}
mkdir -p "$dir"
cd "$dir"
if [ ! -f mosaic-2048.bmp ] || [ ! -f mosaic-2048.png ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && apt-get download python3-skimage >/dev/null)
  dpkg-deb -x "$work"/python3-skimage_*.deb "$work/unpacked"
  data="$work/unpacked/usr/lib/python3/dist-packages/skimage/data"
  /usr/bin/python3 - "$data" <<'PYTHON'
import sys
from PIL import Image

names = ["astronaut", "coffee", "chelsea", "motorcycle_left"]
photos = [Image.open(f"{sys.argv[1]}/{name}.png").convert("RGB") for name in names]
for name, photo in zip(names, photos):
    photo.save(f"{name}.bmp", "BMP")
    photo.save(f"{name}.png", "PNG")
mosaic = Image.new("RGB", (2048, 2048))
for i, photo in enumerate(photos):
    mosaic.paste(photo.resize((1024, 1024), Image.LANCZOS), ((i % 2) * 1024, (i // 2) * 1024))
mosaic.save("mosaic-2048.bmp", "BMP")
mosaic.save("mosaic-2048.png", "PNG")
PYTHON
fi
ls -l *.bmp

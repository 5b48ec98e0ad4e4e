#!/usr/bin/python3
"""Pillow decoding a BMP file from memory, timed alone: the bytes are read first, then each
round opens them from a BytesIO and loads the pixels. Usage: pillow_decode.py FILE ROUNDS;
prints the mean seconds of a round."""
import io
import sys
import time

from PIL import Image

data = open(sys.argv[1], "rb").read()
rounds = int(sys.argv[2])
total = 0.0
for _ in range(rounds):
    start = time.perf_counter()
    image = Image.open(io.BytesIO(data))
    image.load()
    total += time.perf_counter() - start
print(f"{total / rounds:.9f}")

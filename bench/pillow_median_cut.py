#!/usr/bin/python3
"""Pillow's median cut on one image, timed alone: the quantize call, without loading or
saving. Usage: pillow_median_cut.py IN OUT COLOURS; prints the seconds the call took and
writes the result as a 24-bit BMP for the caller to measure."""
import sys
import time

from PIL import Image

source = Image.open(sys.argv[1]).convert("RGB")
source.load()
start = time.perf_counter()
reduced = source.quantize(int(sys.argv[3]), method=Image.Quantize.MEDIANCUT)
elapsed = time.perf_counter() - start
reduced.convert("RGB").save(sys.argv[2], "BMP")
print(f"{elapsed:.6f}")

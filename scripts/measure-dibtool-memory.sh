#!/usr/bin/env bash
# Measures what dibtool takes for files that claim large images with almost no bytes: a
# 1,078-byte header claiming 16000 x 16000 pixels at 8 bits, and a BI_RLE8 file of 1,080
# bytes claiming 20000 x 12000. For each command: wall time and peak memory (/usr/bin/time
# -v), beside what the pixels need once (input at 1 byte a pixel plus the output image) and
# the time of writing the output's bytes once (dd), measured in the same run.
#   scripts/measure-dibtool-memory.sh [BUILD_DIR]   # default: build
set -euo pipefail
cd "$(dirname "$0")/.."
dibtool=${1:-build}/tools/dibtool/dibtool
[ -x "$dibtool" ] || { echo "no $dibtool: build first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian's time package)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import struct, sys
def bmp(w, h, compression, bits):
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 8, compression, 0, 2953, 2953, 0, 0)
    offset = 14 + 40 + 1024
    return struct.pack('<HIHHI', 0x4D42, offset + len(bits), 0, 0, offset) + info + b'\0' * 1024 + bits
open(sys.argv[1] + '/claim8.bmp', 'wb').write(bmp(16000, 16000, 0, b''))
open(sys.argv[1] + '/claimrle8.bmp', 'wb').write(bmp(20000, 12000, 1, b'\0\1'))
PY

run() {  # label, pixels, output bytes, command...
  local label=$1 pixels=$2 output=$3
  shift 3
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2> "$work/err" || { cat "$work/err" >&2; exit 1; }
  read -r seconds kib < <(tail -n 1 "$work/time")
  /usr/bin/time -f "%e" -o "$work/dd" dd if=/dev/zero of="$work/limit" bs=1M count=$(((output + 1048575) >> 20)) \
    conv=fsync status=none
  rm -f "$work/limit" "$work"/out.*
  printf '%-26s %6.2f s %8d MiB   pixels once + output: %6d MiB   writing the output once: %6.2f s\n' "$label" \
    "$seconds" $((kib >> 10)) $(((pixels + output) >> 20)) "$(cat "$work/dd")"
}

p8=$((16000 * 16000))
prle=$((20000 * 12000))
run "render 16000^2 to BMP" $p8 $((p8 * 3)) "$dibtool" render "$work/claim8.bmp" "$work/out.bmp"
run "render 16000^2 to PNG" $p8 $((p8 * 3)) "$dibtool" render "$work/claim8.bmp" "$work/out.png"
run "copy 16000^2" $p8 $p8 "$dibtool" copy "$work/claim8.bmp" "$work/out.bmp"
run "render 20000x12000 RLE8" $prle $((prle * 3)) "$dibtool" render "$work/claimrle8.bmp" "$work/out.png"
run "expand 20000x12000 RLE8" $prle $prle "$dibtool" expand "$work/claimrle8.bmp" "$work/out.bmp"

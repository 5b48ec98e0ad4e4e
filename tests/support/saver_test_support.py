"""What the Python tests of the saver share: the one-coloured image they give it, waits that
poll against a deadline, and running programs as an unprivileged user, which XScreenSaver and
the Wayland compositors insist on when the tests run as root."""
import os
import shutil
import struct
import time

DEADLINE = 30  # seconds: generous, for a busy machine and the sanitizer build
IMAGE_COLOUR = (0xC0, 0x80, 0x40)


def solid_bmp(width, height, rgb=IMAGE_COLOUR):
    """A 24-bit BMP file of one colour."""
    row = (width * 3 + 3) & ~3
    pixels = (bytes((rgb[2], rgb[1], rgb[0])) * width).ljust(row, b"\0") * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def wait_for(condition, seconds=DEADLINE):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def unprivileged_user_prefix():
    """The command prefix that runs a program as nobody when the test runs as root, else
    nothing: the test's own user is unprivileged already."""
    if os.geteuid() != 0:
        return []
    return ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]


def hand_to_unprivileged_user(path):
    """Gives `path` to the user that unprivileged_user_prefix() runs programs as."""
    if os.geteuid() == 0:
        shutil.chown(path, "nobody", "nogroup")

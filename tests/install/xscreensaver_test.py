#!/usr/bin/env python3
"""XScreenSaver itself on an Xvfb of the test's own runs the installed saver from a programs:
line: activated, the image appears on the screen; deactivated, the saver ends. XScreenSaver
refuses to run as root, so as root the test runs it (and so the saver) as nobody.

usage: xscreensaver_test.py BUILD_DIR XVFB
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from saver_test_support import (IMAGE_COLOUR as COLOUR, hand_to_unprivileged_user, solid_bmp,  # noqa: E402
                                unprivileged_user_prefix, wait_for)

XVFB = sys.argv.pop(2) if len(sys.argv) > 2 else "Xvfb"
BUILD = sys.argv.pop(1) if len(sys.argv) > 1 else "build"
WIDTH, HEIGHT = 40, 30


def capture(display):
    """The screen as rows of (r, g, b), read with xwd."""
    data = subprocess.run(["xwd", "-root", "-silent", "-display", display], capture_output=True, check=True).stdout
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height, byte_order, bits, line = fields[0], fields[4], fields[5], fields[7], fields[11], fields[12]
    masks = fields[14:17]
    offset = header_size + fields[19] * 12
    if bits != 32:
        raise AssertionError("xwd gave %d bits a pixel" % bits)
    order = "<" if byte_order == 0 else ">"

    def channel(pixel, mask):
        shift = (mask & -mask).bit_length() - 1
        return (pixel & mask) >> shift

    rows = []
    for y in range(height):
        values = struct.unpack_from(order + "%dI" % width, data, offset + y * line)
        rows.append([tuple(channel(v, m) for m in masks) for v in values])
    return rows


class XScreenSaverTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="quarle-xscreensaver-")
        os.chmod(self.scratch, 0o755)  # the unprivileged user reads the saver and image from here
        self.processes = []
        result = subprocess.run(["cmake", "--install", BUILD, "--prefix", os.path.join(self.scratch, "prefix")],
                                capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.hack = os.path.join(self.scratch, "prefix", "libexec", "xscreensaver", "quarle")
        self.image = os.path.join(self.scratch, "image.bmp")
        with open(self.image, "wb") as file:
            file.write(solid_bmp(WIDTH, HEIGHT, COLOUR))
        self.home = os.path.join(self.scratch, "home")
        os.mkdir(self.home)
        with open(os.path.join(self.home, ".xscreensaver"), "w", encoding="utf-8") as file:
            file.write("mode: one\nselected: 0\nlock: False\nfade: False\nunfade: False\nsplash: False\n"
                       "timeout: 0:30:00\ncycle: 0:30:00\n"
                       "programs: %s --image %s --no-sound -root\n" % (self.hack, self.image))
        hand_to_unprivileged_user(self.home)
        self.as_user = unprivileged_user_prefix()
        read, write = os.pipe()
        self.xvfb_log = open(os.path.join(self.scratch, "xvfb.log"), "w", encoding="utf-8")
        # -noreset: no client of the test's stays connected, so the server would reset each time
        # its last client left (a poll of xscreensaver-command before xscreensaver is up), and an
        # xscreensaver that connected just then ended at once, saying nothing.
        self.xvfb = subprocess.Popen([XVFB, "-displayfd", str(write), "-screen", "0", "640x480x24",
                                      "-nolisten", "tcp", "-noreset"], pass_fds=(write,), stdout=self.xvfb_log,
                                     stderr=subprocess.STDOUT)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.display = ":" + pipe.readline().strip()
        self.assertNotEqual(self.display, ":", "Xvfb did not start")

    def tearDown(self):
        self.command("-exit")
        for process in self.processes + [self.xvfb]:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.xvfb_log.close()
        shutil.rmtree(self.scratch, ignore_errors=True)

    @staticmethod
    def said(log):
        log.flush()
        with open(log.name, encoding="utf-8") as file:
            return file.read()

    def environment(self):
        environment = dict(os.environ, HOME=self.home, DISPLAY=self.display, SDL_AUDIODRIVER="dummy")
        environment.pop("XSCREENSAVER_WINDOW", None)
        return environment

    def command(self, what):
        return subprocess.run(self.as_user + ["xscreensaver-command", what], env=self.environment(),
                              capture_output=True, text=True, check=False).returncode == 0

    def saver_running(self):
        return subprocess.run(["pgrep", "-f", self.hack], capture_output=True, check=False).returncode == 0

    def image_shown(self):
        return sum(row.count(COLOUR) for row in capture(self.display)) == WIDTH * HEIGHT

    def test_xscreensaver_runs_the_installed_saver_and_ends_it(self):
        log = open(os.path.join(self.scratch, "xscreensaver.log"), "w", encoding="utf-8")
        self.addCleanup(log.close)
        self.processes.append(subprocess.Popen(self.as_user + ["xscreensaver", "-no-splash", "-verbose"],
                                               env=self.environment(), stdout=log, stderr=subprocess.STDOUT))
        answered = wait_for(lambda: self.command("-activate"))
        ended = "" if self.processes[-1].poll() is None else " (it ended with %d)" % self.processes[-1].returncode
        self.assertTrue(answered, "xscreensaver never answered%s; it said:\n%s" % (ended, self.said(log)))
        shown = wait_for(self.image_shown)
        self.assertTrue(shown, "the image never appeared; xscreensaver said:\n" + self.said(log))
        self.assertTrue(self.command("-deactivate"))
        self.assertTrue(wait_for(lambda: not self.saver_running()), "the saver outlived its window")


if __name__ == "__main__":
    unittest.main(verbosity=2)

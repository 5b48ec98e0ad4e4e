#!/usr/bin/env python3
"""cpack -G DEB of the build: the package installs the layout under /usr, depends on the
libraries the programs link and on the fonts, and lintian finds no error in it.

usage: debian_package_test.py BUILD_DIR CPACK
"""
import glob
import os
import subprocess
import sys
import tempfile
import unittest

CPACK = sys.argv.pop(2) if len(sys.argv) > 2 else "cpack"
BUILD = sys.argv.pop(1) if len(sys.argv) > 1 else "build"


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, check=False)


class DebianPackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix="quarle-deb-")
        result = run(CPACK, "-G", "DEB", "--config", os.path.join(BUILD, "CPackConfig.cmake"),
                     "-D", "CPACK_INSTALL_PREFIX=/usr", "-D", "CPACK_PACKAGING_INSTALL_PREFIX=/usr",
                     "-B", cls.scratch.name)
        packages = glob.glob(os.path.join(cls.scratch.name, "*.deb"))
        if result.returncode != 0 or len(packages) != 1:
            raise AssertionError("cpack made no package:\n" + result.stdout + result.stderr)
        cls.package = packages[0]

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_it_depends_on_what_the_programs_need(self):
        depends = [entry.strip().split()[0] for entry in run("dpkg-deb", "-f", self.package, "Depends").stdout.split(",")]
        for package in ("libsdl2-2.0-0", "libx11-6", "libfreetype6", "libfontconfig1", "libstdc++6", "libc6",
                        "fonts-liberation2"):
            self.assertIn(package, depends)

    def test_it_installs_the_layout_under_usr(self):
        contents = run("dpkg-deb", "-c", self.package).stdout
        for path in ("./usr/bin/quarle", "./usr/bin/dibtool", "./usr/libexec/xscreensaver/quarle",
                     "./usr/share/xscreensaver/config/quarle.xml",
                     "./usr/share/applications/screensavers/quarle.desktop", "./usr/share/man/man1/quarle.1.gz",
                     "./usr/share/doc/quarle/copyright", "./usr/share/quarle/beachball.bmp"):
            self.assertIn(" " + path + "\n", contents)
        unpacked = os.path.join(self.scratch.name, "unpacked")
        run("dpkg-deb", "-x", self.package, unpacked)
        with open(os.path.join(unpacked, "usr/share/applications/screensavers/quarle.desktop"), encoding="utf-8") as f:
            self.assertIn("\nExec=/usr/libexec/xscreensaver/quarle -root\n", f.read())

    def test_lintian_finds_no_error(self):
        result = run("lintian", "--fail-on", "error", "--no-tag-display-limit", self.package)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)

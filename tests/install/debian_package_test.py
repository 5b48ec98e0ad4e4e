#!/usr/bin/env python3
"""cpack -G DEB of the build: the package installs the layout under /usr, depends on the
libraries the programs link and on the fonts, its programs carry Debian's hardening, and
lintian --pedantic finds nothing to warn of. The Debian source package (debian/) builds from
the packages that scripts/install-deps.sh installs.

usage: debian_package_test.py BUILD_DIR CPACK
"""
import glob
import os
import re
import subprocess
import sys
import tempfile
import unittest

CPACK = sys.argv.pop(2) if len(sys.argv) > 2 else "cpack"
BUILD = sys.argv.pop(1) if len(sys.argv) > 1 else "build"
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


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
        # X font packages are recommended, never depended on; the text falls back to Liberation.
        recommends = [entry.strip() for entry in run("dpkg-deb", "-f", self.package, "Recommends").stdout.split(",")]
        self.assertEqual(recommends, ["xfonts-100dpi", "xfonts-75dpi"])
        self.assertNotIn("xfonts-100dpi", depends)

    def test_it_installs_the_layout_under_usr(self):
        contents = run("dpkg-deb", "-c", self.package).stdout
        for path in ("./usr/bin/quarle", "./usr/bin/dibtool",
                     "./usr/share/xscreensaver/config/quarle.xml",
                     "./usr/share/applications/screensavers/quarle.desktop", "./usr/share/man/man1/quarle.1.gz",
                     "./usr/share/doc/quarle/copyright", "./usr/share/quarle/beachball.bmp"):
            self.assertIn(" " + path + "\n", contents)
        unpacked = os.path.join(self.scratch.name, "unpacked")
        run("dpkg-deb", "-x", self.package, unpacked)
        with open(os.path.join(unpacked, "usr/share/applications/screensavers/quarle.desktop"), encoding="utf-8") as f:
            self.assertIn("\nExec=/usr/libexec/xscreensaver/quarle -root\n", f.read())

    def test_the_daemons_path_is_a_link_to_the_one_program(self):
        contents = run("dpkg-deb", "-c", self.package).stdout
        self.assertRegex(contents, r"\n(l[rwx-]{9}) [^\n]* \./usr/libexec/xscreensaver/quarle -> \.\./\.\./bin/quarle\n")

    def test_the_programs_are_hardened(self):
        unpacked = os.path.join(self.scratch.name, "hardened")
        run("dpkg-deb", "-x", self.package, unpacked)
        for program in ("usr/bin/quarle", "usr/bin/dibtool"):
            path = os.path.join(unpacked, program)
            header = run("readelf", "-h", "-d", path).stdout
            self.assertIn("Position-Independent Executable", header, program)
            self.assertRegex(header, r"FLAGS_1\)\s+Flags:.*\bNOW\b", program)
            self.assertIn("GNU_RELRO", run("readelf", "-l", path).stdout, program)
            symbols = run("readelf", "--dyn-syms", "-W", path).stdout
            self.assertRegex(symbols, r"__\w+_chk", program + ": fortified functions")
            self.assertIn("__stack_chk_fail", symbols, program)

    def test_lintian_pedantic_finds_nothing_to_warn_of(self):
        result = run("lintian", "--pedantic", "--fail-on", "warning", "--tag-display-limit", "0", self.package)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        warned = [line for line in result.stdout.splitlines() if re.match(r"[EWP]: ", line)]
        self.assertEqual(warned, [], result.stdout)


class DebianSourcePackageTest(unittest.TestCase):
    def test_it_builds_from_what_install_deps_installs(self):
        with open(os.path.join(SOURCE, "debian", "control"), encoding="utf-8") as f:
            control = f.read()
        field = re.search(r"^Build-Depends:(.*?)^\S", control, re.M | re.S).group(1)
        wanted = {entry.strip().split()[0] for entry in field.split(",") if entry.strip()}
        with open(os.path.join(SOURCE, "scripts", "install-deps.sh"), encoding="utf-8") as f:
            script = re.sub(r"#[^\n]*", "", f.read())
        lists = dict(re.findall(r"^(\w+)_packages=\((.*?)\)", script, re.M | re.S))
        building = set(lists["saver"].split())
        wanted.discard("debhelper-compat")  # debhelper's
        self.assertIn("debhelper", lists["test"].split())
        self.assertEqual(wanted - building, set(), "Build-Depends that install-deps.sh does not install")
        libraries = {package for package in building if package.endswith("-dev")}
        self.assertEqual(libraries - wanted, set(), "libraries the build links that Build-Depends lacks")

    def test_the_rules_take_debians_hardening(self):
        with open(os.path.join(SOURCE, "debian", "rules"), encoding="utf-8") as f:
            self.assertIn("DEB_BUILD_MAINT_OPTIONS = hardening=+all", f.read())


if __name__ == "__main__":
    unittest.main(verbosity=2)

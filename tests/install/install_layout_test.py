#!/usr/bin/env python3
"""cmake --install into a scratch prefix: the programs, the sample, and what the screen-saver
daemons read (the config XML, the desktop entry), the manual pages and the licence.

usage: install_layout_test.py BUILD_DIR
"""
import gzip
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

BUILD = sys.argv.pop(1) if len(sys.argv) > 1 else "build"

# The saver's own defaults, as control.ini gives them without a key.
DEFAULTS = {"--speed": 50, "--x": -110, "--y": 0, "--velocity": 5, "--gravity": 3}
ON_BY_DEFAULT = {"--sound", "--pause"}


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, check=False, **kwargs)


class InstallLayoutTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix="quarle-install-")
        cls.prefix = os.path.join(cls.scratch.name, "prefix")
        result = run("cmake", "--install", BUILD, "--prefix", cls.prefix)
        if result.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + result.stdout + result.stderr)
        cls.hack = os.path.join(cls.prefix, "libexec", "xscreensaver", "quarle")

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def test_every_file_lies_where_the_daemons_and_users_look(self):
        for program in (("bin", "quarle"), ("bin", "dibtool"), ("libexec", "xscreensaver", "quarle")):
            self.assertTrue(os.access(self.path(*program), os.X_OK), program)
        for data in (("share", "quarle", "beachball.bmp"),
                     ("share", "xscreensaver", "config", "quarle.xml"),
                     ("share", "applications", "screensavers", "quarle.desktop"),
                     ("share", "man", "man1", "quarle.1.gz"), ("share", "man", "man1", "dibtool.1.gz"),
                     ("share", "doc", "quarle", "copyright"), ("share", "doc", "quarle", "changelog.gz")):
            self.assertTrue(os.path.isfile(self.path(*data)), data)
        with open(self.path("share", "doc", "quarle", "copyright"), encoding="utf-8") as licence:
            text = licence.read()
        self.assertIn("License: Expat", text)
        self.assertIn("the Quarle authors", text)

    def test_the_daemons_path_is_a_link_to_the_one_program(self):
        hack = self.path("libexec", "xscreensaver", "quarle")
        self.assertTrue(os.path.islink(hack))
        self.assertEqual(os.readlink(hack), os.path.join("..", "..", "bin", "quarle"))
        self.assertEqual(os.path.realpath(hack), os.path.realpath(self.path("bin", "quarle")))

    def test_the_desktop_entry_starts_the_installed_saver_and_validates(self):
        entry = self.path("share", "applications", "screensavers", "quarle.desktop")
        with open(entry, encoding="utf-8") as file:
            keys = dict(line.rstrip("\n").split("=", 1) for line in file if "=" in line)
        self.assertEqual(keys["Exec"], self.hack + " -root")
        self.assertEqual(keys["TryExec"], self.hack)
        self.assertIn("Screensaver", keys["Categories"].split(";"))
        result = run("desktop-file-validate", entry)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotRegex(result.stdout + result.stderr, "error:|warning:")

    def settings_of_help(self):
        """The settings options that `quarle --help` names, each as a list of its spellings."""
        help_text = run(self.path("bin", "quarle"), "--help").stdout
        section = help_text.split("Settings for this run", 1)[1]
        names = []
        for line in section.splitlines()[1:]:
            names.append(re.findall(r"--[a-z-]+", line.split("  ", 2)[1]))
        return names

    def test_the_config_names_every_setting_with_the_savers_defaults(self):
        tree = ElementTree.parse(self.path("share", "xscreensaver", "config", "quarle.xml"))
        root = tree.getroot()
        self.assertEqual(root.tag, "screensaver")
        self.assertEqual(root.get("name"), "quarle")
        self.assertTrue(root.findtext("_description", "").strip())
        named = {}
        for widget in root.iter():
            for attribute in ("arg", "arg-set", "arg-unset"):
                if widget.get(attribute):
                    named[widget.get(attribute).split()[0]] = widget
        settings = self.settings_of_help()
        accepted = {name for spellings in settings for name in spellings}
        self.assertEqual(len(accepted), 10, accepted)
        self.assertLessEqual(set(named), accepted, "the config passes options the program does not take")
        for spellings in settings:
            for name in spellings:
                if name.startswith("--no-"):
                    continue
                off = "--no-" + name[2:]
                if name in ON_BY_DEFAULT:  # a check box that is on: unchecking it passes --no-...
                    self.assertIn(off, named, name)
                    self.assertEqual(named[off].tag, "boolean")
                elif name in DEFAULTS:
                    self.assertIn(name, named, name)
                    self.assertEqual(named[name].tag, "number")
                    self.assertEqual(int(named[name].get("default")), DEFAULTS[name], name)
                    low, high = int(named[name].get("low")), int(named[name].get("high"))
                    self.assertLessEqual(low, DEFAULTS[name])
                    self.assertGreaterEqual(high, DEFAULTS[name])
                else:
                    self.assertEqual(name, "--image")
                    self.assertEqual(named[name].tag, "file")

    def test_the_saver_takes_every_argument_the_config_can_give(self):
        tree = ElementTree.parse(self.path("share", "xscreensaver", "config", "quarle.xml"))
        image = self.path("share", "quarle", "beachball.bmp")
        for widget in tree.getroot().iter():
            arguments = []
            if widget.tag == "number":
                arguments = [widget.get("arg").replace("%", widget.get(edge)) for edge in ("low", "high", "default")]
            elif widget.tag == "boolean":
                arguments = [widget.get(a) for a in ("arg-set", "arg-unset") if widget.get(a)]
            elif widget.tag == "file":
                arguments = [widget.get("arg").replace("%", image)]
            for argument in arguments:
                with self.subTest(argument=argument):
                    windir = os.path.join(self.scratch.name, "windows")
                    result = run(self.hack, "--headless", "--until", "200", "--windir", windir, "--image", image,
                                 *argument.split(), "/s")
                    self.assertEqual((result.returncode, result.stderr), (124, ""))

    def test_the_manual_pages_render_without_warnings(self):
        for page in ("quarle.1.gz", "dibtool.1.gz"):
            with gzip.open(self.path("share", "man", "man1", page), "rt", encoding="utf-8") as file:
                source = file.read()
            result = run("groff", "-man", "-Tutf8", "-ww", "-z", input=source)
            self.assertEqual((result.returncode, result.stderr), (0, ""), page)


if __name__ == "__main__":
    unittest.main(verbosity=2)

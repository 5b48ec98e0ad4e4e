#!/usr/bin/env python3
"""The built quarle on a Wayland compositor of the test's own: a headless sway (its screen
read back with grim) and weston's headless backend, which offers no seat. Compositors refuse
to run as root, so as root the test runs them, and quarle, as nobody; a test without its
compositor is skipped and says so.

usage: wayland_saver_test.py QUARLE VIRTUAL_POINTER VIRTUAL_KEYBOARD
"""
import glob
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from saver_test_support import (DEADLINE, IMAGE_COLOUR, hand_to_unprivileged_user, solid_bmp,  # noqa: E402
                                unprivileged_user_prefix, wait_for)

KEYBOARD = sys.argv.pop(3) if len(sys.argv) > 3 else "build/tests/screen/quarle_wayland_keyboard"
POINTER = sys.argv.pop(2) if len(sys.argv) > 2 else "build/tests/screen/quarle_wayland_pointer"
QUARLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/app/quarle"
IMAGE_WIDTH, IMAGE_HEIGHT = 40, 30
BLACK = (0, 0, 0)
CAPTION_BLUE = (0x00, 0x00, 0x80)  # an active caption
DESKTOP_GREY = (0xC0, 0xC0, 0xC0)
# Keys by their kernel numbers (linux/input-event-codes.h), and as quarle reports them.
KEY_A, KEY_LEFTSHIFT, KEY_END, KEY_BACKSPACE, KEY_7, KEY_3, KEY_ENTER, KEY_F9 = 30, 42, 107, 14, 8, 4, 28, 67
KEY_LEFTCTRL, KEY_HOME, KEY_C, KEY_V, KEY_4, KEY_5 = 29, 102, 46, 47, 5, 6
CODE_A, CODE_SHIFT = 0x41, 0x10
# Libraries that only drawing with OpenGL brings in.
OPENGL_LIBRARIES = re.compile(r"/lib(EGL|GL|GLX|GLdispatch|LLVM|gallium|glapi)[-_.]|_dri\.so")
# The image's colour on a 16-colour display: the nearest of the sixteen.
IMAGE_ON_VGA = (0x80, 0x80, 0x00)


def indexed_bmp(width, height, rgb=IMAGE_COLOUR):
    """An 8-bit BMP file of one colour, which its colour table holds."""
    row = (width + 3) & ~3
    table = bytes((rgb[2], rgb[1], rgb[0], 0))
    pixels = b"\0" * row * height
    header = struct.pack("<2sIHHI", b"BM", 58 + len(pixels), 0, 0, 58)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835, 1, 0)
    return header + info + table + pixels


class Picture:
    """A screen as grim gives it (binary PPM)."""

    def __init__(self, ppm):
        fields = ppm.split(maxsplit=4)
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise AssertionError("grim gave no 8-bit PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = fields[4]

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.data[offset:offset + 3])

    def box_of(self, colour):
        """The smallest rectangle (left, top, right, bottom; exclusive) around `colour`, with
        the number of its pixels."""
        needle = bytes(colour)
        xs, ys, count = [], [], 0
        for y in range(self.height):
            row = self.data[3 * y * self.width:3 * (y + 1) * self.width]
            start = row.find(needle)
            while start >= 0:
                if start % 3 == 0:
                    xs.append(start // 3)
                    ys.append(y)
                    count += 1
                start = row.find(needle, start + 1)
        if not count:
            return None, 0
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1), count

    def count(self, colour):
        return self.box_of(colour)[1]


class WaylandSession:
    """A scratch folder that the unprivileged user owns: its runtime folder, Windows
    folder, a copy of quarle (the build tree may lie where that user cannot reach) and the
    runs' output."""

    def __init__(self):
        self.scratch = tempfile.mkdtemp(prefix="quarle-wayland-")
        os.chmod(self.scratch, 0o755)
        self.runtime = os.path.join(self.scratch, "runtime")
        self.windir = os.path.join(self.scratch, "windows")
        for folder in (self.runtime, self.windir):
            os.mkdir(folder, 0o700)
        self.quarle = os.path.join(self.scratch, "quarle")
        self.pointer = os.path.join(self.scratch, "pointer")
        self.keyboard = os.path.join(self.scratch, "keyboard")
        for program, copy in ((QUARLE, self.quarle), (POINTER, self.pointer), (KEYBOARD, self.keyboard)):
            shutil.copy(program, copy)
            os.chmod(copy, 0o755)
        with open(os.path.join(self.windir, "image.bmp"), "wb") as file:
            file.write(solid_bmp(IMAGE_WIDTH, IMAGE_HEIGHT))
        with open(os.path.join(self.windir, "control.ini"), "w", encoding="utf-8") as file:
            file.write("[ScreenSaver.Quarle]\nFileName=%s\nSound=0\n" % os.path.join(self.windir, "image.bmp"))
        for folder, _, files in os.walk(self.scratch):
            for name in [folder] + [os.path.join(folder, f) for f in files]:
                hand_to_unprivileged_user(name)
        self.processes = []
        self.logs = []
        self.display = None

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        for log in self.logs:
            log.close()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def environment(self, **more):
        # The sanitizer build's leak report: the libraries that SDL loads for Wayland are
        # unloaded again before it is made, so their allocations come without names that a
        # suppression could match. The X screen tests check quarle's own code for leaks.
        environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.scratch,
                       "XDG_RUNTIME_DIR": self.runtime, "LANG": "C.UTF-8", "ASAN_OPTIONS": "detect_leaks=0"}
        if self.display:
            environment["WAYLAND_DISPLAY"] = self.display
        environment.update(more)
        return environment

    def start(self, name, command, environment):
        """Starts `command` as the unprivileged user, its output in NAME.log."""
        log = open(os.path.join(self.scratch, name + ".log"), "w", encoding="utf-8")
        self.logs.append(log)
        process = subprocess.Popen(unprivileged_user_prefix() + command, env=environment, stdout=log,
                                   stderr=subprocess.STDOUT, cwd=self.scratch)
        self.processes.append(process)
        return process

    def log(self, name):
        with open(os.path.join(self.scratch, name + ".log"), encoding="utf-8", errors="replace") as file:
            return file.read()

    def start_compositor(self, command, environment):
        """Starts the compositor and waits for its socket; False when none appeared."""
        compositor = self.start("compositor", command, environment)

        def socket():
            names = [os.path.basename(path) for path in glob.glob(os.path.join(self.runtime, "wayland-*"))
                     if not path.endswith(".lock")]
            return names[0] if names else None

        wait_for(lambda: socket() is not None or compositor.poll() is not None)
        self.display = socket()
        return self.display is not None

    def run_quarle(self, name, args, windir=None, **environment):
        trace = os.path.join(self.scratch, name + ".jsonl")
        command = [self.quarle, "--windir", windir or self.windir, "--trace", trace] + args
        return self.start(name, command, self.environment(SDL_AUDIODRIVER="dummy", **environment))

    def trace(self, name):
        path = os.path.join(self.scratch, name + ".jsonl")
        if not os.path.exists(path):
            return ""
        with open(path, encoding="utf-8") as file:
            return file.read()

    def inputs(self, name, kind):
        """The input events of KIND in the run's trace so far."""
        events = []
        for line in self.trace(name).splitlines():
            try:
                event = json.loads(line)
            except ValueError:
                continue  # a line still being written
            if event.get("ev") == "input" and event.get("kind") == kind:
                events.append(event)
        return events

    def windir_copy(self, name):
        """A Windows folder of its own with the session's settings, for a run that changes them."""
        windir = os.path.join(self.scratch, name)
        os.makedirs(windir, exist_ok=True)
        shutil.copy(os.path.join(self.windir, "control.ini"), windir)
        for path in (windir, os.path.join(windir, "control.ini")):
            hand_to_unprivileged_user(path)
        return windir


def ended_cleanly(process, session, name):
    """The run NAME exited by itself (no crash), and its trace's last line says so."""
    try:
        status = process.wait(DEADLINE)
    except subprocess.TimeoutExpired:
        return False, "still running"
    lines = session.trace(name).strip().splitlines()
    expected = '"ev": "exit", "code": %d}' % status
    return status >= 0 and bool(lines) and lines[-1].endswith(expected), "status %d, trace ends %r" % (
        status, lines[-1] if lines else None)


@unittest.skipUnless(shutil.which("sway") and shutil.which("grim"),
                     "no sway and grim here (scripts/install-deps.sh installs them): the saver on Wayland is not tested")
class SwayTest(unittest.TestCase):
    """One headless sway for every case, its output's size changed between them."""

    @classmethod
    def setUpClass(cls):
        cls.session = WaylandSession()
        config = os.path.join(cls.session.scratch, "sway.conf")
        # F9 is a binding of sway's own, which leaves a mark when it runs.
        cls.shortcut_mark = os.path.join(cls.session.runtime, "shortcut-ran")
        with open(config, "w", encoding="utf-8") as file:
            file.write("output HEADLESS-1 mode 1024x768\nbindsym F9 exec touch %s\n" % cls.shortcut_mark)
        os.chmod(config, 0o644)
        environment = cls.session.environment(WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                                              WLR_RENDERER="pixman")
        if not cls.session.start_compositor(["sway", "--config", config], environment):
            log = cls.session.log("compositor")
            cls.session.close()
            raise AssertionError("sway did not start:\n" + log)

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def capture(self):
        result = subprocess.run(unprivileged_user_prefix() + ["grim", "-t", "ppm", "-"],
                                env=self.session.environment(), capture_output=True, check=False)
        if result.returncode != 0:
            return None
        return Picture(result.stdout)

    def set_output_size(self, width, height):
        sockets = glob.glob(os.path.join(self.session.runtime, "sway-ipc.*.sock"))
        self.assertTrue(sockets, "sway has no IPC socket")
        result = subprocess.run(unprivileged_user_prefix() + ["swaymsg", "output", "HEADLESS-1", "mode",
                                                              "%dx%d" % (width, height)],
                                env=self.session.environment(SWAYSOCK=sockets[0]), capture_output=True, text=True,
                                check=False)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertTrue(wait_for(lambda: (lambda p: p and (p.width, p.height) == (width, height))(self.capture())))

    def saver_picture(self):
        """Where the image is, when the whole output is black with the image on it."""
        picture = self.capture()
        if picture is None:
            return None
        box, count = picture.box_of(IMAGE_COLOUR)
        if box is None or count != (box[2] - box[0]) * (box[3] - box[1]):
            return None
        if count + picture.count(BLACK) != picture.width * picture.height:
            return None
        return box

    def wait_for_moves(self, saver, moves):
        """The image seen whole in `moves` more places on a black output."""
        places = []

        def moved():
            box = self.saver_picture()
            if box is not None and (not places or places[-1] != box):
                places.append(box)
            return len(places) > moves or saver.poll() is not None

        wait_for(moved)
        return places

    def start_pointer(self):
        """A virtual pointer, moved by send(COMMAND) (wayland_virtual_pointer.cpp)."""
        pointer = subprocess.Popen(unprivileged_user_prefix() + [self.session.pointer], env=self.session.environment(),
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

        def send(command):
            pointer.stdin.write(command + "\n")
            pointer.stdin.flush()
            self.assertEqual(pointer.stdout.readline(), "ok\n", "the virtual pointer failed: " + command)

        def close():
            pointer.stdin.close()
            pointer.stdout.close()
            pointer.wait(DEADLINE)

        return send, close

    def start_keyboard(self):
        """A virtual keyboard, its keys tapped by tap("tap KEY...") (wayland_virtual_keyboard.cpp)."""
        keyboard = subprocess.Popen(unprivileged_user_prefix() + [self.session.keyboard],
                                    env=self.session.environment(), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    text=True)

        def tap(*keys, command="tap"):
            keyboard.stdin.write("%s %s\n" % (command, " ".join(str(key) for key in keys)))
            keyboard.stdin.flush()
            self.assertEqual(keyboard.stdout.readline(), "ok\n", "the virtual keyboard failed: %r" % (keys,))

        def close():
            keyboard.stdin.close()
            keyboard.stdout.close()
            keyboard.wait(DEADLINE)

        return tap, close

    def tap_until(self, tap, key, reached):
        """Taps KEY until reached(): a keyboard that the seat gains reaches the window a little later."""
        def tapped():
            if reached():
                return True
            tap(key)
            return False

        return wait_for(tapped)

    def test_sdl_videodriver_x11_keeps_quarle_off_wayland(self):
        """As with SDL's own choice of drivers: asked for X, it looks for no compositor."""
        saver = self.session.run_quarle("x11-asked", ["/s"], SDL_VIDEODRIVER="x11")
        status = saver.wait(DEADLINE)
        output = self.session.log("x11-asked")
        self.assertEqual(status, 1, output)
        self.assertTrue(output.startswith("quarle: cannot open the screen: "), output)

    def test_the_saver_maps_no_opengl_with_its_sound_playing(self):
        """The host of our own draws with the CPU and leaves SDL the sound alone: nothing of
        OpenGL's is loaded, which would bring tens of megabytes of Mesa and LLVM with it."""
        self.set_output_size(1024, 768)
        windir = self.session.windir_copy("sounding")
        with open(os.path.join(windir, "control.ini"), encoding="utf-8") as file:
            settings = file.read()
        with open(os.path.join(windir, "control.ini"), "w", encoding="utf-8") as file:
            file.write(settings.replace("Sound=0", "Sound=1"))
        saver = self.session.run_quarle("no-opengl", ["--x", "200", "--y", "100", "/s"], windir=windir)

        def sounded():
            return any(json.loads(line).get("ev") == "sound" for line in self.session.trace("no-opengl").splitlines()
                       if line.endswith("}"))

        self.assertTrue(wait_for(lambda: sounded() or saver.poll() is not None) and saver.poll() is None,
                        "no bounce sound:\n" + self.session.log("no-opengl"))
        self.assertGreater(len(self.wait_for_moves(saver, 2)), 2, "no saver:\n" + self.session.log("no-opengl"))
        with open("/proc/%d/maps" % saver.pid, encoding="utf-8") as file:
            loaded = sorted({line.split()[-1] for line in file if OPENGL_LIBRARIES.search(line)})
        self.assertEqual(loaded, [])
        saver.send_signal(signal.SIGTERM)
        clean, why = ended_cleanly(saver, self.session, "no-opengl")
        self.assertTrue(clean, why + "\n" + self.session.log("no-opengl"))

    def test_a_key_ends_the_saver(self):
        self.set_output_size(1024, 768)
        for start in range(2):
            with self.subTest(start=start):
                name = "key%d" % start
                saver = self.session.run_quarle(name, ["--x", "200", "--y", "100", "/s"])
                self.assertGreater(len(self.wait_for_moves(saver, 2)), 2, "no saver:\n" + self.session.log(name))
                tap, close = self.start_keyboard()
                ended = self.tap_until(tap, KEY_A, lambda: saver.poll() is not None)
                close()
                self.assertTrue(ended, "keys did not end the saver:\n" + self.session.log(name))
                self.assertEqual(saver.returncode, 0, self.session.log(name))
                self.assertIn(CODE_A, [event["key"] for event in self.session.inputs(name, "key_down")])

    def open_dialog_with_keyboard(self, name):
        """The configuration dialog on a Windows folder of its own, and a keyboard that it has."""
        windir = self.session.windir_copy(name)
        dialog = self.session.run_quarle(name, ["/c"], windir=windir)
        self.assertTrue(wait_for(lambda: self.dialog_shown() or dialog.poll() is not None) and dialog.poll() is None,
                        "no dialog:\n" + self.session.log(name))
        tap, close = self.start_keyboard()
        self.addCleanup(close)
        has_keyboard = self.tap_until(tap, KEY_LEFTSHIFT, lambda: CODE_SHIFT in [
            event["key"] for event in self.session.inputs(name, "key_down")])
        self.assertTrue(has_keyboard, "the dialog never had the keyboard:\n" + self.session.log(name))
        return dialog, windir, tap

    def ended_by_ok(self, dialog, name, windir):
        """The dialog ended by its OK, with the interval that it stored."""
        try:
            status = dialog.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            status = None
        # OK ends the dialog with TRUE, which is the program's status.
        self.assertEqual(status, 1, "Return did not press OK:\n" + self.session.log(name))
        with open(os.path.join(windir, "control.ini"), encoding="utf-8") as file:
            return [line for line in file.read().splitlines() if line.startswith("Speed=")]

    @unittest.skipUnless(shutil.which("wl-copy") and shutil.which("wl-paste"),
                         "no wl-clipboard here (scripts/install-deps.sh installs it): the clipboard is not tested")
    def test_the_dialogs_edit_pastes_and_copies_through_the_desktops_clipboard(self):
        # wl-copy goes on in the background, offering the text until another program copies.
        copied = subprocess.run(unprivileged_user_prefix() + ["wl-copy", "42"], env=self.session.environment(),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False, timeout=DEADLINE)
        self.assertEqual(copied.returncode, 0)
        dialog, windir, tap = self.open_dialog_with_keyboard("clipboard")
        tap(*([KEY_END] + [KEY_BACKSPACE] * 6))
        tap(KEY_LEFTCTRL, command="down")
        tap(KEY_V)  # pastes another program's 42
        tap(KEY_LEFTCTRL, command="up")
        tap(KEY_5)
        tap(KEY_LEFTSHIFT, command="down")
        tap(KEY_HOME)
        tap(KEY_LEFTSHIFT, command="up")
        tap(KEY_LEFTCTRL, command="down")
        tap(KEY_C)  # copies the edit's 425 for the other programs
        tap(KEY_LEFTCTRL, command="up")

        def pasted():
            result = subprocess.run(unprivileged_user_prefix() + ["wl-paste", "--no-newline"],
                                    env=self.session.environment(), capture_output=True, text=True, check=False,
                                    timeout=DEADLINE)
            return result.stdout

        self.assertTrue(wait_for(lambda: pasted() == "425"), "another program pastes %r" % pasted())
        tap(KEY_ENTER)
        self.assertEqual(self.ended_by_ok(dialog, "clipboard", windir), ["Speed=425"])

    def test_the_saver_keeps_the_compositors_shortcuts_off(self):
        """A binding of sway's does not run over the saver: its key reaches the saver, which ends."""
        self.set_output_size(1024, 768)
        saver = self.session.run_quarle("shortcut", ["--x", "200", "--y", "100", "/s"])
        self.assertGreater(len(self.wait_for_moves(saver, 2)), 2, "no saver:\n" + self.session.log("shortcut"))
        tap, close = self.start_keyboard()
        ended = self.tap_until(tap, KEY_F9, lambda: saver.poll() is not None)
        close()
        self.assertFalse(os.path.exists(self.shortcut_mark), "sway ran its binding over the saver")
        self.assertTrue(ended, "F9 did not reach the saver:\n" + self.session.log("shortcut"))
        self.assertEqual(saver.returncode, 0, self.session.log("shortcut"))

    def test_typing_into_the_configuration_dialog_reaches_its_edit(self):
        """The interval's edit has the keyboard when the dialog opens: what is typed there is
        kept when Return presses OK."""
        dialog, windir, tap = self.open_dialog_with_keyboard("typed")
        tap(*([KEY_END] + [KEY_BACKSPACE] * 6 + [KEY_7, KEY_3, KEY_ENTER]))
        self.assertEqual(self.ended_by_ok(dialog, "typed", windir), ["Speed=73"])
        self.assertEqual([event["text"] for event in self.session.inputs("typed", "character")], ["7", "3"])

    def test_the_first_pointer_report_is_the_start_and_the_fourth_pixel_ends_the_saver(self):
        # Wayland tells a window where the pointer is only once it enters the window. The
        # pointer is parked first, so that its entry is no move of its own.
        picture = self.capture()
        layout = "%d %d" % (picture.width, picture.height)
        for start in range(3):  # a start that a race ends only sometimes is a fault
            with self.subTest(start=start):
                park, parked = self.start_pointer()
                park("absolute 500 300 " + layout)
                parked()  # the seat has no pointer again
                name = "pointer%d" % start
                saver = self.session.run_quarle(name, ["--x", "200", "--y", "100", "/s"])
                self.assertGreater(len(self.wait_for_moves(saver, 1)), 1, self.session.log(name))
                send, close = self.start_pointer()
                send("absolute 500 300 " + layout)  # enters the saver's window where it was
                self.assertGreater(len(self.wait_for_moves(saver, 2)), 2, "the pointer's entry ended the saver")
                send("move 3 0")
                self.assertGreater(len(self.wait_for_moves(saver, 2)), 2, "3 pixels of movement ended the saver")
                send("move 0 1")
                try:
                    status = saver.wait(DEADLINE)
                except subprocess.TimeoutExpired:
                    status = None
                close()
                self.assertEqual(status, 0, "the fourth pixel did not end the saver:\n" + self.session.log(name))

    def test_the_saver_covers_the_output_with_its_moving_image_and_sigterm_ends_it(self):
        runs = 0
        for width, height in ((1024, 768), (1280, 1024)):
            self.set_output_size(width, height)
            for start in range(2):  # a start that shows the picture only sometimes is a fault
                with self.subTest(output="%dx%d" % (width, height), start=start):
                    name = "saver%d" % runs
                    runs += 1
                    saver = self.session.run_quarle(name, ["--x", "200", "--y", "100", "/s"])  # whole on the screen
                    places = self.wait_for_moves(saver, 3)
                    self.assertGreater(len(places), 3, "no moving image on a black output:\n" + self.session.log(name))
                    # At the bottom the image may reach past the edge for a step.
                    whole = [box for box in places if (box[2] - box[0], box[3] - box[1]) == (IMAGE_WIDTH, IMAGE_HEIGHT)]
                    self.assertTrue(whole, "never shown whole at its size: %r" % places)
                    # Larger than the image: a place that it left stayed on the screen.
                    trails = [box for box in places if box[2] - box[0] > IMAGE_WIDTH or box[3] - box[1] > IMAGE_HEIGHT]
                    self.assertFalse(trails, "the image left pixels behind: %r" % places)
                    saver.send_signal(signal.SIGTERM)
                    clean, why = ended_cleanly(saver, self.session, name)
                    self.assertTrue(clean, why + "\n" + self.session.log(name))

    def test_the_saver_follows_its_output_through_a_change_of_size(self):
        """The screen that it draws in a buffer of its window's size goes on when the window
        takes another size, and comes back to it."""
        self.set_output_size(1024, 768)
        saver = self.session.run_quarle("resized", ["--x", "200", "--y", "100", "/s"])
        for width, height, shown_width in ((1024, 768, IMAGE_WIDTH), (1280, 1024, IMAGE_WIDTH * 5 // 4),
                                           (1024, 768, IMAGE_WIDTH)):
            with self.subTest(output="%dx%d" % (width, height)):
                self.set_output_size(width, height)
                places = self.wait_for_moves(saver, 3)
                self.assertGreater(len(places), 3, "no moving image:\n" + self.session.log("resized"))
                widths = {box[2] - box[0] for box in places if box[0] > 0 and box[2] < width}
                self.assertIn(shown_width, widths, "not shown at the window's scale: %r" % places)
        saver.send_signal(signal.SIGTERM)
        clean, why = ended_cleanly(saver, self.session, "resized")
        self.assertTrue(clean, why + "\n" + self.session.log("resized"))

    def test_a_protected_saver_ends_by_a_signal_with_its_number(self):
        """Never with the 0 of the right password: a daemon that stops it locks for itself."""
        windir = os.path.join(self.session.scratch, "protected")
        os.makedirs(windir, exist_ok=True)
        with open(os.path.join(windir, "control.ini"), "w", encoding="utf-8") as file:
            file.write("[ScreenSaver.Quarle]\nFileName=%s\nSound=0\nPWProtected=1\n\n[ScreenSaver]\nPassword=w@$4@y\n"
                       % os.path.join(self.session.windir, "image.bmp"))
        os.chmod(windir, 0o777)  # the compositor's user reads it
        for number, status in ((signal.SIGTERM, 143), (signal.SIGINT, 130)):
            with self.subTest(signal=number.name):
                name = "protected-" + number.name
                saver = self.session.run_quarle(name, ["--x", "200", "--y", "100", "/s"], windir=windir)
                self.assertGreater(len(self.wait_for_moves(saver, 2)), 2, "no saver:\n" + self.session.log(name))
                saver.send_signal(number)
                clean, why = ended_cleanly(saver, self.session, name)
                self.assertTrue(clean, why + "\n" + self.session.log(name))
                self.assertEqual(saver.returncode, status)

    def dialog_shown(self):
        """A dialog with its caption on the desktop's grey."""
        picture = self.capture()
        if picture is None:
            return False
        caption, _ = picture.box_of(CAPTION_BLUE)
        return caption is not None and caption[2] - caption[0] >= 200 and picture.count(DESKTOP_GREY) > 10000

    def test_the_configuration_dialog_shows_and_sigterm_ends_it(self):
        dialog = self.session.run_quarle("dialog", ["/c"])
        self.assertTrue(wait_for(lambda: self.dialog_shown() or dialog.poll() is not None) and dialog.poll() is None,
                        "no dialog with its caption on the desktop's grey:\n" + self.session.log("dialog"))
        dialog.send_signal(signal.SIGTERM)
        clean, why = ended_cleanly(dialog, self.session, "dialog")
        self.assertTrue(clean, why + "\n" + self.session.log("dialog"))

    def test_on_a_16_colour_display_the_image_shows_in_its_nearest_vga_colour(self):
        self.set_output_size(1024, 768)
        for start in range(2):  # a start that shows a colour of its own only sometimes is a fault
            with self.subTest(start=start):
                name = "vga16-saver%d" % start
                saver = self.session.run_quarle(name, ["--display", "vga16", "--x", "200", "--y", "100", "/s"])

                def image_shown():
                    picture = self.capture()
                    box, count = picture.box_of(IMAGE_ON_VGA) if picture else (None, 0)
                    return (box is not None and count == IMAGE_WIDTH * IMAGE_HEIGHT
                            and count + picture.count(BLACK) == picture.width * picture.height)

                self.assertTrue(wait_for(lambda: image_shown() or saver.poll() is not None) and saver.poll() is None,
                                "no image in its nearest VGA colour on black:\n" + self.session.log(name))
                saver.send_signal(signal.SIGTERM)
                clean, why = ended_cleanly(saver, self.session, name)
                self.assertTrue(clean, why + "\n" + self.session.log(name))

    def test_on_a_256_colour_display_the_image_realises_its_own_colour(self):
        self.set_output_size(1024, 768)
        image = os.path.join(self.session.scratch, "indexed.bmp")
        with open(image, "wb") as file:
            file.write(indexed_bmp(IMAGE_WIDTH, IMAGE_HEIGHT))
        hand_to_unprivileged_user(image)
        for start in range(2):  # a start that shows another colour only sometimes is a fault
            with self.subTest(start=start):
                name = "vga256-saver%d" % start
                saver = self.session.run_quarle(
                    name, ["--display", "vga256", "--image", image, "--x", "200", "--y", "100", "/s"])

                def image_shown():
                    picture = self.capture()
                    box, count = picture.box_of(IMAGE_COLOUR) if picture else (None, 0)
                    return (box is not None and count == IMAGE_WIDTH * IMAGE_HEIGHT
                            and count + picture.count(BLACK) == picture.width * picture.height)

                self.assertTrue(wait_for(lambda: image_shown() or saver.poll() is not None) and saver.poll() is None,
                                "no image in its own colour on black:\n" + self.session.log(name))
                saver.send_signal(signal.SIGTERM)
                clean, why = ended_cleanly(saver, self.session, name)
                self.assertTrue(clean, why + "\n" + self.session.log(name))


@unittest.skipUnless(shutil.which("sway") and shutil.which("grim"),
                     "no sway and grim here (scripts/install-deps.sh installs them): two outputs are not tested")
class SwayTwoOutputsTest(unittest.TestCase):
    """A headless sway with a second output of another size right of the first: the saver
    bounces on the first and shows the same screen, fitted, on the second."""
    FIRST, SECOND, THIRD = "HEADLESS-1", "HEADLESS-2", "HEADLESS-3"
    FIRST_SIZE, SECOND_SIZE, THIRD_SIZE = (1024, 768), (1280, 1024), (800, 600)
    # The first's 1024 x 768 fitted to 1280 x 1024: a quarter larger, 32 black rows above and below.
    FITTED = (IMAGE_WIDTH * 5 // 4, IMAGE_HEIGHT * 5 // 4)

    capture_all = SwayTest.capture
    start_pointer = SwayTest.start_pointer
    start_keyboard = SwayTest.start_keyboard
    tap_until = SwayTest.tap_until

    @classmethod
    def setUpClass(cls):
        cls.session = WaylandSession()
        config = os.path.join(cls.session.scratch, "sway.conf")
        with open(config, "w", encoding="utf-8") as file:
            file.write("output %s mode %dx%d position 0 0\n" % ((cls.FIRST,) + cls.FIRST_SIZE))
            file.write("output %s mode %dx%d position %d 0\n" % ((cls.SECOND,) + cls.SECOND_SIZE + (cls.FIRST_SIZE[0],)))
            # Made by a case, while a saver runs.
            file.write("output %s mode %dx%d position %d 0\n" % (
                (cls.THIRD,) + cls.THIRD_SIZE + (cls.FIRST_SIZE[0] + cls.SECOND_SIZE[0],)))
        os.chmod(config, 0o644)
        environment = cls.session.environment(WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                                              WLR_RENDERER="pixman")
        if not cls.session.start_compositor(["sway", "--config", config], environment):
            log = cls.session.log("compositor")
            cls.session.close()
            raise AssertionError("sway did not start:\n" + log)
        cls.swaymsg(cls, "create_output")
        if not wait_for(lambda: cls.capture_output(cls, cls.SECOND) is not None):
            cls.session.close()
            raise AssertionError("sway made no second output")

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def swaymsg(self, *command):
        sockets = glob.glob(os.path.join(self.session.runtime, "sway-ipc.*.sock"))
        if not sockets:
            raise AssertionError("sway has no IPC socket")
        result = subprocess.run(unprivileged_user_prefix() + ["swaymsg"] + list(command),
                                env=self.session.environment(SWAYSOCK=sockets[0]), capture_output=True, text=True,
                                check=False)
        if result.returncode != 0:
            raise AssertionError("swaymsg %s: %s" % (" ".join(command), result.stdout + result.stderr))
        return result.stdout

    def capture_output(self, output):
        result = subprocess.run(unprivileged_user_prefix() + ["grim", "-t", "ppm", "-o", output, "-"],
                                env=self.session.environment(), capture_output=True, check=False)
        return Picture(result.stdout) if result.returncode == 0 else None

    def image_on(self, output):
        """Where the image is on OUTPUT, when all of it is black with the image on it."""
        picture = self.capture_output(output)
        if picture is None:
            return None
        box, count = picture.box_of(IMAGE_COLOUR)
        if box is None or count != (box[2] - box[0]) * (box[3] - box[1]):
            return None
        return box if count + picture.count(BLACK) == picture.width * picture.height else None

    def moves_on_both(self, saver, moves):
        """The image's places on each output, till it was seen in MOVES more on both."""
        places = {self.FIRST: [], self.SECOND: []}

        def moved():
            for output, seen in places.items():
                box = self.image_on(output)
                if box is not None and (not seen or seen[-1] != box):
                    seen.append(box)
            return min(len(seen) for seen in places.values()) > moves or saver.poll() is not None

        wait_for(moved)
        return places

    def start_saver(self, name):
        saver = self.session.run_quarle(name, ["--x", "200", "--y", "100", "/s"])
        self.addCleanup(lambda: saver.poll() is not None or saver.kill())  # none left over a failed case
        places = self.moves_on_both(saver, 2)
        for output, seen in places.items():
            self.assertGreater(len(seen), 2, "no moving image on a black %s: %r (status %r)\n%s%s" % (
                output, places, saver.poll(), self.session.log(name), self.session.trace(name)[-2000:]))
        return saver, places

    def stop(self, saver, name):
        saver.send_signal(signal.SIGTERM)
        clean, why = ended_cleanly(saver, self.session, name)
        self.assertTrue(clean, why + "\n" + self.session.log(name))

    def test_the_saver_moves_on_both_outputs_the_second_fitted_to_its_size(self):
        for start in range(2):  # a start that misses an output only sometimes is a fault
            with self.subTest(start=start):
                name = "both%d" % start
                saver, places = self.start_saver(name)
                sizes = {output: {(box[2] - box[0], box[3] - box[1]) for box in seen} for output, seen in places.items()}
                self.assertIn((IMAGE_WIDTH, IMAGE_HEIGHT), sizes[self.FIRST], places)
                fitted = {size for size in sizes[self.SECOND] if abs(size[0] - self.FITTED[0]) <= 1}
                self.assertTrue(fitted and all(abs(height - self.FITTED[1]) <= 1 for _, height in fitted),
                                "not fitted to the second output: %r" % places)
                # The black borders: the screen's top left is 32 rows down the second output.
                tops = [box[1] for box in places[self.SECOND]]
                self.assertTrue(all(top >= 32 for top in tops), "drawn over the border: %r" % places)
                self.stop(saver, name)

    def layout(self):
        """The desktop's width and height, over every output that there is."""
        rects = [output["rect"] for output in json.loads(self.swaymsg("-t", "get_outputs")) if output["active"]]
        return "%d %d" % (max(r["x"] + r["width"] for r in rects), max(r["y"] + r["height"] for r in rects))

    def focused_output(self):
        def output_of_focus(node, output):
            output = node["name"] if node.get("type") == "output" else output
            if node.get("focused"):
                return output
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = output_of_focus(child, output)
                if found:
                    return found
            return None

        return output_of_focus(json.loads(self.swaymsg("-t", "get_tree")), None)

    def test_a_key_or_the_fourth_pixel_over_the_second_output_ends_the_saver(self):
        on_second = "absolute %d 500 %s" % (self.FIRST_SIZE[0] + 600, self.layout())
        for ender in ("key", "pointer"):
            for start in range(2):  # a start that a race ends only sometimes is a fault
                with self.subTest(ender=ender, start=start):
                    park, parked = self.start_pointer()
                    park(on_second)  # the second output's window gets the pointer, and with it the keyboard
                    parked()
                    name = "second-%s%d" % (ender, start)
                    saver, _ = self.start_saver(name)
                    focused = self.focused_output()
                    self.assertEqual(focused, self.SECOND, "the pointer over the second output did not focus it")
                    if ender == "key":
                        tap, close = self.start_keyboard()
                        ended = self.tap_until(tap, KEY_A, lambda: saver.poll() is not None)
                        close()
                        self.assertTrue(ended, "a key did not end the saver:\n" + self.session.log(name))
                        self.assertIn(CODE_A, [event["key"] for event in self.session.inputs(name, "key_down")])
                    else:
                        send, close = self.start_pointer()
                        send(on_second)  # enters the second output's window where it was
                        self.assertGreater(min(len(seen) for seen in self.moves_on_both(saver, 1).values()), 1,
                                           "the pointer's entry ended the saver:\n" + self.session.log(name))
                        # Counted in the screen's pixels: 4 of the output's are 3 of the screen's,
                        # 600 / 1.25 = 480 to 604 / 1.25 = 483.
                        send("move 4 0")
                        self.assertGreater(min(len(seen) for seen in self.moves_on_both(saver, 1).values()), 1,
                                           "3 pixels of movement ended the saver:\n" + self.session.log(name))
                        send("move 1 0")
                        try:
                            saver.wait(DEADLINE)
                        except subprocess.TimeoutExpired:
                            pass
                        close()
                        self.assertEqual(saver.returncode, 0, "the fourth pixel did not end the saver:\n"
                                         + self.session.log(name))
                        # 600, 500 of the second output shows 600 / 1.25, (500 - 32) / 1.25 of the screen.
                        moves = [tuple(event["at"]) for event in self.session.inputs(name, "move")]
                        self.assertEqual(moves, [(480, 374), (483, 374), (484, 374)], self.session.log(name))
                    self.assertEqual(saver.returncode, 0, self.session.log(name))

    def test_an_output_that_comes_while_the_saver_runs_takes_a_window(self):
        saver, _ = self.start_saver("output-comes")
        self.swaymsg("create_output")  # HEADLESS-3, right of the others
        seen = []

        def moved():
            box = self.image_on(self.THIRD)
            if box is not None and (not seen or seen[-1] != box):
                seen.append(box)
            return len(seen) > 2 or saver.poll() is not None

        self.assertTrue(wait_for(moved) and saver.poll() is None,
                        "no moving image on the new output: %r\n%s" % (seen, self.session.log("output-comes")))
        # 1024 x 768 fitted to 800 x 600: the image at 800 / 1024 of its size, give or take
        # the pixel that a scale not whole rounds.
        fitted = (IMAGE_WIDTH * 800 / 1024, IMAGE_HEIGHT * 800 / 1024)
        self.assertTrue(all(abs(box[2] - box[0] - fitted[0]) <= 1 and abs(box[3] - box[1] - fitted[1]) <= 1
                            for box in seen), seen)
        self.stop(saver, "output-comes")


@unittest.skipUnless(shutil.which("weston"), "no weston here: the compositor without a seat is not tested")
class SeatlessCompositorTest(unittest.TestCase):
    """SDL 2.26 crashes in SDL_Init on weston's headless backend, which offers no seat."""

    def setUp(self):
        self.session = WaylandSession()
        self.addCleanup(self.session.close)
        command = ["weston", "--backend=headless-backend.so", "--socket=wayland-7", "--width=640", "--height=480"]
        self.assertTrue(self.session.start_compositor(command, self.session.environment()),
                        "weston did not start:\n" + self.session.log("compositor"))

    def test_quarle_says_why_instead_of_crashing(self):
        cases = [
            ("SDL's own choice", {}, "quarle: found no display (DISPLAY is not set, WAYLAND_DISPLAY is 'wayland-7': "
             "its compositor offers no seat (no keyboard, no pointer), which SDL cannot start on)"),
            ("Wayland asked for", {"SDL_VIDEODRIVER": "wayland"}, "quarle: cannot open the screen: WAYLAND_DISPLAY is "
             "'wayland-7': its compositor offers no seat (no keyboard, no pointer), which SDL cannot start on"),
        ]
        for number, (what, environment, first_line) in enumerate(cases):
            with self.subTest(what):
                name = "saver%d" % number
                saver = self.session.run_quarle(name, ["/s"], **environment)
                status = saver.wait(DEADLINE)
                output = self.session.log(name)
                self.assertEqual(status, 1, output)
                self.assertEqual(output.splitlines()[0], first_line, output)


if __name__ == "__main__":
    unittest.main(verbosity=2)

"""The program on a real X11 desktop: Xvfb with the openbox window manager,
and the program started on it, driven with real key events (XTEST).
Shared by the desktop tests."""
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

SCREEN = (1024, 768)
MAIN, LAW, ABOUT = "Обчислення сили, що діє на тіло", "Другий закон Ньютона", "Про програму"


def run(*command, check=True):
    return subprocess.run(command, check=check, capture_output=True, text=True).stdout


def wait_for(condition, what, timeout=20.0, logs=()):
    """Waits for condition() to be true and returns its value; when it stays
    false, fails, with the named log files' ends in the report."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    report = "waited in vain for " + what
    for log in logs:
        report += "\n-- %s:\n%s" % (log, tail(log))
    raise AssertionError(report)


def tail(path, lines=40):
    try:
        with open(path, errors="replace") as file:
            return "".join(file.readlines()[-lines:]) or "(empty)"
    except OSError as error:
        return "(%s)" % error


def session_folders():
    """What every desktop session has before its first X server: the folder
    of the X servers' sockets, world-writable with the sticky bit, as the
    system's tmpfiles make it. XWayland cannot listen without it (Xvfb makes
    it itself), and on a new machine nothing has made it yet."""
    try:
        os.mkdir("/tmp/.X11-unix", 0o1777)
        os.chmod("/tmp/.X11-unix", 0o1777)  # past the umask
    except FileExistsError:
        pass


class Keyboard:
    """Real key events by key code (XTEST), as a keyboard sends them: the key
    that carries the keysym, with the modifiers' own keys held around it.
    xdotool looks for a key and a level of its own, and with the keymap of
    newer releases it holds Alt_L down with F1 (xev shows it): the program
    then rightly sees Alt+F1, not F1."""

    MODIFIERS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L", "super": "Super_L"}

    def __init__(self):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x11, self.xtst = x11, xtst
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            raise AssertionError("no X display for the keyboard")

    def code(self, name):
        keysym = self.x11.XStringToKeysym(name.encode())
        code = self.x11.XKeysymToKeycode(self.display, keysym) if keysym else 0
        if not code:
            raise AssertionError("no key for " + name)
        return code

    def codes(self, combination):
        """The key codes of "F1", "ctrl+v", "shift+Tab", "alt+x" ..., modifiers first."""
        *modifiers, key = combination.split("+")
        return [self.code(self.MODIFIERS[modifier.lower()]) for modifier in modifiers] + [self.code(key)]

    # How long a key stays down, as under a finger. A key that closes a window
    # (Return in a message box) must have done so before its release comes:
    # with a screen reader, Qt holds each key event until the reader has seen
    # it, and a release held for a window that meanwhile went away is never
    # freed (a leak at exit under the sanitizers).
    HOLD = 0.1

    def press(self, combination, release=True):
        for code in self.codes(combination):
            self.xtst.XTestFakeKeyEvent(self.display, code, True, 0)
        self.x11.XFlush(self.display)
        if release:
            time.sleep(self.HOLD)
            self.release(combination)

    def release(self, combination):
        for code in reversed(self.codes(combination)):
            self.xtst.XTestFakeKeyEvent(self.display, code, False, 0)
        self.x11.XFlush(self.display)

    def close(self):
        self.x11.XCloseDisplay(self.display)


TOOLS = ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "xrdb", "xmodmap", "xclip")


class Desktop:
    """Xvfb at the dpi with openbox, for the whole run."""

    def __init__(self, dpi, tools=()):
        missing = [tool for tool in TOOLS + tuple(tools) if not shutil.which(tool)]
        if missing:
            raise SystemExit("missing: " + ", ".join(missing))
        session_folders()
        self.dir = tempfile.mkdtemp()
        os.chmod(self.dir, 0o700)
        # A runtime folder of its own: the accessibility bus puts its socket there.
        os.environ["XDG_RUNTIME_DIR"] = self.dir
        self.logs = {name: os.path.join(self.dir, name + ".log") for name in ("Xvfb", "openbox")}
        fd_read, fd_write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(fd_write), "-screen", "0", "%dx%dx24" % SCREEN, "-dpi", str(dpi),
             "-nolisten", "tcp", "-noreset"], pass_fds=[fd_write],
            stdout=subprocess.DEVNULL, stderr=open(self.logs["Xvfb"], "w"))
        os.close(fd_write)
        display = b""
        while not display.endswith(b"\n"):
            chunk = os.read(fd_read, 16)
            if not chunk:  # Xvfb ended without a display
                self.xvfb.wait()
                raise SystemExit("Xvfb did not start (code %s):\n%s" % (self.xvfb.returncode,
                                                                          tail(self.logs["Xvfb"])))
            display += chunk
        os.close(fd_read)
        os.environ["DISPLAY"] = ":" + display.decode().strip()
        os.environ.pop("QT_QPA_PLATFORM", None)
        os.environ.pop("WAYLAND_DISPLAY", None)
        # Qt's scale comes from the desktop's font dpi.
        subprocess.run(["xrdb", "-nocpp", "-merge"], input="Xft.dpi: %d\n" % dpi, text=True, check=True)
        # The Cyrillic letters typed here get keys of their own before any program
        # starts (a key remapped just before it is pressed may reach a program
        # that reads the new map late as another letter).
        subprocess.run(["xmodmap", "-e", "keycode 253 = Cyrillic_ha Cyrillic_HA",
                        "-e", "keycode 254 = Cyrillic_ef Cyrillic_EF"], check=True)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                   stderr=open(self.logs["openbox"], "w"))
        wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in run("xprop", "-root", check=False), "openbox",
                 logs=self.logs.values())

    def close(self):
        self.wm.terminate()
        self.xvfb.terminate()
        self.wm.wait()
        self.xvfb.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


class Program:
    """The program, started for one test; its standard error is kept for the report."""

    def __init__(self, program, env=None):
        """program: its path, or a command that runs it (["wine", path])."""
        self.stderr = tempfile.TemporaryFile(mode="w+")
        self.keyboard = None
        command = [program] if isinstance(program, str) else list(program)
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=self.stderr,
                                        env=dict(os.environ, **(env or {})))
        try:
            self.main = wait_for(lambda: self.find(MAIN), "the main window")
            wait_for(lambda: self.active() == self.main, "the main window's activation")
        except AssertionError as error:
            self.process.kill()
            self.process.wait()
            raise AssertionError("%s\n-- the program's standard error:\n%s" % (error, self.errors())) from None

    def find(self, title):
        """The visible window of ours with that title, or None."""
        ids = run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid), check=False).split()
        for id in ids:
            if run("xdotool", "getwindowname", id, check=False).strip() == title:
                return id
        return None

    def windows_shown(self):
        """All our mapped windows, drop-down menus included."""
        return len(run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid), check=False).split())

    def active(self):
        return run("xdotool", "getactivewindow", check=False).strip()

    def keys(self, *keys):
        if self.keyboard is None:
            self.keyboard = Keyboard()
        for key in keys:
            self.keyboard.press(key)
            time.sleep(0.05)
        time.sleep(0.15)

    def show(self, key, title):
        self.keys(key)
        return wait_for(lambda: self.find(title), title)

    def ended(self, timeout=15.0):
        try:
            self.process.wait(timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def errors(self):
        self.stderr.seek(0)
        return self.stderr.read()

    def close(self):
        """Ends the program as a user does (F4 in the main window): it must end
        with code 0, which a leak found at exit under the sanitizers fails."""
        try:
            if self.process.poll() is None:
                self.keys("Escape", "Escape")  # out of a drop-down and the menu bar
                run("xdotool", "windowactivate", "--sync", self.main, check=False)
                # F4 held until the program has ended: with a screen reader, Qt
                # keeps a copy of each key event until the reader has seen it,
                # and a release that came with the press would still be held
                # (and reported as a leak) when the program ends.
                self.keys()
                self.keyboard.press("F4", release=False)
                ended = self.ended()
                self.keyboard.release("F4")
                if not ended:
                    self.process.kill()
                    self.process.wait()
                    raise AssertionError("F4 did not end the program")
            if self.process.returncode != 0:
                raise AssertionError("the program ended with code %d" % self.process.returncode)
        finally:
            if self.keyboard:
                self.keyboard.close()
            errors = self.errors()
            if errors:
                print("-- the program's standard error:\n" + errors, file=sys.stderr)
            self.stderr.close()

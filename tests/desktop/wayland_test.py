#!/usr/bin/python3
"""The program on a Wayland desktop: weston, with and without XWayland.

    wayland_test.py PROGRAM PROBE_PLUGINS [TEST ...]

Starts weston on its headless back end. With XWayland, the program takes
X11 unless the user chose Wayland; without it, it runs on Wayland. No X11
tool reaches a Wayland client: the probe plug-in drives the program from
inside and prints what it sees.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from x11_desktop import ABOUT, LAW, MAIN, run, session_folders, tail, wait_for

PROGRAM, PROBE_PLUGINS = sys.argv[1], sys.argv[2]


class Weston:
    """A headless weston of its own, with XWayland when asked."""

    count = 0

    def __init__(self, xwayland):
        Weston.count += 1
        self.dir = tempfile.mkdtemp()
        os.chmod(self.dir, 0o700)
        self.socket = "sila-test-%d-%d" % (os.getpid(), Weston.count)
        session_folders()
        log = os.path.join(self.dir, "weston.log")
        output = os.path.join(self.dir, "weston-output.log")  # XWayland's messages too
        command = ["weston", "--backend=headless-backend.so", "--socket=" + self.socket, "--idle-time=0",
                   "--log=" + log] + (["--xwayland"] if xwayland else [])
        self.env = {"XDG_RUNTIME_DIR": self.dir, "WAYLAND_DISPLAY": self.socket, "XDG_SESSION_TYPE": "wayland"}
        with open(output, "w") as sink:
            self.process = subprocess.Popen(command, env=dict(os.environ, **self.env),
                                            stdout=sink, stderr=subprocess.STDOUT)
        self.logs = logs = (log, output)
        wait_for(lambda: os.path.exists(os.path.join(self.dir, self.socket)), "weston's socket", logs=logs)
        self.display = None
        if xwayland:
            found = wait_for(lambda: re.search(r"xserver listening on display (:\d+)", tail(log, 10000)),
                             "XWayland's display", logs=logs)
            self.display = found.group(1)

    def start(self, *arguments, probe=False, **env):
        """The program on this desktop: the session's variables, then the test's
        (None removes one); with the probe plug-in when asked."""
        environment = dict(os.environ, **self.env)
        for name in ("DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME"):
            environment.pop(name, None)
        if self.display:
            environment["DISPLAY"] = self.display
        if probe:
            arguments += ("-plugin", "silaprobe")
            environment["QT_PLUGIN_PATH"] = PROBE_PLUGINS
            # Weston's headless back end has no keyboard: the probe tells Qt that
            # the main window is active, and Qt's Wayland input method would
            # then look for the missing keyboard and crash.
            environment["QT_IM_MODULE"] = "none"
        for name, value in env.items():
            if value is None:
                environment.pop(name, None)
            else:
                environment[name] = value
        return subprocess.Popen([PROGRAM, *arguments], env=environment, text=True,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def probe(self, *arguments, **env):
        """Runs the program driven by the probe to its end: (code, output, errors)."""
        program = self.start(*arguments, probe=True, SILAPROBE_END="F4", SILAPROBE_DIALOGS="1", **env)
        try:
            output, errors = program.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            program.kill()
            output, errors = program.communicate()
            raise AssertionError("the program did not end:\n" + output + errors + self.report())
        return program.returncode, output, errors

    def crashed(self):
        """Whether weston ended on a signal of its own."""
        code = self.process.poll()
        return code is not None and code < 0

    def report(self):
        """Weston's and XWayland's last words, for a failure's message."""
        state = "running" if self.process.poll() is None else "ended with %s" % self.process.returncode
        return "\nweston %s; its log:\n%s\nits output:\n%s" % (state, tail(self.logs[0]), tail(self.logs[1]))

    def x_windows(self):
        """The titles of the X windows on XWayland."""
        tree = run("xwininfo", "-root", "-tree", "-display", self.display, check=False)
        return re.findall(r'^\s+0x[0-9a-f]+ "([^"]*)"', tree, re.MULTILINE)

    def close(self):
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


DIALOGS = ["Dialog: %s of %s" % (title, MAIN) for title in (LAW, ABOUT)]


class WithXWayland(unittest.TestCase):
    def setUp(self):
        self.weston = Weston(xwayland=True)

    def tearDown(self):
        self.weston.close()

    def on_a_working_compositor(self, check):
        """Runs check; should weston itself have crashed meanwhile, runs it
        once more on a fresh weston. Weston 14's X11 window manager now and
        then crashes (in its desktop shell, about one run in forty here) as
        an X11 client's windows go; that is the compositor's fault, and the
        program's X11 connection breaking with it says nothing about the
        program. A second crash fails the test."""
        try:
            check()
        except Exception:
            try:  # a crashing weston may take a moment to end
                self.weston.process.wait(timeout=3)
            except subprocess.TimeoutExpired:
                pass
            if not self.weston.crashed():
                raise
            sys.stderr.write("weston crashed; once more on a fresh one.%s\n" % self.weston.report())
            self.weston.close()
            self.weston = Weston(xwayland=True)
            check()

    def test_the_program_takes_x11_and_its_main_window_is_an_x_window(self):
        def check():
            program = self.weston.start()
            try:
                wait_for(lambda: MAIN in self.weston.x_windows(), "the main window on XWayland")
            finally:
                program.kill()
                program.communicate()
            code, output, errors = self.weston.probe()
            self.assertEqual((code, errors), (0, ""), self.weston.report())
            self.assertIn("Platform: xcb\n", output)
            self.assertIn('Rezult: "25.000000"\n', output)

        self.on_a_working_compositor(check)

    def test_the_users_choice_of_wayland_wins(self):
        for arguments, env in (((), {"QT_QPA_PLATFORM": "wayland"}), (("-platform", "wayland"), {})):
            def check():
                code, output, errors = self.weston.probe(*arguments, **env)
                self.assertEqual((code, errors), (0, ""), "%s%s" % (arguments or env, self.weston.report()))
                self.assertIn("Platform: wayland\n", output, arguments or env)
                self.assertIn('Rezult: "25.000000"\n', output)
                self.assertNotIn(MAIN, self.weston.x_windows())

            self.on_a_working_compositor(check)


class WithoutXWayland(unittest.TestCase):
    def test_the_program_runs_on_wayland_computes_and_ends_with_f4(self):
        weston = Weston(xwayland=False)
        try:
            code, output, errors = weston.probe()
        finally:
            weston.close()
        self.assertEqual(errors, "")  # not a warning
        self.assertEqual(code, 0)
        self.assertEqual(output.splitlines()[:2], ["Platform: wayland", 'Rezult: "25.000000"'])
        # Each dialog is a dialog of the main window: no task of its own.
        self.assertEqual(sorted(output.splitlines()[2:]), sorted(DIALOGS))


if __name__ == "__main__":
    missing = [tool for tool in ("weston", "Xwayland", "xwininfo") if not shutil.which(tool)]
    if missing:
        raise SystemExit("missing: " + ", ".join(missing))
    result = unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)

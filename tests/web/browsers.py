"""The page's browsers, each driven through its own remote protocol behind one
interface, and a static web server on loopback for the page: for the page's
tests and its benchmark.
  Chromium  headless, its DevTools protocol (also a phone's or a tablet's
            screen with touch, by its emulation)
  Firefox   headless, WebDriver BiDi (its remote agent)
  WebKit    WebKitGTK's MiniBrowser through WebKitWebDriver (classic
            WebDriver over HTTP), under an X server of its own (Xvfb)
Every browser starts with a new, empty profile and no network besides
loopback, and is asked the same things: open an address, evaluate a script,
press keys, click or tap at a point, paste text as a soft keyboard gives it,
take a screenshot, tell what the page reported as errors and warnings."""

import base64
import functools
import glob
import http.server
import json
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket


def wait_for(condition, what, timeout=30.0):
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("waited in vain for " + what)
        time.sleep(0.1)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """The page's folder over HTTP on loopback, as a static web server serves it:
    with gzip or brotli where the browser accepts it and the folder has the
    file so compressed beside it (name.gz, name.br), as nginx's gzip_static
    and brotli_static do. `sent` counts what went out, by file and encoding;
    `rate` (bytes a second) makes it a slow line, in every browser."""

    def __init__(self, folder, page="sila.html", rate=None):
        self.sent = []
        handler = functools.partial(PageHandler, directory=folder, sent=self.sent, rate=rate)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.origin = "http://127.0.0.1:%d" % self.httpd.server_address[1]
        self.url = self.origin + "/" + page
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".html": "text/html; charset=utf-8",
                      ".webmanifest": "application/manifest+json", ".png": "image/png"}

    def __init__(self, *args, sent, rate=None, **kwargs):
        self.sent, self.rate = sent, rate
        super().__init__(*args, **kwargs)

    def copyfile(self, source, outputfile):
        if not self.rate:
            return super().copyfile(source, outputfile)
        # A slow line: a tenth of a second's bytes at a time.
        chunk = max(1, int(self.rate / 10))
        while True:
            data = source.read(chunk)
            if not data:
                break
            outputfile.write(data)
            outputfile.flush()
            time.sleep(len(data) / self.rate)

    def send_head(self):
        path = self.translate_path(self.path)
        accepted = [a.strip().split(";")[0] for a in self.headers.get("Accept-Encoding", "").split(",")]
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path + suffix):
                with open(path + suffix, "rb") as file:
                    data = file.read()
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(len(data)))
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                self.sent.append((os.path.basename(path), encoding, len(data)))
                return _Body(data)
        if os.path.isfile(path):
            self.sent.append((os.path.basename(path), "identity", os.path.getsize(path)))
        return super().send_head()

    def log_message(self, *args):
        pass


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        if size is None or size < 0:
            size = len(self.data)
        data, self.data = self.data[:size], self.data[size:]
        return data

    def close(self):
        pass


def _terminate(process):
    if process is None:
        return
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


# Keys by their DOM names, with what each protocol needs: (key, code, Windows
# virtual key, text, WebDriver's key value).
KEYS = {
    "F1": ("F1", "F1", 112, "", "\ue031"), "F3": ("F3", "F3", 114, "", "\ue033"),
    "F4": ("F4", "F4", 115, "", "\ue034"), "F5": ("F5", "F5", 116, "", "\ue035"),
    "F10": ("F10", "F10", 121, "", "\ue03a"), "Tab": ("Tab", "Tab", 9, "", "\ue004"),
    "Return": ("Enter", "Enter", 13, "\r", "\ue007"), "Escape": ("Escape", "Escape", 27, "", "\ue00c"),
    "period": (".", "Period", 190, ".", "."), "e": ("e", "KeyE", 69, "e", "e"),
    "Right": ("ArrowRight", "ArrowRight", 39, "", "\ue014"), "Left": ("ArrowLeft", "ArrowLeft", 37, "", "\ue012"),
    "Down": ("ArrowDown", "ArrowDown", 40, "", "\ue015"), "space": (" ", "Space", 32, " ", " "),
}
for digit in "0123456789":
    KEYS[digit] = (digit, "Digit" + digit, 48 + int(digit), digit, digit)

# What the page reported, gathered in the page itself where a protocol has no
# console of its own to tell (classic WebDriver): installed once the page has
# loaded, which is before the program starts (it starts once its file is
# compiled).
CONSOLE_WATCH = """(() => {
  if (window.silaReports) return;
  window.silaReports = [];
  for (const level of ['error', 'warn']) {
    const original = console[level].bind(console);
    console[level] = (...args) => { window.silaReports.push(level + ': ' + args.join(' ')); original(...args); };
  }
  window.addEventListener('error', e => window.silaReports.push('uncaught: ' + e.message), true);
  window.addEventListener('unhandledrejection', e => window.silaReports.push('unhandled: ' + e.reason));
})()"""


class Browser:
    """What every browser here can do for a test."""

    name = "browser"
    touch = False

    def open(self, url):
        raise NotImplementedError

    def evaluate(self, expression):
        """The value of a script's expression (awaited if it is a promise), through JSON."""
        raise NotImplementedError

    def key(self, name):
        raise NotImplementedError

    def keys(self, *names):
        for name in names:
            self.key(name)
        time.sleep(0.3)

    def click(self, x, y):
        """A click, or a tap on a touch screen, at a point of the page (CSS pixels)."""
        raise NotImplementedError

    def insert_text(self, text):
        """Text as a soft keyboard gives it (all at once, not as key presses)."""
        raise NotImplementedError

    def screenshot(self, path, clip=None):
        raise NotImplementedError

    def reports(self):
        """The page's console errors and warnings, uncaught exceptions and failed loads so far."""
        raise NotImplementedError

    def close(self):
        raise NotImplementedError

    def window_pids(self):
        """The processes whose windows are the browser's (for a window's tools)."""
        return [str(self.process.pid)]


class _OverWebSocket(Browser):
    """A browser driven by JSON commands over a WebSocket, as both Chromium's
    DevTools protocol and WebDriver BiDi are: each command with an id, its
    answer (a result or an error) under that id, events in between."""

    def connect(self, socket):
        self.socket = socket
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise AssertionError("%s: %s %s" % (method, message["error"], message.get("message", "")))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)


class Chromium(_OverWebSocket):
    """Headless Chromium and its DevTools connection; a device's screen (CSS
    size, scale, touch) where `device` gives one: (width, height, scale)."""

    name = "chromium"

    def __init__(self, scale=1, device=None, flags=(), headless=True, url="about:blank"):
        """headless=False: a window on the display of the environment, which
        tells a desktop's screen reader (AT-SPI) what the page holds; url:
        the page it opens with, as one opened from a link, with the keyboard
        in the page."""
        chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        if not chromium:
            raise AssertionError("no Chromium (apt-get install chromium)")
        self.profile = tempfile.mkdtemp(prefix="sila-chromium-")
        # In a window, without the offer to translate the Ukrainian page, which
        # a reader would speak as an alert of its own (Debian 12's Chromium 156
        # still makes it: its reader then says "Translate this page?").
        shown = ["--headless=new"] if headless else ["--force-renderer-accessibility", "--password-store=basic",
                                                     "--disable-features=Translate"]
        command = [chromium, *shown, "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
                   "--window-size=1024,768", "--no-first-run", "--no-default-browser-check",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--disable-gpu", "--disable-dev-shm-usage", "--force-device-scale-factor=%g" % scale,
                   *flags, url]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")  # Chromium's sandbox refuses root
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        wait_for(lambda: os.path.exists(port_file) and open(port_file).read().count("\n") >= 1,
                 "Chromium's DevTools port")
        port = int(open(port_file).read().split("\n")[0])
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port))
        page = next(t for t in targets if t["type"] == "page")
        self.connect(websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60, suppress_origin=True))
        for domain in ("Page", "Runtime", "Log"):
            self.call(domain + ".enable")
        self.touch = device is not None
        if device:
            width, height, device_scale = device
            self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=device_scale, mobile=True)
            self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            self.call("Emulation.setEmitTouchEventsForMouse", enabled=True, configuration="mobile")

    def open(self, url):
        self.events.clear()
        self.call("Page.navigate", url=url)
        wait_for(lambda: self.evaluate("location.href === %s && document.readyState === 'complete'" % json.dumps(url)),
                 "the page's load")

    def evaluate(self, expression):
        # A page that reloads itself ("Запустити знову") drops an evaluation
        # under way: asked again in the new page.
        for attempt in range(50):
            try:
                result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                                   awaitPromise=True)
                break
            except AssertionError as error:
                if "navigated or closed" not in str(error) or attempt == 49:
                    raise
                time.sleep(0.1)
        if "exceptionDetails" in result:
            raise AssertionError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def reports(self):
        self.call("Runtime.evaluate", expression="0")  # takes in the events so far
        found = []
        for event in self.events:
            method, params = event["method"], event.get("params", {})
            if method == "Runtime.consoleAPICalled" and params["type"] in ("error", "assert", "warning"):
                found.append(params["type"] + ": " + " ".join(
                    str(a.get("value", a.get("description"))) for a in params["args"]))
            elif method == "Runtime.exceptionThrown":
                found.append("uncaught: " + params["exceptionDetails"].get("text", "") + " " +
                             str(params["exceptionDetails"].get("exception", {}).get("description")))
            elif method == "Log.entryAdded" and params["entry"]["level"] in ("error", "warning"):
                found.append(params["entry"]["level"] + ": " + params["entry"]["text"] + " " +
                             params["entry"].get("url", ""))
        return found

    def key(self, name):
        key, code, virtual, text, _ = KEYS[name]
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": virtual, "nativeVirtualKeyCode": virtual}
        if text:
            down["text"] = down["unmodifiedText"] = text
        self.call("Input.dispatchKeyEvent", **down)
        time.sleep(0.03)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=virtual, nativeVirtualKeyCode=virtual)
        time.sleep(0.03)

    def click(self, x, y):
        if self.touch:
            point = [{"x": x, "y": y, "radiusX": 5, "radiusY": 5, "force": 1, "id": 0}]
            self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
            time.sleep(0.08)
            self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        else:
            self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
            for kind in ("mousePressed", "mouseReleased"):
                self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
                time.sleep(0.05)
        time.sleep(0.3)

    def insert_text(self, text):
        self.call("Input.insertText", text=text)
        time.sleep(0.3)

    def screenshot(self, path, clip=None):
        params = {"format": "png"}
        if clip:
            params["clip"] = dict(clip, scale=1)
        data = self.call("Page.captureScreenshot", **params)["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))

    def close(self):
        try:
            self.socket.close()
        finally:
            _terminate(self.process)
            shutil.rmtree(self.profile, ignore_errors=True)


def _actions(name=None, point=None):
    """W3C WebDriver input actions (the same in BiDi and in classic WebDriver):
    a key pressed and released, or a left click at a point of the viewport."""
    if name is not None:
        value = KEYS[name][4]
        return [{"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": value}, {"type": "pause", "duration": 30},
            {"type": "keyUp", "value": value}]}]
    x, y = point
    return [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [
        {"type": "pointerMove", "x": int(x), "y": int(y), "duration": 0},
        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 50},
        {"type": "pointerUp", "button": 0}]}]


# Lets a script's value through JSON, awaiting it first.
def _as_json(expression):
    return "Promise.resolve((%s)).then(v => JSON.stringify(v === undefined ? null : v))" % expression


class Firefox(_OverWebSocket):
    """Headless Firefox (ESR) through WebDriver BiDi on its remote agent."""

    name = "firefox"

    def __init__(self, prefs=None, headless=True, url="about:blank"):
        """headless=False: a window on the display of the environment, which
        tells a desktop's screen reader (AT-SPI) what the page holds; url:
        the page it opens with, as one opened from a link, with the keyboard
        in the page."""
        firefox = shutil.which("firefox-esr") or shutil.which("firefox")
        if not firefox:
            raise AssertionError("no Firefox (apt-get install firefox-esr)")
        self.profile = tempfile.mkdtemp(prefix="sila-firefox-")
        settings = {"browser.shell.checkDefaultBrowser": False, "app.update.disabledForTesting": True,
                    "browser.startup.homepage_override.mstone": "ignore", "datareporting.policy.dataSubmissionEnabled": False,
                    "toolkit.telemetry.reportingpolicy.firstRun": False, "network.connectivity-service.enabled": False,
                    "browser.safebrowsing.update.enabled": False, **(prefs or {})}
        with open(os.path.join(self.profile, "user.js"), "w") as file:
            for key, value in settings.items():
                print("user_pref(%s, %s);" % (json.dumps(key), json.dumps(value)), file=file)
        port = free_port()
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            [firefox, *(["--headless"] if headless else []), "--no-remote", "--profile", self.profile,
             "--remote-debugging-port=%d" % port, "--width=1024", "--height=768", url],
            stdout=self.log, stderr=subprocess.STDOUT,
            env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1", **({} if headless else {"GNOME_ACCESSIBILITY": "1"})))

        def connect():
            try:
                # The remote agent refuses a handshake with an Origin header.
                return websocket.create_connection("ws://127.0.0.1:%d/session" % port, timeout=60,
                                                   suppress_origin=True)
            except OSError:
                return None
        self.connect(wait_for(connect, "Firefox's remote agent", 60))
        self.call("session.new", capabilities={"alwaysMatch": {"acceptInsecureCerts": True}})
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.call("session.subscribe", events=["log.entryAdded"])

    def open(self, url):
        self.events.clear()
        self.call("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def evaluate(self, expression):
        result = self.call("script.evaluate", expression=_as_json(expression), awaitPromise=True,
                           target={"context": self.context}, resultOwnership="none")
        if result.get("type") == "exception":
            raise AssertionError("%s: %s" % (expression, result["exceptionDetails"].get("text")))
        value = result["result"]
        return json.loads(value["value"]) if value.get("type") == "string" else None

    def reports(self):
        self.call("browsingContext.getTree")  # takes in the events so far
        return ["%s: %s" % (e["params"].get("level"), e["params"].get("text")) for e in self.events
                if e["method"] == "log.entryAdded" and e["params"].get("level") in ("error", "warn")]

    def key(self, name):
        self.call("input.performActions", context=self.context, actions=_actions(name=name))
        time.sleep(0.03)

    def click(self, x, y):
        self.call("input.performActions", context=self.context, actions=_actions(point=(x, y)))
        time.sleep(0.3)

    def insert_text(self, text):
        raise NotImplementedError("a soft keyboard is tested in Chromium's device emulation")

    def screenshot(self, path, clip=None):
        params = {"context": self.context}
        if clip:
            params["clip"] = dict(clip, type="box")
        data = self.call("browsingContext.captureScreenshot", **params)["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))

    def close(self):
        try:
            try:
                self.call("browser.close")
            except Exception:
                pass
            self.socket.close()
        finally:
            _terminate(self.process)
            self.log.close()
            shutil.rmtree(self.profile, ignore_errors=True)


def _minibrowser():
    found = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser") + glob.glob("/usr/lib/*/webkitgtk-6.0/MiniBrowser"))
    if not found:
        raise AssertionError("no WebKitGTK MiniBrowser (apt-get install webkit2gtk-driver)")
    return found[-1]


class XServer:
    """A private X server (Xvfb) for a browser that needs a display."""

    def __init__(self, size="1280x1024x24"):
        read, write = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", size, "-nolisten", "tcp",
                                         "-noreset"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        self.display = ":" + number

    def close(self):
        _terminate(self.process)


class WebKit(Browser):
    """WebKitGTK (the engine of Safari) as its MiniBrowser, through WebKitWebDriver."""

    name = "webkit"

    def __init__(self, headless=True, url=None):
        """headless=False: MiniBrowser's window on the display of the
        environment, with its accessibility bridge on (what a desktop's
        screen reader reads through AT-SPI); url: the page it opens with.
        Headless: an X server of its own, no bridge."""
        driver = shutil.which("WebKitWebDriver")
        if not driver:
            raise AssertionError("no WebKitWebDriver (apt-get install webkit2gtk-driver)")
        self.x = XServer() if headless else None
        port = free_port()
        self.log = tempfile.TemporaryFile()
        environment = dict(os.environ, GDK_BACKEND="x11", LIBGL_ALWAYS_SOFTWARE="1",
                           WEBKIT_DISABLE_COMPOSITING_MODE="1")
        if headless:
            environment.update(DISPLAY=self.x.display, NO_AT_BRIDGE="1")
        else:
            environment.pop("NO_AT_BRIDGE", None)
        environment.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen([driver, "--port=%d" % port, "--host=127.0.0.1"], stdout=self.log,
                                        stderr=subprocess.STDOUT, env=environment)
        self.base = "http://127.0.0.1:%d" % port
        wait_for(lambda: self._reachable(), "WebKitWebDriver", 30)
        capabilities = {"alwaysMatch": {"webkitgtk:browserOptions": {
            "binary": _minibrowser(), "args": ["--automation", "--geometry=1024x768"]}}}
        self.session = self.request("POST", "/session", {"capabilities": capabilities})["sessionId"]
        if url:
            self.open(url)

    def _reachable(self):
        try:
            urllib.request.urlopen(self.base + "/status", timeout=2).read()
            return True
        except OSError:
            return False

    def request(self, method, path, body=None):
        data = json.dumps(body if body is not None else {}).encode() if method == "POST" else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as error:
            raise AssertionError("%s %s: %s" % (method, path, error.read().decode(errors="replace"))) from None

    def command(self, method, path, body=None):
        return self.request(method, "/session/%s%s" % (self.session, path), body)

    def open(self, url):
        self.command("POST", "/url", {"url": url})
        self.command("POST", "/execute/sync", {"script": CONSOLE_WATCH, "args": []})

    def evaluate(self, expression):
        script = "const done = arguments[0]; %s.then(done, e => done(JSON.stringify({silaError: String(e)})));" % (
            _as_json(expression))
        value = self.command("POST", "/execute/async", {"script": script, "args": []})
        value = json.loads(value) if isinstance(value, str) else None
        if isinstance(value, dict) and "silaError" in value:
            raise AssertionError("%s: %s" % (expression, value["silaError"]))
        return value

    def reports(self):
        # From the page's load event on (classic WebDriver has no console and
        # no script that runs before the page's own): the program starts after
        # it, as its file is compiled.
        return self.evaluate("window.silaReports || []")

    def key(self, name):
        self.command("POST", "/actions", {"actions": _actions(name=name)})
        time.sleep(0.03)

    def click(self, x, y):
        self.command("POST", "/actions", {"actions": _actions(point=(x, y))})
        time.sleep(0.3)

    def insert_text(self, text):
        raise NotImplementedError("a soft keyboard is tested in Chromium's device emulation")

    def screenshot(self, path, clip=None):
        data = base64.b64decode(self.command("GET", "/screenshot"))
        with open(path, "wb") as file:
            file.write(data)

    def close(self):
        try:
            self.command("DELETE", "")
        except Exception:
            pass
        finally:
            _terminate(self.process)
            self.log.close()
            if self.x:
                self.x.close()

    def window_pids(self):
        """MiniBrowser's, which the driver started."""
        return subprocess.run(["pgrep", "-P", str(self.process.pid)], capture_output=True,
                              text=True).stdout.split()


# The browsers of the page's tests by name, with what each needs to start.
def start(name, **options):
    return {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}[name](**options)

"""A small client of the DevTools protocol, talking to a headless chromium over its debugging pipe
(file descriptors 3 and 4, one JSON message per NUL-terminated record). Only the standard library:
no driver, no websocket package."""

import base64
import fcntl
import json
import os
import queue
import re
import subprocess
import threading
import time


class CdpError(Exception):
    pass


class Chromium:
    """A headless chromium with its own empty profile, drawing WebGL 2 on the CPU (SwiftShader)."""

    def __init__(self, executable, profile, log):
        commands_read, commands_write = os.pipe()
        replies_read, replies_write = os.pipe()
        # Out of the way of 3 and 4, which the shell below (bash: dash takes no fd above 9) hands to chromium.
        high_commands = fcntl.fcntl(commands_read, fcntl.F_DUPFD, 10)
        high_replies = fcntl.fcntl(replies_write, fcntl.F_DUPFD, 10)
        os.close(commands_read)
        os.close(replies_write)
        arguments = [
            "--headless=new",
            "--no-sandbox",
            "--remote-debugging-pipe",
            f"--user-data-dir={profile}",
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--ignore-gpu-blocklist",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--mute-audio",
            "--window-size=390,844",
            "about:blank",
        ]
        script = f'exec 3<&{high_commands} 4>&{high_replies} {high_commands}<&- {high_replies}>&-; exec "$0" "$@"'
        self._process = subprocess.Popen(
            ["/bin/bash", "-c", script, executable, *arguments],
            pass_fds=(high_commands, high_replies),
            stdout=log,
            stderr=log,
        )
        os.close(high_commands)
        os.close(high_replies)
        self._commands = os.fdopen(commands_write, "wb", buffering=0)
        self._replies = os.fdopen(replies_read, "rb", buffering=0)
        self._lock = threading.Lock()
        self._next_id = 0
        self._waiting = {}
        self._sessions = {}
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            chunk = self._replies.read(65536)
            if not chunk:
                break
            pending += chunk
            while b"\0" in pending:
                record, pending = pending.split(b"\0", 1)
                self._dispatch(json.loads(record))
        with self._lock:
            for slot in self._waiting.values():
                slot.put({"error": {"message": "chromium went away"}})

    def _dispatch(self, message):
        if "id" in message:
            with self._lock:
                slot = self._waiting.pop(message["id"], None)
            if slot:
                slot.put(message)
            return
        session = self._sessions.get(message.get("sessionId"))
        if session:
            session.event(message["method"], message.get("params", {}))

    def send(self, method, params=None, session_id=None, timeout=30):
        slot = queue.Queue()
        with self._lock:
            self._next_id += 1
            number = self._next_id
            self._waiting[number] = slot
        message = {"id": number, "method": method, "params": params or {}}
        if session_id:
            message["sessionId"] = session_id
        self._commands.write(json.dumps(message).encode() + b"\0")
        try:
            reply = slot.get(timeout=timeout)
        except queue.Empty:
            raise CdpError(f"{method}: no answer in {timeout} s") from None
        if "error" in reply:
            raise CdpError(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    def open_tab(self, width, height, ratio):
        """A new tab showing about:blank, sized as a phone of width x height CSS pixels at this
        pixel ratio, with touch."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session_id = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        tab = Tab(self, target, session_id)
        self._sessions[session_id] = tab
        tab.start(width, height, ratio)
        return tab

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except (CdpError, OSError):
            pass  # gone already: a broken pipe
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()


class Tab:
    def __init__(self, browser, target, session_id):
        self._browser = browser
        self.target = target
        self._session_id = session_id
        self._lines = []
        self._errors = []
        self._changed = threading.Condition()

    def send(self, method, params=None, timeout=30):
        return self._browser.send(method, params, self._session_id, timeout)

    def event(self, method, params):
        with self._changed:
            if method == "Runtime.consoleAPICalled":
                self._lines.append(" ".join(str(arg.get("value", arg.get("description", ""))) for arg in params["args"]))
            elif method == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                self._errors.append(details.get("exception", {}).get("description", details.get("text")))
            self._changed.notify_all()

    def start(self, width, height, ratio):
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.emulate(width, height, ratio)
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def emulate(self, width, height, ratio):
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})

    def before_each_page(self, source):
        self.send("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def lines(self):
        with self._changed:
            return list(self._lines)

    def errors(self):
        with self._changed:
            return list(self._errors)

    def mark(self):
        """Where the console stands now: wait_for_line(since=mark) looks only at later lines."""
        with self._changed:
            return len(self._lines)

    def wait_for_line(self, pattern, since=0, timeout=30):
        """The first console line from `since` on that matches the regular expression, as a match."""
        expression = re.compile(pattern)
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                for line in self._lines[since:]:
                    found = expression.search(line)
                    if found:
                        return found
                left = deadline - time.monotonic()
                if left <= 0:
                    shown = "\n  ".join(self._lines[since:][-15:])
                    raise CdpError(f"no console line like {pattern!r} in {timeout} s; the last ones:\n  {shown}")
                self._changed.wait(left)

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def reload(self):
        self.send("Page.reload", {"ignoreCache": False})

    def evaluate(self, expression, timeout=30):
        result = self.send("Runtime.evaluate",
                           {"expression": expression, "awaitPromise": True, "returnByValue": True},
                           timeout=timeout)
        if "exceptionDetails" in result:
            raise CdpError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=15):
        """Polls a JavaScript expression until it is true."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                if self.evaluate(expression):
                    return
            except CdpError:
                pass  # the page is between documents
            time.sleep(0.1)
        raise CdpError(f"still false after {timeout} s: {expression}")

    def touch(self, kind, points):
        """Touches at page coordinates in CSS pixels: points as [(x, y, finger id), ...]."""
        self.send("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": finger} for x, y, finger in points]})

    def tap(self, x, y, finger=0):
        self.touch("touchStart", [(x, y, finger)])
        self.touch("touchEnd", [])

    def key(self, key, code):
        for kind in ("keyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                 "windowsVirtualKeyCode": 27 if key == "Escape" else 0})

    def screenshot(self, clip=None):
        """The page, or the clip's (x, y, width, height) of it in CSS pixels, as PNG bytes."""
        params = {"format": "png"}
        if clip:
            x, y, width, height = clip
            params["clip"] = {"x": x, "y": y, "width": width, "height": height, "scale": 1}
        return base64.b64decode(self.send("Page.captureScreenshot", params)["data"])

    def close(self):
        self._browser.send("Target.closeTarget", {"targetId": self.target})

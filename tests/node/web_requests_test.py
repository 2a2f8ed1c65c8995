"""The web request probe (boxing_web_probe) run natively, on libcurl, and as the WebAssembly build
under node, on the host's fetch, against one loopback server: both must print the same lines, and
the node build run in a loop of its own, which never hands control back to node, must end its
requests with an error that says why instead of waiting for ever.

    web_requests_test.py --native PROBE --node NODE --script PROBE.js
"""

import argparse
import http.server
import re
import socket
import subprocess
import sys
import threading
import time

PROBE_TIMEOUT = 120
# How long the server waits for something the probe is to do.
WAIT = 10


class State:
    """What the server has seen of the requests that it holds: arrivals and connections closed by
    the client, by path."""

    def __init__(self):
        self.changed = threading.Condition()
        self.arrived = {}
        self.closed = {}

    def reset(self):
        with self.changed:
            self.arrived.clear()
            self.closed.clear()

    def count(self, table, path):
        with self.changed:
            table[path] = table.get(path, 0) + 1
            self.changed.notify_all()

    def wait_for(self, table, path):
        with self.changed:
            self.changed.wait_for(lambda: table.get(path, 0) > 0, timeout=WAIT)
            return table.get(path, 0)


class Handler(http.server.BaseHTTPRequestHandler):
    state = None

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def raw(self, data):
        try:
            self.wfile.write(data)
        except OSError:
            pass
        self.close_connection = True

    def hold(self):
        """Answers nothing until the client lets the connection go."""
        self.connection.settimeout(WAIT)
        try:
            while self.connection.recv(1024):
                pass
            self.state.count(self.state.closed, self.path)
        except OSError:
            pass
        self.close_connection = True

    def trickle(self):
        self.send_response(200)
        self.send_header("Content-Length", "50")
        self.end_headers()
        try:
            for _ in range(50):
                self.wfile.write(b"t")
                time.sleep(0.04)
        except OSError:
            pass
        self.close_connection = True

    def do_GET(self):
        path = self.path
        if path == "/bytes":
            self.answer(200, b"a\x00b\xffc")
        elif path.startswith("/status/"):
            self.answer(int(path[8:]), b"body of " + path[8:].encode())
        elif path == "/hold":
            self.hold()
        elif path == "/hold-cancel":
            self.state.count(self.state.arrived, path)
            self.hold()
        elif path.startswith("/arrived/"):
            count = self.state.wait_for(self.state.arrived, path[len("/arrived"):])
            self.answer(200, b"arrived %d" % count)
        elif path.startswith("/closed/"):
            count = self.state.wait_for(self.state.closed, path[len("/closed"):])
            self.answer(200, b"closed %d" % count)
        elif path == "/trickle":
            self.trickle()
        elif path == "/moved":
            self.answer(307, headers=[("Location", "/bytes")])
        elif path == "/away":
            self.answer(302, headers=[("Location", "http://localhost:%d/bytes" % self.server.server_port)])
        elif path == "/not-http":
            self.raw(b"SSH-2.0-OpenSSH_9.2\r\n")
        elif path == "/huge-header":
            self.raw(b"HTTP/1.1 200 OK\r\nX-Filler: " + b"h" * (1 << 20) +
                     b"\r\nContent-Length: 6\r\n\r\nunseen")
        elif path == "/nothing":
            self.raw(b"")
        elif path == "/cut-short":
            self.raw(b"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc")
        else:
            self.answer(404, b"no such page")

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if self.path == "/echo":
            # Header values as the bytes that came, which the parser read one byte a character.
            probe = self.headers.get("X-Probe", "(none)").encode("latin-1")
            empty = b"present" if "X-Empty" in self.headers else b"absent"
            self.answer(200, b" ".join([b"POST", self.headers.get("Content-Type", "(none)").encode(),
                                        probe, empty, body]))
        elif self.path == "/see-other":
            self.answer(303, headers=[("Location", "/bytes")])
        elif self.path == "/moved-echo":
            self.answer(307, headers=[("Location", "/echo")])
        else:
            self.answer(404, b"no such page")


def closed_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def run(state, command):
    state.reset()
    started = time.monotonic()
    done = subprocess.run(command, capture_output=True, timeout=PROBE_TIMEOUT)
    output = done.stdout.decode("ascii", "replace")
    print("$ %s  (exit %d, %.1f s)\n%s" % (" ".join(command), done.returncode,
                                             time.monotonic() - started, output))
    if done.stderr:
        print("stderr:\n" + done.stderr.decode("utf-8", "replace"))
    if done.returncode != 0:
        raise AssertionError("%s ended with %d" % (command[0], done.returncode))
    return output.splitlines()


# Where the backends know different things: libcurl has read the status line of an answer whose
# headers are too large, which undici gives up on before it says anything of the answer.
STATUS_MAY_DIFFER = {"HugeHeader"}


def comparable(line):
    name = line.split(" ", 1)[0]
    return re.sub(r" status=\d+", " status=?", line) if name in STATUS_MAY_DIFFER else line


def line_of(lines, name):
    found = [line for line in lines if line.split(" ", 1)[0] == name]
    if len(found) != 1:
        raise AssertionError("%r: %d lines, not one" % (name, len(found)))
    return found[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", required=True)
    parser.add_argument("--node", required=True)
    parser.add_argument("--script", required=True)
    options = parser.parse_args()

    state = State()
    Handler.state = state
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d" % server.server_port
    port = str(closed_port())
    failures = []

    def check(what, condition):
        if not condition:
            failures.append(what)

    try:
        native = run(state, [options.native, base, port])
        node = run(state, [options.node, options.script, base, port])
        own_loop = run(state, [options.node, options.script, base, port, "--own-loop"])
    finally:
        server.shutdown()

    shared = [comparable(line) for line in node if not line.startswith("host:")]
    native_shared = [comparable(line) for line in native]
    check("native and node print the same lines", native_shared == shared)
    for line in (set(native_shared) ^ set(shared)):
        print("differs: " + line)
    check("the probe printed its cases", len(native) > 20)
    # What the lines must say, so that two backends wrong the same way do not pass.
    expected = {
        "BytesOfEveryKind": 'BytesOfEveryKind answer status=200 error="" body="a\\x00b\\xffc"',
        "NotFound": 'NotFound answer status=404 error="" body="body of 404"',
        "RefusedPort": 'RefusedPort network-error status=0 error="Couldn\'t connect to server" body=""',
        "NoAnswer": 'NoAnswer network-error status=0 error="Request timed out: no data for 0.3 s" body=""',
        "CancelledInFlight": "CancelledInFlight 0",
        "CancelledClosedByClient": 'CancelledClosedByClient answer status=200 error="" body="closed 1"',
    }
    for name, line in expected.items():
        check("%s: %s" % (name, line), line_of(native, name) == line and line_of(node, name) == line)
    check("the PostEchoed line shows the form and headers as sent",
          line_of(node, "PostEchoed").endswith(
              'body="POST application/x-www-form-urlencoded caf\\xe9 present name=a+b%26c&blob=%FF%00z"'))
    check("node's table of fetches is empty at the end", "host: fetches left in its table 0" in node)

    # Never handing control back: every request to the server ends, none waits for ever.
    stalled = ('network-error status=0 error="No answer can come: this run never returns to the '
               'host\'s event loop between frames" body=""')
    check("BytesOfEveryKind never answered in the program's own loop",
          line_of(own_loop, "BytesOfEveryKind") == "BytesOfEveryKind " + stalled)
    check("a URL without a host fails as it does anywhere",
          line_of(own_loop, "NoHost") == line_of(native, "NoHost"))
    check("the digests are the same in the program's own loop",
          [line for line in own_loop if line.startswith("md5 ")] ==
          [line for line in native if line.startswith("md5 ")])
    check("node's table of fetches is empty after its own loop",
          "host: fetches left in its table 0" in own_loop)

    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

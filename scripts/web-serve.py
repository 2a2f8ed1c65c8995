#!/usr/bin/env python3
"""Serves a folder of the browser build as a static web server would, for a browser on this
machine or a phone beside it.

    scripts/web-serve.py [ADDRESS:]PORT [--cert FILE --key FILE] DIR

ADDRESS is 127.0.0.1 unless given; PORT 0 takes a free port. Every file goes out with its MIME
type (application/wasm for WebAssembly), compressed with gzip where the browser takes it and the
type gains from it, with an ETag and Cache-Control: no-cache, so that a browser asks again each
time and gets "not modified" for what it has. With a certificate and its key it speaks https.
One line per request on stderr: method, path, status and the bytes of the body sent."""

import argparse
import gzip
import hashlib
import http.server
import os
import signal
import socket
import ssl
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
}
# PNG is compressed already; the rest shrinks, WebAssembly and packed assets included.
COMPRESSED = {".html", ".js", ".css", ".wasm", ".data", ".webmanifest", ".json", ".svg", ".txt"}


_said = threading.Lock()


def say(line):
    # Whole lines from every request's thread, never two run together.
    with _said:
        sys.stderr.write(line + "\n")
        sys.stderr.flush()


class Body:
    """A file's bytes as sent, plain and gzipped, read again when the file changes."""

    def __init__(self):
        self._lock = threading.Lock()
        self._by_path = {}

    def get(self, path, gzipped):
        stat = os.stat(path)
        key = (path, gzipped)
        stamp = (stat.st_mtime_ns, stat.st_size, stat.st_ino)
        with self._lock:
            known = self._by_path.get(key)
            if known and known[0] == stamp:
                return known[1], known[2]
        with open(path, "rb") as source:
            data = source.read()
        tag = hashlib.sha256(data).hexdigest()[:32]
        if gzipped:
            data = gzip.compress(data, compresslevel=6, mtime=0)
            tag += "-gzip"
        with self._lock:
            self._by_path[key] = (stamp, data, f'"{tag}"')
        return data, f'"{tag}"'


class Handler(http.server.BaseHTTPRequestHandler):
    def version_string(self):
        return "web-serve"
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass

    def note(self, status, sent):
        say(f"web-serve: {self.command} {self.path} {status} {sent}")

    def file_for(self):
        # Resolved anew for each request, so that swapping the folder (a link) swaps what is served.
        root = os.path.realpath(self.server.folder)
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        parts = [part for part in path.split("/") if part]
        if any(part.startswith(".") for part in parts):
            return None
        candidate = os.path.realpath(os.path.join(root, *parts))
        if not candidate.startswith(root + os.sep) or not os.path.isfile(candidate):
            return None
        return candidate

    def refuse(self, status, text):
        body = (text + "\n").encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)
        self.note(status, len(body))

    def do_GET(self):  # noqa: N802 - the base class's name
        path = self.file_for()
        if path is None:
            self.refuse(404, "not found")
            return
        extension = os.path.splitext(path)[1].lower()
        accepted = self.headers.get("Accept-Encoding", "")
        gzipped = extension in COMPRESSED and "gzip" in accepted
        try:
            data, tag = self.server.bodies.get(path, gzipped)
        except OSError:
            self.refuse(404, "not found")
            return
        fresh = tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]
        self.send_response(304 if fresh else 200)
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        self.send_header("ETag", tag)
        # The names carry no build: every file is asked for again, answered "not modified" when
        # it has not changed. The offline worker, not the HTTP cache, keeps a build for offline.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        if extension in COMPRESSED:
            self.send_header("Vary", "Accept-Encoding")
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        if fresh:
            self.end_headers()
            self.note(304, 0)
            return
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        sent = 0
        if self.command != "HEAD":
            self.wfile.write(data)
            sent = len(data)
        self.note(200, sent)

    do_HEAD = do_GET  # noqa: N815 - the base class's name


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # A client that went away or failed the TLS handshake: one line, the server goes on.
        error = sys.exc_info()[1]
        say(f"web-serve: {client_address[0]}: {error}")


def parse_listen(text):
    address, _, port = text.rpartition(":")
    try:
        number = int(port)
    except ValueError:
        number = -1
    if not 0 <= number <= 65535:
        raise ValueError(f"[ADDRESS:]PORT: expected a port 0 to 65535, got {text!r}")
    return address or "127.0.0.1", number


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("listen", metavar="[ADDRESS:]PORT", nargs="?", default="127.0.0.1:8080")
    parser.add_argument("folder", metavar="DIR")
    parser.add_argument("--cert", help="certificate (PEM) for https")
    parser.add_argument("--key", help="the certificate's private key (PEM)")
    # PORT, the options and DIR in any order, as the usage line shows them.
    options = parser.parse_intermixed_args(arguments)
    try:
        address, port = parse_listen(options.listen)
    except ValueError as error:
        parser.error(str(error))
    if bool(options.cert) != bool(options.key):
        parser.error("--cert and --key go together")
    if not os.path.isdir(options.folder):
        parser.error(f"DIR: {options.folder}: not a folder")
    if ":" in address:
        Server.address_family = socket.AF_INET6
    try:
        server = Server((address, port), Handler)
    except OSError as error:
        print(f"web-serve: {address}:{port}: {error.strerror}", file=sys.stderr)
        return 1
    server.folder = options.folder
    server.bodies = Body()
    scheme = "http"
    if options.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        try:
            context.load_cert_chain(options.cert, options.key)
        except (OSError, ssl.SSLError) as error:
            print(f"web-serve: {options.cert}, {options.key}: {error}", file=sys.stderr)
            return 1
        # Each connection's handshake happens in its own thread, on its first read.
        server.socket = context.wrap_socket(server.socket, server_side=True,
                                            do_handshake_on_connect=False)
        scheme = "https"
    host, bound = server.server_address[:2]
    shown = f"[{host}]" if ":" in host else host
    print(f"web-serve: serving {options.folder} at {scheme}://{shown}:{bound}/", flush=True)
    signal.signal(signal.SIGTERM, lambda *_: threading.Thread(target=server.shutdown).start())
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

"""scripts/web-serve.py run on the loopback for a test, with what it sent, request by request, and
what the folder's worker was told to cache."""

import http.client
import json
import os
import re
import ssl
import subprocess
import sys
import threading

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVE = os.path.join(SOURCE, "scripts", "web-serve.py")


def worker_files(folder):
    """The files the folder's sw.js caches: [{path, size, sha256}, ...]."""
    with open(os.path.join(folder, "sw.js")) as worker:
        text = worker.read()
    return json.loads(re.search(r"const FILES = (\[.*?\]);", text, re.S).group(1))


class Served:
    def __init__(self, folder, port=0, *extra):
        self._process = subprocess.Popen([sys.executable, SERVE, f"127.0.0.1:{port}", *extra, folder],
                                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self._process.stdout.readline()
        found = re.search(r"at ((https?)://127\.0\.0\.1:(\d+)/)", line)
        if not found:
            self._process.kill()
            self._process.wait()
            raise AssertionError(f"web-serve.py did not start: {line!r} {self._process.stderr.read()}")
        self.url, self.scheme, self.port = found.group(1), found.group(2), int(found.group(3))
        self._requests = []
        self._lock = threading.Lock()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for line in self._process.stderr:
            found = re.match(r"web-serve: (\w+) (\S+) (\d+) (\d+)$", line.rstrip("\n"))
            with self._lock:
                self._requests.append((found.group(1), found.group(2), int(found.group(3)),
                                       int(found.group(4))) if found else line.rstrip("\n"))

    def mark(self):
        with self._lock:
            return len(self._requests)

    def requests(self, since=0):
        """(method, path with its query, status, body bytes sent) for each request logged, and the
        server's other lines as they are."""
        with self._lock:
            return list(self._requests[since:])

    def get(self, path, headers=None, method="GET"):
        if self.scheme == "https":
            context = ssl.create_default_context()
            context.check_hostname = False
            context.verify_mode = ssl.CERT_NONE
            connection = http.client.HTTPSConnection("127.0.0.1", self.port, timeout=10, context=context)
        else:
            connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request(method, path, headers=headers or {})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def stop(self):
        """Ends the server; its log is read to the end."""
        if self._process.poll() is None:
            self._process.terminate()
            self._process.wait(timeout=10)
        self._reader.join(timeout=10)
        self._process.stdout.close()
        self._process.stderr.close()

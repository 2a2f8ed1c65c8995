#!/usr/bin/env python3
"""The page's writer (scripts/web-page.py) and the server (scripts/web-serve.py), without a
browser: what the worker is told of each file, the icons, refusals, and what the server sends."""

import gzip
import hashlib
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import png  # noqa: E402
from served import SERVE, Served, worker_files  # noqa: E402

PAGE = os.path.join(SOURCE, "scripts", "web-page.py")


def fake_program(folder, data=False):
    """Stands for em++'s output: the page's writer only reads the bytes."""
    for name, body in (("boxing.js", b"var Module;\n" * 300), ("boxing.wasm", b"\0asm\1\0\0\0" + bytes(4000))):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(body)
    if data:
        with open(os.path.join(folder, "boxing.data"), "wb") as out:
            out.write(bytes(range(256)) * 40)


def write_page(build_id, folder):
    return subprocess.run([sys.executable, PAGE, "--build-id", build_id, "--out", folder],
                          capture_output=True, text=True)


class WebPageTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="boxing-web-page-")
        self.addCleanup(shutil.rmtree, self.folder)

    def test_the_worker_knows_every_file_by_its_size_and_digest(self):
        for with_data in (False, True):
            with self.subTest(data=with_data):
                fake_program(self.folder, data=with_data)
                if not with_data and os.path.exists(os.path.join(self.folder, "boxing.data")):
                    os.unlink(os.path.join(self.folder, "boxing.data"))
                written = write_page("1.2.3-abc", self.folder)
                self.assertEqual(written.returncode, 0, written.stderr)
                files = worker_files(self.folder)
                expected = {"index.html", "boot.js", "page.css", "manifest.webmanifest", "icon-192.png",
                            "icon-512.png", "boxing.js", "boxing.wasm"} | ({"boxing.data"} if with_data else set())
                self.assertEqual({file["path"] for file in files}, expected)
                for file in files:
                    with open(os.path.join(self.folder, file["path"]), "rb") as source:
                        body = source.read()
                    self.assertEqual((file["size"], file["sha256"]), (len(body), hashlib.sha256(body).hexdigest()),
                                     file["path"])

    def test_the_build_id_is_put_in_everywhere(self):
        fake_program(self.folder)
        self.assertEqual(write_page("7.0-rc1", self.folder).returncode, 0)
        for name, shown in (("index.html", 'content="7.0-rc1"'), ("sw.js", 'const BUILD_ID = "7.0-rc1";'),
                            ("manifest.webmanifest", "icon-512.png?v=7.0-rc1")):
            with open(os.path.join(self.folder, name)) as source:
                text = source.read()
            self.assertIn(shown, text, name)
            self.assertNotIn("@BUILD_ID@", text, name)
            self.assertNotIn("@FILES@", text, name)
        with open(os.path.join(self.folder, "manifest.webmanifest")) as source:
            manifest = json.load(source)
        self.assertEqual((manifest["display"], manifest["orientation"]), ("standalone", "any"))
        self.assertEqual([icon["sizes"] for icon in manifest["icons"]], ["192x192", "512x512"])

    def test_bad_input_is_refused_naming_it(self):
        cases = (  # (build id, what to remove first, what the error names)
            ("a b", None, "--build-id"),
            ("x/y", None, "--build-id"),
            ('1"2', None, "--build-id"),
            ("-1", None, "--build-id"),
            ("ok", "boxing.wasm", "boxing.wasm: missing"),
            ("ok", "boxing.js", "boxing.js: missing"),
        )
        for build_id, removed, named in cases:
            with self.subTest(build_id=build_id, removed=removed):
                fake_program(self.folder)
                if removed:
                    os.unlink(os.path.join(self.folder, removed))
                written = write_page(build_id, self.folder)
                self.assertEqual(written.returncode, 1)
                self.assertIn(named, written.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.folder, "sw.js")), "a worker was written anyway")

    def test_a_folder_that_is_not_there_is_named(self):
        written = write_page("ok", os.path.join(self.folder, "nowhere"))
        self.assertEqual(written.returncode, 1)
        self.assertIn("nowhere: not a folder", written.stderr)

    def test_the_icons_are_maskable(self):
        # A launcher may cut the icon to the middle 80% circle: everything outside it is background,
        # and the glove shows inside.
        fake_program(self.folder)
        self.assertEqual(write_page("ok", self.folder).returncode, 0)
        with open(os.path.join(self.folder, "icon-192.png"), "rb") as source:
            icon = png.Image(source.read())
        self.assertEqual((icon.width, icon.height), (192, 192))
        background = icon.pixel(0, 0)
        outside = [(x, y) for y in range(192) for x in range(192)
                   if math.hypot(x + 0.5 - 96, y + 0.5 - 96) > 0.4 * 192 and icon.pixel(x, y) != background]
        self.assertEqual(outside, [])
        self.assertNotEqual(icon.pixel(96, 80), background)
        with open(os.path.join(self.folder, "icon-512.png"), "rb") as source:
            self.assertEqual(png.Image(source.read()).width, 512)


class WebServeTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="boxing-web-serve-")
        self.addCleanup(shutil.rmtree, self.folder)
        self.bodies = {}
        for name in ("index.html", "sw.js", "boxing.js", "boxing.wasm", "boxing.data", "icon-192.png",
                     "manifest.webmanifest", ".hidden"):
            body = (name.encode() + b" ") * 500
            self.bodies[name] = body
            with open(os.path.join(self.folder, name), "wb") as out:
                out.write(body)
        os.mkdir(os.path.join(self.folder, "empty"))
        self.server = Served(self.folder)
        self.addCleanup(self.server.stop)

    def test_each_file_goes_out_with_its_type_and_no_cache(self):
        cases = (  # (path, type, gzipped when asked)
            ("/", "text/html; charset=utf-8", True),
            ("/sw.js", "text/javascript; charset=utf-8", True),
            ("/boxing.wasm", "application/wasm", True),
            ("/boxing.data", "application/octet-stream", True),
            ("/manifest.webmanifest", "application/manifest+json", True),
            ("/icon-192.png", "image/png", False),
        )
        for path, kind, compressible in cases:
            name = path.lstrip("/") or "index.html"
            with self.subTest(path=path):
                response, body = self.server.get(path + "?v=1", {"Accept-Encoding": "gzip, br"})
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), kind)
                self.assertEqual(response.getheader("Cache-Control"), "no-cache")
                self.assertEqual(response.getheader("Content-Encoding"), "gzip" if compressible else None)
                self.assertEqual(gzip.decompress(body) if compressible else body, self.bodies[name])
                plain, plain_body = self.server.get(path)
                self.assertIsNone(plain.getheader("Content-Encoding"))
                self.assertEqual(plain_body, self.bodies[name])

    def test_an_unchanged_file_is_not_sent_again(self):
        response, _ = self.server.get("/boxing.wasm", {"Accept-Encoding": "gzip"})
        tag = response.getheader("ETag")
        again, body = self.server.get("/boxing.wasm", {"Accept-Encoding": "gzip", "If-None-Match": tag})
        self.assertEqual((again.status, body), (304, b""))
        # The plain body has a tag of its own: a gzipped copy's tag does not stand for it.
        plain, body = self.server.get("/boxing.wasm", {"If-None-Match": tag})
        self.assertEqual((plain.status, body), (200, self.bodies["boxing.wasm"]))
        with open(os.path.join(self.folder, "boxing.wasm"), "wb") as out:
            out.write(b"a new build")
        changed, body = self.server.get("/boxing.wasm", {"If-None-Match": tag})
        self.assertEqual((changed.status, body), (200, b"a new build"))

    def test_what_is_not_a_served_file_is_not_found(self):
        for path in ("/missing.js", "/../" + os.path.basename(self.folder) + "/sw.js", "/%2e%2e/etc/passwd",
                     "/.hidden", "/empty", "/empty/"):
            with self.subTest(path=path):
                response, body = self.server.get(path)
                self.assertEqual(response.status, 404, body)

    def test_head_sends_no_body(self):
        response, body = self.server.get("/boxing.js", method="HEAD")
        self.assertEqual((response.status, body), (200, b""))
        self.assertEqual(response.getheader("Content-Length"), str(len(self.bodies["boxing.js"])))

    def test_a_line_per_request_on_stderr(self):
        self.server.get("/boxing.js?v=2")
        self.server.get("/nope")
        self.server.stop()
        self.assertEqual(self.server.requests(), [("GET", "/boxing.js?v=2", 200, len(self.bodies["boxing.js"])),
                                                  ("GET", "/nope", 404, 10)])

    def test_https_with_a_certificate_and_its_key(self):
        if not shutil.which("openssl"):
            self.skipTest("no openssl to make a certificate")
        certificate = os.path.join(self.folder, ".cert.pem")
        key = os.path.join(self.folder, ".key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                        "/CN=127.0.0.1", "-keyout", key, "-out", certificate],
                       check=True, capture_output=True)
        secure = Served(self.folder, 0, "--cert", certificate, "--key", key)
        self.addCleanup(secure.stop)
        self.assertEqual(secure.scheme, "https")
        response, body = secure.get("/boxing.wasm")
        self.assertEqual((response.status, body), (200, self.bodies["boxing.wasm"]))


class WebServeArgumentsTest(unittest.TestCase):
    def test_bad_arguments_are_named(self):
        folder = tempfile.mkdtemp(prefix="boxing-web-serve-")
        self.addCleanup(shutil.rmtree, folder)
        cases = (  # (arguments, what the error names)
            (["127.0.0.1:99999", folder], "PORT"),
            (["localhost:http", folder], "PORT"),
            (["8080", os.path.join(folder, "nowhere")], "nowhere: not a folder"),
            (["8080", "--cert", "c.pem", folder], "--cert and --key go together"),
        )
        for arguments, named in cases:
            with self.subTest(arguments=arguments):
                run = subprocess.run([sys.executable, SERVE, *arguments], capture_output=True, text=True, timeout=10)
                self.assertEqual(run.returncode, 2)
                self.assertIn(named, run.stderr)


if __name__ == "__main__":
    unittest.main()

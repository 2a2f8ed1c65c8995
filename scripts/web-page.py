#!/usr/bin/env python3
"""Writes the browser page around a WebAssembly build: the page, its script and style, the web app
manifest, the icons and the offline worker, into the folder that holds the built program.

    scripts/web-page.py --build-id ID --out DIR

DIR must already hold boxing.js and boxing.wasm (and boxing.data, the preloaded assets, when the
build made one). The build id goes into the page and names the worker's cache; the worker gets the
size and SHA-256 of every file, so that it caches one build whole or not at all."""

import argparse
import hashlib
import json
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import web_icon  # noqa: E402

WEB = os.path.join(os.path.dirname(HERE), "web")
# Copied from web/, the build id put in where it says @BUILD_ID@.
PAGE_FILES = ("index.html", "boot.js", "page.css", "manifest.webmanifest")
ICON_SIZES = (192, 512)
PROGRAM = ("boxing.js", "boxing.wasm")
OPTIONAL_PROGRAM = ("boxing.data",)
BUILD_ID_FORM = re.compile(r"^[A-Za-z0-9][A-Za-z0-9._+-]*$")


class PageError(Exception):
    pass


def write_whole(path, data):
    # Next to it first, then renamed: a server never hands out half a file.
    folder = os.path.dirname(path)
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".web-page-")
    try:
        with os.fdopen(handle, "wb") as out:
            out.write(data)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def describe(folder, name):
    with open(os.path.join(folder, name), "rb") as source:
        data = source.read()
    return {"path": name, "size": len(data), "sha256": hashlib.sha256(data).hexdigest()}


def write_page(build_id, out):
    if not BUILD_ID_FORM.match(build_id):
        raise PageError(f"--build-id: expected letters, digits and . _ + -, got {build_id!r}")
    if not os.path.isdir(out):
        raise PageError(f"--out: {out}: not a folder")
    for name in PROGRAM:
        if not os.path.isfile(os.path.join(out, name)):
            raise PageError(f"{os.path.join(out, name)}: missing; build the program into {out} first")
    for name in PAGE_FILES:
        with open(os.path.join(WEB, name), "rb") as source:
            text = source.read().replace(b"@BUILD_ID@", build_id.encode())
        write_whole(os.path.join(out, name), text)
    icons = [f"icon-{size}.png" for size in ICON_SIZES]
    for size, name in zip(ICON_SIZES, icons):
        write_whole(os.path.join(out, name), web_icon.icon_png(size))
    present = [name for name in OPTIONAL_PROGRAM if os.path.isfile(os.path.join(out, name))]
    files = [describe(out, name) for name in (*PAGE_FILES, *icons, *PROGRAM, *present)]
    with open(os.path.join(WEB, "sw.js"), "rb") as source:
        worker = source.read()
    worker = worker.replace(b"@BUILD_ID@", build_id.encode())
    worker = worker.replace(b"@FILES@", json.dumps(files, indent=2).encode())
    write_whole(os.path.join(out, "sw.js"), worker)
    return files


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-id", required=True, help="the build's id (boxing --version)")
    parser.add_argument("--out", required=True, help="the folder with boxing.js and boxing.wasm")
    options = parser.parse_args(arguments)
    try:
        files = write_page(options.build_id, options.out)
    except (PageError, OSError) as error:
        print(f"web-page: {error}", file=sys.stderr)
        return 1
    total = sum(file["size"] for file in files)
    print(f"web-page: build {options.build_id}: {len(files)} files, {total} bytes in {options.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""The browser page, its offline worker and its server, held to what a phone's browser does with
them: a real headless chromium at a phone's size (390x844 CSS pixels at pixel ratio 3, touch),
driven through the DevTools protocol, on a stand-in program built with em++ (standin.cpp).

    tests/web/browser_test.py --work DIR [--emxx em++] [--chromium chromium]

In order, in one browser: a first visit (each file downloaded once, the time to the first frame),
the canvas at the screen's pixels and after a rotation, taps with finger ids and coordinates, a
screenshot, a second tab kept out, the game ending and starting again from the "play again" page,
a start offline from the worker's cache, a new build taking over whole, a half-swapped server
whose new build is refused, and browsers without tail calls or WebGL 2. Each check prints a line;
any failure makes the exit status 1."""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import cdp  # noqa: E402
from checks import Checks, Failure, expect  # noqa: E402
import png  # noqa: E402
from served import Served, worker_files  # noqa: E402

PHONE = (390, 844, 3)
CLEAR_COLOUR = (51, 102, 204)  # the stand-in's glClearColor(0.2, 0.4, 0.8)


# ---------------------------------------------------------------- the builds and the server


def build_standin(emxx, build_id, folder):
    """The stand-in as boxing.js + boxing.wasm in `folder`, with the page around it."""
    os.makedirs(folder, exist_ok=True)
    environment = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    subprocess.run([emxx, "-std=c++20", "-O2", "-Wall", "-Wextra", "-Werror",
                    f'-DBOXING_STANDIN_BUILD="{build_id}"', "-sMIN_WEBGL_VERSION=2",
                    "-sMAX_WEBGL_VERSION=2", os.path.join(HERE, "standin.cpp"),
                    "-o", os.path.join(folder, "boxing.js")],
                   check=True, env=environment)
    write_page(build_id, folder)
    return folder


def write_page(build_id, folder):
    subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", "web-page.py"),
                    "--build-id", build_id, "--out", folder], check=True, stdout=subprocess.DEVNULL)


def downloads(requests):
    """path -> the number of times its body was sent (200), for the requests given."""
    counted = {}
    for method, path, status, _ in (request for request in requests if isinstance(request, tuple)):
        path = path.split("?")[0]
        if method == "GET" and status == 200:
            name = path.lstrip("/") or "index.html"
            counted[name] = counted.get(name, 0) + 1
    return counted


# ---------------------------------------------------------------- the page's state


def page_state(tab):
    """What the page shows: the notice's kind (or None) and whether the game's module is there."""
    return tab.evaluate("""(() => {
        const notice = document.getElementById('notice');
        return {notice: notice && !notice.hidden ? notice.dataset.kind : null,
                text: notice ? notice.textContent : '',
                module: typeof Module !== 'undefined',
                build: document.querySelector('meta[name="boxing-build"]').content};
    })()""")


def caches_held(tab):
    return tab.evaluate("caches.keys()")


def canvas_origin(tab):
    return tab.evaluate("(() => { const r = canvas.getBoundingClientRect(); return [r.left, r.top]; })()")


def served_digests(tab, paths):
    """SHA-256 of each file as the page gets it now (through the worker when it has one)."""
    return tab.evaluate("""Promise.all(%s.map(async (path) => {
        const body = await (await fetch(path)).arrayBuffer();
        const digest = await crypto.subtle.digest('SHA-256', body);
        return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
    }))""" % json.dumps(paths))


def started(tab, since, build):
    """Waits for the stand-in of `build` to draw its first frame; its time since navigation, ms."""
    tab.wait_for_line(rf"^standin: build {build}$", since)
    return float(tab.wait_for_line(r"^standin: first frame at (\d+) ms", since).group(1))


# ---------------------------------------------------------------- the run


class Run(Checks):
    def main(self):
        began = time.monotonic()
        self.empty_work()
        folder_a = build_standin(self.options.emxx, "A", os.path.join(self.work, "build-a"))
        folder_b = build_standin(self.options.emxx, "B", os.path.join(self.work, "build-b"))
        # What a server half way through a deploy holds: build C's page and worker, and the old
        # build A's WebAssembly still in place of C's.
        folder_c = os.path.join(self.work, "build-c")
        os.makedirs(folder_c)
        for name in ("boxing.js", "boxing.wasm"):
            shutil.copy(os.path.join(folder_b, name), os.path.join(folder_c, name))
        write_page("C", folder_c)
        shutil.copy(os.path.join(folder_a, "boxing.wasm"), os.path.join(folder_c, "boxing.wasm"))
        self.figures["stand-in build s"] = round(time.monotonic() - began, 1)
        # The server serves this link; pointing it elsewhere swaps the build it serves.
        self.site = os.path.join(self.work, "site")
        self.serve(folder_a)
        self.in_browser(Served(self.site), PHONE, lambda: self.scenario(folder_a, folder_b))
        self.figures["whole run s"] = round(time.monotonic() - began, 1)
        return self.summary()

    def serve(self, folder):
        link = self.site + ".new"
        if os.path.lexists(link):
            os.unlink(link)
        os.symlink(folder, link)
        os.replace(link, self.site)

    def scenario(self, folder_a, folder_b):
        if not self.check("first visit: every file downloaded once, the game started from the worker",
                          lambda: self.first_visit(folder_a)):
            return  # the rest stands on a page that loaded
        self.check("the canvas holds the screen's pixels", lambda: self.canvas_size(1170, 2532))
        self.check("taps reach the program with their finger and place", self.taps)
        self.check("a screenshot shows the program's frame at the device's pixels", self.screenshot)
        self.check("a rotated screen resizes the canvas", self.rotation)
        self.check("a second tab is kept out and says why", self.second_tab)
        self.check("the game's end offers to play again, and a tap does", self.ending)
        self.check("without the server, the page starts the game from the worker's cache, ?trace=1 passing --trace", self.offline)
        self.check("a new build on the server replaces the old one whole", lambda: self.new_build(folder_b))
        self.check("a half-swapped server's build is refused, the cached one plays", self.torn_deploy)
        for missing, script in (
            ("WebAssembly tail calls", "WebAssembly.validate = () => false;"),
            ("WebGL 2", "const real = HTMLCanvasElement.prototype.getContext;"
                        "HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {"
                        "  return kind === 'webgl2' ? null : real.call(this, kind, ...rest); };"),
        ):
            self.check(f"a browser without {missing} gets a page that says so",
                       lambda missing=missing, script=script: self.unsupported(missing, script))

    # -- the checks, in the order above

    def first_visit(self, folder_a):
        tab = self.tab
        since = self.server.mark()
        shown = tab.mark()
        tab.navigate(self.server.url)
        self.figures["first visit: ms from navigation to the first frame"] = started(tab, shown, "A")
        expect(not [line for line in tab.lines() if "argument" in line], "arguments without ?trace=1")
        tab.wait_for_line(r"offline copy of build A ready", shown)
        tab.wait_for("navigator.serviceWorker.controller !== null")
        # The worker's download moved the bar to its end, and the bar made way for the game.
        bar = tab.evaluate("[document.getElementById('loading-fill').style.width, "
                           "document.getElementById('loading').hidden]")
        expect(bar == ["100%", True], f"the loading bar at the game's start: {bar}")
        listed = [file["path"] for file in worker_files(folder_a)]
        once = ["sw.js", *listed]
        # The server writes its line after the body, which the page may have used already.
        deadline = time.monotonic() + 5
        while not all(path in downloads(self.server.requests(since)) for path in once):
            if time.monotonic() > deadline:
                break
            time.sleep(0.05)
        requests = self.server.requests(since)
        counted = downloads(requests)
        twice = {path: n for path, n in counted.items() if n > 1}
        expect(not twice, f"downloaded more than once: {twice}")
        missing = [path for path in once if path not in counted]
        expect(not missing, f"never downloaded: {missing}; the server's log: {requests}")
        self.figures["first visit: bytes sent by the server"] = sum(request[3] for request in requests if isinstance(request, tuple))
        self.figures["first visit: requests"] = len(requests)
        expect(caches_held(tab) == ["boxing-A"], f"caches: {caches_held(tab)}")

    def canvas_size(self, width, height):
        self.tab.wait_for_line(rf"^standin: canvas {width}x{height}$", 0, timeout=10)
        size = self.tab.evaluate("[canvas.width, canvas.height]")
        expect(size == [width, height], f"canvas {size}")

    def taps(self):
        tab = self.tab
        left, top = canvas_origin(tab)
        cases = (  # (fingers as (x, y, id) on the canvas)
            [(100, 200, 0)],
            [(30, 60, 3), (360, 800, 7)],
        )
        for fingers in cases:
            shown = tab.mark()
            tab.touch("touchStart", [(x + left, y + top, finger) for x, y, finger in fingers])
            tab.touch("touchEnd", [])
            ids = set()
            for x, y, _ in fingers:
                found = tab.wait_for_line(rf"^standin: touch start id=(\d+) x={x} y={y}$", shown, timeout=5)
                ids.add(found.group(1))
                tab.wait_for_line(rf"^standin: touch end id={found.group(1)} x={x} y={y}$", shown, timeout=5)
            expect(len(ids) == len(fingers), f"fingers {fingers} came with ids {ids}")

    def screenshot(self):
        shot = self.tab.screenshot()
        with open(os.path.join(self.work, "phone.png"), "wb") as out:
            out.write(shot)
        image = png.Image(shot)
        expect((image.width, image.height) == (1170, 2532), f"screenshot {image.width}x{image.height}")
        pixel = png.Image(self.tab.screenshot(clip=(190, 417, 10, 10))).pixel(5, 5)
        expect(all(abs(a - b) <= 2 for a, b in zip(pixel, CLEAR_COLOUR)),
               f"the middle of the screen is {pixel}, not the program's {CLEAR_COLOUR}")

    def rotation(self):
        tab = self.tab
        shown = tab.mark()
        tab.emulate(844, 390, 3)
        try:
            tab.wait_for_line(r"^standin: canvas 2532x1170$", shown, timeout=10)
        finally:
            tab.emulate(*PHONE)
        tab.wait_for_line(r"^standin: canvas 1170x2532$", shown, timeout=10)

    def second_tab(self):
        other = self.browser.open_tab(*PHONE)
        try:
            other.navigate(self.server.url)
            other.wait_for("document.getElementById('notice') && !document.getElementById('notice').hidden")
            state = page_state(other)
            expect(state["notice"] == "busy", f"the second tab shows {state}")
            expect("another tab" in state["text"], f"the second tab says {state['text']!r}")
            time.sleep(1)
            expect(not page_state(other)["module"], "the second tab started the game")
            expect(not [line for line in other.lines() if line.startswith("standin:")],
                   "the stand-in ran in the second tab")
        finally:
            other.close()

    def ending(self):
        tab = self.tab
        shown = tab.mark()
        tab.key("Escape", "Escape")
        tab.wait_for_line(r"^standin: quit$", shown, timeout=5)
        tab.wait_for("document.getElementById('notice').dataset.kind === 'ended' && "
                     "!document.getElementById('notice').hidden", timeout=5)
        shown = tab.mark()
        tab.tap(195, 422)
        started(tab, shown, "A")

    def offline(self):
        tab = self.tab
        self.server.stop()
        shown = tab.mark()
        # The address the worker has not seen, with ?trace=1: the cached page, with --trace.
        tab.navigate(self.server.url + "?trace=1")
        self.figures["offline start: ms from navigation to the first frame"] = started(tab, shown, "A")
        tab.wait_for_line(r"^standin: argument --trace$", shown)
        tab.wait_for_line(r"no update check", shown, timeout=10)
        expect(caches_held(tab) == ["boxing-A"], f"caches: {caches_held(tab)}")

    def new_build(self, folder_b):
        tab = self.tab
        self.serve(folder_b)
        self.server = Served(self.site, self.server.port)
        since = self.server.mark()
        shown = tab.mark()
        tab.reload()
        tab.wait_for_line(r"a newer build is ready", shown)
        started(tab, shown, "B")
        expect(page_state(tab)["build"] == "B", f"the page is {page_state(tab)}")
        tab.wait_for("caches.keys().then((names) => names.join() === 'boxing-B')", timeout=10)
        files = worker_files(folder_b)
        served = served_digests(tab, [file["path"] for file in files])
        stale = [file["path"] for file, digest in zip(files, served) if digest != file["sha256"]]
        expect(not stale, f"not build B's: {stale}")
        twice = {path: n for path, n in downloads(self.server.requests(since)).items() if n > 1}
        expect(not twice, f"downloaded more than once: {twice}")

    def torn_deploy(self):
        tab = self.tab
        self.serve(os.path.join(self.work, "build-c"))
        shown = tab.mark()
        tab.reload()
        started(tab, shown, "B")
        tab.wait_for_line(r"offline copy of build C failed: boxing\.wasm: not the file of build C",
                          shown, timeout=15)
        expect(page_state(tab)["build"] == "B", f"the page is {page_state(tab)}")
        expect(caches_held(tab) == ["boxing-B"], f"caches: {caches_held(tab)}")

    def unsupported(self, missing, script):
        other = self.browser.open_tab(*PHONE)
        try:
            other.before_each_page(script)
            other.navigate(self.server.url)
            other.wait_for("document.getElementById('notice') && !document.getElementById('notice').hidden")
            state = page_state(other)
            expect(state["notice"] == "unsupported", f"the page shows {state}")
            expect(f"lacks {missing}." in state["text"], f"the page says {state['text']!r}")
            expect(not state["module"], "the game was loaded all the same")
        finally:
            other.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "boxing-browser-test"))
    parser.add_argument("--emxx", default=shutil.which("em++") or "em++")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    options = parser.parse_args()
    return Run(options).main()


if __name__ == "__main__":
    sys.exit(main())

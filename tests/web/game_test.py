#!/usr/bin/env python3
"""The game itself in a real browser, played as a person plays it on a phone: Debian's headless
chromium at a phone's size (390x844 CSS pixels at pixel ratio 3), touch taps on the on-screen
controls, the game's trace read from the console (?trace=1).

    tests/web/game_test.py --page DIR --native BOXING --work DIR [--chromium chromium]

DIR is the page as scripts/web.sh writes it (build/web). The taps are the ones the native game's
scripted player makes at the same screen size, read from its recording, each made once the page's
game has come as far as the native one had when it made it; the fight that follows must be the
native one, event for event (frames and times aside: the page runs on the browser's clock). Then a
reload does not ask for the agreement again, and with the server gone a reload still starts the
game. Each check prints a line; any failure makes the exit status 1. The figures (bytes sent,
time to the first frame, the frame time) are printed at the end."""

import argparse
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import cdp  # noqa: E402
from checks import Checks, Failure, expect  # noqa: E402
import png  # noqa: E402
from served import Served  # noqa: E402

PHONE = (390, 844, 3)
PIXELS = (PHONE[0] * PHONE[2], PHONE[1] * PHONE[2])
MOVES = "head/chest"
# Beyond the wait the native player had before a tap: the console's lines reach the test a little
# after the page printed them, and a control that moves into place takes the same game time to
# get there. The game waits for the player as long as it takes, so a late tap changes nothing.
TAP_MARGIN_S = 0.8
# A tap whose effect shows in the trace is made again if that has not come by then.
TAP_EFFECT_S = 3.0
# How long a finger stays down: long enough for the game to see the press and the release in
# frames of their own.
TOUCH_S = 0.06


def game_event(line):
    """A trace line's event without its frame and time, or None for other lines and analytics
    calls (those carry the device's own identifiers)."""
    if not line.startswith('{"event"'):
        return None
    event = json.loads(line)
    if event["event"] == "analytics":
        return None
    event.pop("frame", None)
    event.pop("time", None)
    return json.dumps(event, sort_keys=True)


def native_fight(boxing, work):
    """The native headless fight at the phone's pixels: its events as (frame, event) and its
    presses as (frame, x, y) in pixels from the bottom left."""
    data = os.path.join(work, "native-data")
    recording = os.path.join(work, "native.jsonl")
    run = subprocess.run([boxing, "--headless", "--trace", "--reset", "--data-dir", data,
                          "--moves", MOVES, "--size", f"{PIXELS[0]}x{PIXELS[1]}",
                          "--record", recording], capture_output=True, text=True, check=True)
    events = []
    for line in run.stdout.splitlines():
        event = game_event(line)
        if event is not None:
            events.append((json.loads(line)["frame"], event))
    presses = []
    with open(recording) as lines:
        for line in lines:
            entry = json.loads(line)
            if entry.get("event") == "pointer_down":
                presses.append((entry["frame"], entry["x"], entry["y"]))
    return events, presses


class Run(Checks):
    def main(self):
        self.empty_work()
        self.native_events, self.presses = native_fight(self.options.native, self.work)
        self.in_browser(Served(self.options.page), PHONE, self.scenario)
        return self.summary()

    def scenario(self):
        if not self.check("the page starts the game on the agreement, each file sent once",
                          self.first_visit):
            return
        if not self.check("a whole fight played with taps is the native fight, event for event",
                          self.fight):
            return
        self.check("the fight's screenshot shows both health bars", self.hud)
        if self.check("a reload keeps the accepted agreement", self.reload):
            self.check("turned on its side, the page shows the whole fight with its bars",
                       self.rotation)
            self.check("the browser's back on the last window ends the game; a tap plays again",
                       self.back_to_the_end)
        self.check("without the server, a reload still starts the game", self.offline)

    # ------------------------------------------------------------ the trace in the console

    def page_events(self, since=0):
        """(console line index, event) for each of the game's events the page printed."""
        found = []
        for index, line in enumerate(self.tab.lines()[since:], since):
            event = game_event(line)
            if event is not None:
                found.append((index, event))
        return found

    def wait_for_event(self, event, occurrence, since, timeout=60):
        """Waits until `event` has been printed `occurrence` times from `since` on."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            seen = [e for _, e in self.page_events(since) if e == event]
            if len(seen) >= occurrence:
                return
            time.sleep(0.02)
        shown = "\n  ".join(e for _, e in self.page_events(since)[-8:])
        raise Failure(f"the page never printed {event} (#{occurrence}); its last events:\n  {shown}")

    def first_window(self, since):
        self.tab.wait_for_line(r'^\{"event":"window"', since)
        return json.loads(next(e for _, e in self.page_events(since)
                               if json.loads(e)["event"] == "window"))["name"]

    # ------------------------------------------------------------ the checks

    def first_visit(self):
        since = self.tab.mark()
        requests = self.server.mark()
        self.tab.navigate(self.server.url + "?trace=1")
        started = float(self.tab.wait_for_line(r"^boxing page: first frame at (\d+) ms", since).group(1))
        self.figures["first visit: page load to the game's first frame, ms"] = round(started)
        self.start = since
        expect(self.first_window(since) == "License",
               "the first window of a fresh start is not the agreement")
        sent = {}
        for method, path, status, size in (r for r in self.server.requests(requests) if isinstance(r, tuple)):
            if method == "GET" and status == 200:
                name = path.split("?")[0].lstrip("/") or "index.html"
                sent.setdefault(name, []).append(size)
        # The page itself comes once for the navigation, before there is a worker, and once more for
        # the worker's cache: the address with ?trace=1 is not the one the worker keeps.
        twice = [name for name, sizes in sent.items() if len(sizes) > 1 and name != "index.html"]
        expect(not twice, f"sent more than once: {twice}")
        for name in ("boxing.js", "boxing.wasm", "boxing.data"):
            expect(name in sent, f"{name} was never sent")
            self.figures[f"first visit: {name} bytes sent"] = sent[name][0]
        self.figures["first visit: all bytes sent"] = sum(sizes[0] for sizes in sent.values())

    def tap(self, x, y):
        """A finger at the game's pixel (x, y) counted from the bottom left."""
        css_x = x / PHONE[2]
        css_y = (PIXELS[1] - y) / PHONE[2]
        self.tab.touch("touchStart", [(css_x, css_y, 0)])
        time.sleep(TOUCH_S)
        self.tab.touch("touchEnd", [])

    def fight(self):
        previous_frame = 0
        native = [e for _, e in self.native_events]
        for number, (frame, x, y) in enumerate(self.presses):
            # The last event the native game printed before this tap, and how many like it.
            before = [e for f, e in self.native_events if f <= frame]
            anchor_frame = max(f for f, e in self.native_events if f <= frame)
            self.wait_for_event(before[-1], before.count(before[-1]), self.start)
            time.sleep((frame - max(anchor_frame, previous_frame)) / 60 + TAP_MARGIN_S)
            self.tap(x, y)
            previous_frame = frame
            # What the tap made happen, if it came before the next tap (the agreement's tick shows
            # in no event, and ticking it twice would untick it).
            next_tap = self.presses[number + 1][0] if number + 1 < len(self.presses) else None
            after = [(f, e) for f, e in self.native_events if f > frame]
            if after and (next_tap is None or after[0][0] <= next_tap):
                effect = native[:len(before) + 1]
                for _ in range(2):
                    try:
                        self.wait_for_event(effect[-1], effect.count(effect[-1]), self.start,
                                            timeout=TAP_EFFECT_S)
                        break
                    except Failure:
                        self.tap(x, y)
            if len(before) > 12 and not hasattr(self, "fight_picture"):
                # In the second round, with both fighters hit once.
                self.fight_picture = self.tab.screenshot()
        last = self.native_events[-1][1]
        self.wait_for_event(last, [e for _, e in self.native_events].count(last), self.start, timeout=120)
        page = [e for _, e in self.page_events(self.start)]
        for index, (ours, theirs) in enumerate(zip(page, native)):
            expect(ours == theirs, f"event {index}: the page printed {ours}, the native game {theirs}")
        expect(len(page) >= len(native), f"the page printed {len(page)} events, the native game {len(native)}")
        timed = [json.loads(line) for line in self.tab.lines()[self.start:] if line.startswith('{"event"')]
        frames = timed[-1]["frame"] - timed[0]["frame"]
        seconds = timed[-1]["time"] - timed[0]["time"]
        self.figures["the fight in the page: frames"] = frames
        self.figures["the fight in the page: mean frame time, ms"] = round(1000 * seconds / frames, 2)

    def hud(self):
        self.expect_bars(self.fight_picture, PIXELS, "fight.png")

    def expect_bars(self, shot, size, name):
        picture = png.Image(shot)
        expect((picture.width, picture.height) == size,
               f"the screenshot is {picture.width}x{picture.height}, not the screen's {size}")
        path = os.path.join(self.work, name)
        with open(path, "wb") as out:
            out.write(shot)

        def green(x, y):
            r, g, b = picture.pixel(x, y)[:3]
            return g > 120 and r < 100 and b < 100

        # The bars stand across the top of the screen, one on each side.
        top = range(0, picture.height // 5, 3)
        left = sum(1 for y in top for x in range(0, picture.width // 2, 3) if green(x, y))
        right = sum(1 for y in top for x in range(picture.width // 2, picture.width, 3) if green(x, y))
        expect(left > 200 and right > 200,
               f"green bar pixels at the top: {left} on the left, {right} on the right ({path})")

    def reload(self):
        since = self.tab.mark()
        self.tab.navigate(self.server.url + "?trace=1")
        expect(self.first_window(since) == "Game",
               "after a reload the game asked for the agreement again")

    def rotation(self):
        try:
            self.tab.emulate(PHONE[1], PHONE[0], PHONE[2])
            self.tab.wait_for(f"canvas.width === {PIXELS[1]} && canvas.height === {PIXELS[0]}")
            # A few frames for the game to lay its screen out anew.
            time.sleep(0.5)
            self.expect_bars(self.tab.screenshot(), (PIXELS[1], PIXELS[0]), "landscape.png")
        finally:
            self.tab.emulate(*PHONE[:3])

    def page_notice(self):
        return self.tab.evaluate("""(() => {
            const notice = document.getElementById('notice');
            return notice && !notice.hidden ? notice.dataset.kind : null;
        })()""")

    def back_to_the_end(self):
        since = self.tab.mark()
        self.tab.evaluate("history.back(), true")
        self.tab.wait_for("document.getElementById('notice').dataset.kind === 'ended' && "
                          "!document.getElementById('notice').hidden")
        expect(self.page_notice() == "ended", "the page does not say the game has ended")
        self.tab.tap(PHONE[0] / 2, PHONE[1] / 2)
        expect(self.first_window(since) == "Game", "after play again the game did not start")

    def offline(self):
        self.server.stop()
        since = self.tab.mark()
        self.tab.navigate(self.server.url + "?trace=1")
        started = float(self.tab.wait_for_line(r"^boxing page: first frame at (\d+) ms", since).group(1))
        self.figures["offline start: page load to the game's first frame, ms"] = round(started)
        expect(self.first_window(since) == "Game", "offline, the game did not start on the fight")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the page's folder (build/web)")
    parser.add_argument("--native", required=True, help="the native boxing executable")
    parser.add_argument("--work", required=True, help="a scratch folder, emptied first")
    parser.add_argument("--chromium", default="chromium")
    return Run(parser.parse_args()).main()


if __name__ == "__main__":
    sys.exit(main())

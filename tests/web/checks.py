"""What the browser tests share: a failed expectation, and a run of named checks that goes on past
a failed one, printing a line for each and its figures at the end."""

import os
import shutil
import time
import traceback

import cdp


class Failure(Exception):
    pass


def expect(condition, text):
    if not condition:
        raise Failure(text)


class Checks:
    def __init__(self, options):
        self.options = options
        self.work = options.work
        self.results = []
        self.figures = {}

    def empty_work(self):
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)

    def in_browser(self, server, phone, scenario):
        """Runs `scenario` with self.tab, a tab of a fresh chromium at the phone's size; then closes
        the browser and stops the server, whatever happened. Chromium's own output goes to
        chromium.log in the work folder, for when a check fails for reasons of the browser's."""
        self.server = server
        self.browser_log = open(os.path.join(self.work, "chromium.log"), "wb")
        self.browser = cdp.Chromium(self.options.chromium, os.path.join(self.work, "profile"),
                                    self.browser_log)
        try:
            self.tab = self.browser.open_tab(*phone)
            scenario()
        finally:
            try:
                self.browser.close()
            finally:
                self.server.stop()
                self.browser_log.close()

    def check(self, name, body):
        """Runs one check; whether it passed."""
        began = time.monotonic()
        try:
            body()
        except (Failure, cdp.CdpError, AssertionError) as error:
            self.results.append((name, False))
            print(f"FAIL {name}: {error}", flush=True)
            return False
        except Exception:  # noqa: BLE001 - a broken check is reported as such, the run goes on
            self.results.append((name, False))
            print(f"FAIL {name}:\n{traceback.format_exc()}", flush=True)
            return False
        self.results.append((name, True))
        print(f"ok   {name} ({time.monotonic() - began:.1f} s)", flush=True)
        return True

    def summary(self):
        """Prints the figures and the count of checks passed; the exit status."""
        for name, value in self.figures.items():
            print(f"figure {name}: {value}")
        failed = sum(1 for _, ok in self.results if not ok)
        print(f"{len(self.results) - failed} passed, {failed} failed")
        return 1 if failed else 0

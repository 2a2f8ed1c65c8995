#!/usr/bin/env python3
"""web/storage.js and the browser's backends of the engine in a real browser: a stand-in
(tests/web/keeper.cpp) built with them and put in the page, started three times in a headless
chromium. Its count of starts must reach IndexedDB after each start and come back from it at the
next, with no failure said and no copy overlapping another; its vibration must reach navigator.vibrate and its address a new tab
without a way back (noopener).

    tests/web/storage_browser_test.py --work DIR [--emxx em++] [--chromium chromium]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

from browser_test import write_page
from cdp import CdpError, Chromium
from served import Served

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))

# What the keeper's calls reach, written to the console.
RECORDERS = """
  navigator.vibrate = (milliseconds) => { console.log("vibrate " + milliseconds); return true; };
  const open = window.open;
  window.open = function (...details) { console.log("window.open " + JSON.stringify(details)); return open.apply(this, details); };
"""


# The count of starts as IndexedDB keeps it (emscripten's IDBFS: a database named after the mount
# point, one record a path), or null before the first copy has landed.
KEPT_STARTS = """new Promise((resolve) => {
  const opening = indexedDB.open("/boxing");
  opening.onerror = () => resolve(null);
  opening.onsuccess = () => {
    const database = opening.result;
    if (!database.objectStoreNames.contains("FILE_DATA")) { database.close(); resolve(null); return; }
    const reading = database.transaction("FILE_DATA").objectStore("FILE_DATA").get("/boxing/starts");
    reading.onsuccess = () => {
      database.close();
      const entry = reading.result;
      resolve(entry ? new TextDecoder().decode(entry.contents) : null);
    };
    reading.onerror = () => { database.close(); resolve(null); };
  };
})"""


def build_keeper(emxx, folder):
    os.makedirs(folder, exist_ok=True)
    sources = [os.path.join(HERE, "keeper.cpp"),
               os.path.join(SOURCE, "src/platform/backends/storage-idbfs/PageStorage.cpp"),
               os.path.join(SOURCE, "src/platform/backends/device-browser/NewTab.cpp"),
               os.path.join(SOURCE, "src/platform/backends/device-browser/NavigatorVibration.cpp"),
               os.path.join(SOURCE, "src/platform/device/OpenableAddress.cpp")]
    subprocess.run([emxx, "-std=c++20", "-O2", "-Wall", "-Wextra", "-Werror",
                    "-I", os.path.join(SOURCE, "src"), *sources, "-lidbfs.js",
                    "--pre-js", os.path.join(SOURCE, "web", "storage.js"), "-sEXIT_RUNTIME=1",
                    "-o", os.path.join(folder, "boxing.js")],
                   check=True, env=dict(os.environ, NODE_PATH="/usr/share/nodejs"))
    write_page("keeper", folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "boxing-storage-test"))
    parser.add_argument("--emxx", default=shutil.which("em++") or "em++")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    options = parser.parse_args()
    shutil.rmtree(options.work, ignore_errors=True)
    folder = os.path.join(options.work, "page")
    build_keeper(options.emxx, folder)

    server = Served(folder)
    with open(os.path.join(options.work, "chromium.log"), "w") as log:
        browser = Chromium(options.chromium, os.path.join(options.work, "profile"), log)
        failures = []
        try:
            for start in (1, 2, 3):
                # The last start in a tab of its own: nothing of the page's memory carries over.
                if start != 2:
                    tab = browser.open_tab(390, 844, 3)
                    tab.before_each_page(RECORDERS)
                since = tab.mark()
                if start == 2:
                    tab.reload()
                else:
                    tab.navigate(server.url)
                tab.wait_for_line(r"^keeper: opened", since)
                lines = tab.lines()[since:]
                wanted = [f"keeper: start {start} in /boxing", "vibrate 40",
                          'window.open ["https://example.com/agreement","_blank","noopener"]',
                          "keeper: opened"]
                got = [line for line in lines if line in wanted]
                if got != wanted:
                    failures.append(f"start {start}: {got}, wanted {wanted}")
                said = [line for line in lines if "boxing storage:" in line or "syncfs" in line]
                if said:
                    failures.append(f"start {start} said: {said}")
                # The copy lands in the background, a few milliseconds after the write; a page
                # left before then loses that write (as a tab killed at once would).
                try:
                    tab.wait_for(f"{KEPT_STARTS}.then((kept) => kept === '{start}')", timeout=10)
                except CdpError:
                    failures.append(f"start {start} did not reach IndexedDB within 10 s")
                if start != 1:
                    tab.close()
        finally:
            browser.close()
            server.stop()
    for failure in failures:
        print("FAIL " + failure)
    print("ok" if not failures else f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

// Starts the game in the page: checks that the browser can run it, lets one tab at a time own the
// preferences, has the offline worker hold the build's files before the game loads them, sizes
// the canvas to the screen's pixels, and shows the loading bar and the pages around a run.
"use strict";

(() => {
  const BUILD_ID = document.querySelector('meta[name="boxing-build"]').content;
  const canvas = document.getElementById("canvas");
  const log = (text) => console.log("boxing page: " + text);

  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const loadingText = document.getElementById("loading-text");

  function showProgress(fraction, text) {
    fill.style.width = Math.round(Math.min(Math.max(fraction, 0), 1) * 100) + "%";
    if (text !== undefined) loadingText.textContent = text;
  }

  // One page over the game: a title, a line, and what a tap does (nothing when `action` is absent).
  function showNotice(kind, title, text, actionLabel, action) {
    loading.hidden = true;
    const notice = document.getElementById("notice");
    notice.dataset.kind = kind;
    document.getElementById("notice-title").textContent = title;
    document.getElementById("notice-text").textContent = text;
    const button = document.getElementById("notice-action");
    button.hidden = !action;
    button.textContent = actionLabel || "";
    notice.onclick = action ? () => action() : null;
    notice.hidden = false;
    log(kind + ": " + text);
  }

  function hideNotice() {
    document.getElementById("notice").hidden = true;
  }

  // A module whose only function ends in `return_call`: valid only where tail calls are.
  const TAIL_CALL_MODULE = new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, // magic, version
    0x01, 0x04, 0x01, 0x60, 0x00, 0x00, // types: () -> ()
    0x03, 0x02, 0x01, 0x00, // functions: one of type 0
    0x0a, 0x06, 0x01, 0x04, 0x00, 0x12, 0x00, 0x0b, // code: return_call 0, end
  ]);

  function hasWebGl2() {
    const context = document.createElement("canvas").getContext("webgl2");
    if (!context) return false;
    const lose = context.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return true;
  }

  // What the browser lacks of what the game needs, in words for the person holding it.
  function missingFeatures() {
    const missing = [];
    if (typeof WebAssembly !== "object") {
      missing.push("WebAssembly");
    } else if (!WebAssembly.validate(TAIL_CALL_MODULE)) {
      missing.push("WebAssembly tail calls");
    }
    if (!hasWebGl2()) missing.push("WebGL 2");
    return missing;
  }

  // The canvas holds one pixel of its own for each of the screen's, and follows rotation, resizing
  // and zoom. Its CSS size times the pixel ratio: the device-pixel box that ResizeObserver offers
  // stays at CSS pixels under a browser's phone emulation.
  function followScreenSize() {
    const fit = () => {
      const ratio = window.devicePixelRatio || 1;
      const rectangle = canvas.getBoundingClientRect();
      const width = Math.max(1, Math.round(rectangle.width * ratio));
      const height = Math.max(1, Math.round(rectangle.height * ratio));
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
    };
    new ResizeObserver(fit).observe(canvas);
    // A new pixel ratio (another screen, a zoom) need not change the canvas's CSS size.
    window.addEventListener("resize", fit);
    fit();
  }

  function untilTimeout(promise, milliseconds) {
    return Promise.race([
      promise,
      new Promise((_, reject) => setTimeout(() => reject(new Error("timed out")), milliseconds)),
    ]);
  }

  function untilState(worker, states) {
    return new Promise((resolve) => {
      const check = () => {
        if (states.includes(worker.state)) {
          worker.removeEventListener("statechange", check);
          resolve(worker.state);
        }
      };
      worker.addEventListener("statechange", check);
      check();
    });
  }

  function untilControlled() {
    return new Promise((resolve) => {
      if (navigator.serviceWorker.controller) return resolve();
      navigator.serviceWorker.addEventListener("controllerchange", () => resolve(), { once: true });
    });
  }

  // The worker's progress moves the bar on a first visit; its failure is said on the page.
  function listenToWorker() {
    navigator.serviceWorker.addEventListener("message", (event) => {
      const message = event.data || {};
      if (message.type === "progress" && message.total > 0) {
        const megabytes = (bytes) => (bytes / 1048576).toFixed(1);
        showProgress(message.loaded / message.total,
          `Loading… ${megabytes(message.loaded)} of ${megabytes(message.total)} MB`);
      } else if (message.type === "failed") {
        log("the offline copy of build " + message.build + " failed: " + message.reason);
      }
    });
    navigator.serviceWorker.startMessages();
  }

  // Resolves to "ready" when the game's files are to be loaded now (through the worker where there
  // is one), or "reloading" when a newer build took over and the page starts again on it.
  async function prepareFiles() {
    if (!("serviceWorker" in navigator)) {
      log("no offline worker in this browser (or not a secure context): the game needs the network");
      return "ready";
    }
    listenToWorker();
    let registration;
    try {
      registration = await navigator.serviceWorker.register("sw.js");
    } catch (error) {
      log("the offline worker could not be registered: " + error.message);
      return "ready";
    }
    if (!navigator.serviceWorker.controller) {
      // A first visit: the worker fetches every file once, and the game then loads from its cache.
      const worker = registration.installing || registration.waiting || registration.active;
      if (worker && (await untilState(worker, ["activated", "redundant"])) === "redundant") {
        throw new Error("the game's files did not arrive whole");
      }
      try {
        await untilTimeout(untilControlled(), 3000);
      } catch (_) {
        // A forced reload bypasses the worker on purpose: the files come from the network.
        log("the page is not served by the offline worker: loading build " + BUILD_ID + " from the network");
        return "ready";
      }
      log("offline copy of build " + BUILD_ID + " ready");
      return "ready";
    }
    // A start from an earlier build's worker: before any of its files are loaded, ask the server
    // for a newer build; offline, or on no answer, the cached build plays.
    try {
      await untilTimeout(registration.update(), 5000);
    } catch (error) {
      log("no update check (" + error.message + "): starting build " + BUILD_ID);
    }
    const next = registration.installing || registration.waiting;
    if (next && (await untilState(next, ["installed", "activated", "redundant"])) !== "redundant") {
      log("a newer build is ready: switching to it");
      const switched = new Promise((resolve) =>
        navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }));
      next.postMessage("take-over");
      await switched;
      location.reload();
      return "reloading";
    }
    return "ready";
  }

  function askForPersistentStorage() {
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(
        (granted) => log("persistent storage " + (granted ? "granted" : "not granted")),
        () => log("persistent storage not granted"));
    }
  }

  // The build's files, marked with the build as every address of the page is: without a worker, an
  // HTTP cache cannot hand over another build's; with one, its install fetched these same addresses.
  function fileUrl(path, prefix) {
    return (prefix || "") + path + "?v=" + encodeURIComponent(BUILD_ID);
  }

  // The browser's back (a phone's back gesture or button) is the game's back key, as Escape is:
  // the page keeps one entry of its own in the history to be gone back from, again after each.
  function backNavigationAsBackKey() {
    history.pushState({ boxing: true }, "");
    window.addEventListener("popstate", () => {
      history.pushState({ boxing: true }, "");
      for (const type of ["keydown", "keyup"]) {
        const event = new KeyboardEvent(type, { key: "Escape", code: "Escape", bubbles: true });
        // The legacy key code is what SDL reads the key from, and no constructor sets it.
        Object.defineProperty(event, "keyCode", { get: () => 27 });
        Object.defineProperty(event, "which", { get: () => 27 });
        window.dispatchEvent(event);
      }
    });
  }

  function loadGame() {
    const parameters = new URLSearchParams(location.search);
    const gameArguments = [];
    if (parameters.get("trace") === "1") gameArguments.push("--trace");
    window.Module = {
      canvas,
      arguments: gameArguments,
      locateFile: fileUrl,
      // emscripten's own progress: "Downloading data... (loaded/total)" while its data file arrives.
      setStatus(text) {
        const counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
        if (counts) showProgress(Number(counts[1]) / Number(counts[2]));
      },
      monitorRunDependencies(left) {
        if (left === 0) showProgress(1);
      },
      onRuntimeInitialized() {
        loading.hidden = true;
        canvas.focus();
        backNavigationAsBackKey();
      },
      // main has returned and the game's frames are set going: the next animation frame draws the
      // first, and this callback, queued after the game's, runs right after it.
      postRun: [() => requestAnimationFrame(() =>
        log("first frame at " + Math.round(performance.now()) + " ms"))],
      // The game has ended (a page cannot close itself): offer to play again. emscripten calls this
      // when the program ends with emscripten_force_exit(status), or with exit() when it was built
      // with EXIT_RUNTIME.
      onExit(status) {
        showNotice("ended", "Boxing", status === 0 ? "The game has ended." : `The game stopped (${status}).`,
          "Tap to play again", () => location.reload());
      },
      onAbort(what) {
        showNotice("error", "Boxing", "The game stopped with an error: " + what, "Tap to start again",
          () => location.reload());
      },
    };
    const script = document.createElement("script");
    script.src = fileUrl("boxing.js");
    script.onerror = () =>
      showNotice("error", "Boxing", "The game could not be loaded. Check the connection.", "Tap to try again",
        () => location.reload());
    document.body.appendChild(script);
  }

  async function start() {
    askForPersistentStorage();
    try {
      if ((await prepareFiles()) === "reloading") return;
    } catch (error) {
      showNotice("error", "Boxing", error.message + ". Check the connection.", "Tap to try again",
        () => location.reload());
      return;
    }
    loadGame();
  }

  // The preferences have one owner: a second tab waits until the first is closed.
  function startAlone() {
    if (!navigator.locks) {
      log("no Web Locks in this browser: a second tab is not kept out");
      start();
      return;
    }
    navigator.locks.request("boxing-preferences", { ifAvailable: true }, (lock) => {
      if (!lock) {
        showNotice("busy", "Boxing is open in another tab",
          "Play on there, or close it and tap here to play in this tab.", "Tap to try again", () => {
            hideNotice();
            loading.hidden = false;
            startAlone();
          });
        return undefined;
      }
      hideNotice();
      start();
      // Held for as long as the page lives.
      return new Promise(() => {});
    });
  }

  log("build " + BUILD_ID);
  const missing = missingFeatures();
  if (missing.length > 0) {
    showNotice("unsupported", "This browser cannot run Boxing",
      "It lacks " + missing.join(" and ") +
        ". Update the browser (Safari 18.2 or later, a recent Chrome, Firefox or Edge), then open this page again.");
    return;
  }
  followScreenSize();
  startAlone();
})();

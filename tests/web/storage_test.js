// web/storage.js in a page of fakes: an emscripten FS whose syncs end when the test says so, the
// run dependencies, the page's events and the console. Run by node; exits 1 on the first failure.
"use strict";

const assert = require("assert");
const fs = require("fs");
const path = require("path");
const vm = require("vm");

const SCRIPT = fs.readFileSync(path.join(__dirname, "..", "..", "web", "storage.js"), "utf8");

// A page that has loaded storage.js; `page.module` is what the game's script would see.
function loadPage({ moduleArguments, browser = true, failLoad = false } = {}) {
  const page = {
    events: [], // what the fake FS and the run dependencies were asked, in order
    pending: [], // callbacks of syncs that have not ended
    console: [],
    listeners: {},
    visibilityState: "visible",
  };
  page.module = moduleArguments === undefined ? {} : { arguments: moduleArguments };
  const on = (target) => (name, listener) => {
    page.listeners[target + " " + name] = listener;
  };
  const context = {
    Module: page.module,
    console: { error: (text) => page.console.push(text), log: () => {}, warn: () => {} },
    IDBFS: { name: "IDBFS" },
    FS: {
      mkdirTree: (folder) => page.events.push("mkdir " + folder),
      mount: (type, options, folder) => page.events.push("mount " + type.name + " " + folder),
      syncfs: (populate, callback) => {
        page.events.push(populate ? "read" : "copy");
        page.pending.push(callback);
      },
    },
    addRunDependency: (id) => page.events.push("wait " + id),
    removeRunDependency: (id) => page.events.push("go " + id),
  };
  if (browser) {
    context.window = { addEventListener: on("window") };
    context.indexedDB = {};
    context.document = {
      addEventListener: on("document"),
      get visibilityState() {
        return page.visibilityState;
      },
    };
  }
  vm.runInNewContext(SCRIPT, context);
  // The ends of syncs: the oldest first, failing when asked to.
  page.end = (error) => page.pending.shift()(error);
  page.start = () => {
    for (const step of [].concat(page.module.preRun || [])) step();
    if (page.pending.length > 0) page.end(failLoad ? new Error("quota exceeded") : null);
  };
  page.persist = () => page.module.boxingPersist();
  page.take = () => page.events.splice(0);
  return page;
}

const tests = {
  "the folder is mounted and read before the game starts, and the game is told it"() {
    const page = loadPage({ moduleArguments: ["--trace"] });
    assert.deepStrictEqual(page.module.arguments, ["--trace", "--data-dir", "/boxing"]);
    page.start();
    assert.deepStrictEqual(page.take(), [
      "mkdir /boxing", "mount IDBFS /boxing", "wait boxing-storage", "read", "go boxing-storage"]);
    assert.deepStrictEqual(page.console, []);
  },

  "a folder the page names is the one kept"() {
    const page = loadPage({ moduleArguments: ["--data-dir", "/elsewhere"] });
    assert.deepStrictEqual(page.module.arguments, ["--data-dir", "/elsewhere"]);
    page.start();
    assert.deepStrictEqual(page.take().slice(0, 2), ["mkdir /elsewhere", "mount IDBFS /elsewhere"]);
  },

  "asks during a copy make one more copy after it, and no copy overlaps another"() {
    const page = loadPage();
    page.start();
    page.take();
    page.persist();
    assert.deepStrictEqual(page.take(), ["copy"]);
    page.persist();
    page.persist();
    page.persist();
    assert.deepStrictEqual(page.take(), [], "a copy started while another ran");
    page.end(null);
    assert.deepStrictEqual(page.take(), ["copy"], "the asks meanwhile made one copy after it");
    page.end(null);
    assert.deepStrictEqual(page.take(), [], "a copy without a new ask");
    page.persist();
    assert.deepStrictEqual(page.take(), ["copy"]);
  },

  "a failed copy is said and does not stop the next"() {
    const page = loadPage();
    page.start();
    page.take();
    page.persist();
    page.persist();
    page.end(new Error("the disk is full"));
    assert.deepStrictEqual(page.console, [
      "boxing storage: the data folder could not be copied to IndexedDB: the disk is full"]);
    assert.deepStrictEqual(page.take(), ["copy", "copy"]);
  },

  "a hidden or left page is copied, a page shown again is not"() {
    const page = loadPage();
    page.start();
    page.take();
    page.visibilityState = "visible";
    page.listeners["document visibilitychange"]();
    assert.deepStrictEqual(page.take(), []);
    page.visibilityState = "hidden";
    page.listeners["document visibilitychange"]();
    assert.deepStrictEqual(page.take(), ["copy"]);
    page.end(null);
    page.listeners["window pagehide"]();
    assert.deepStrictEqual(page.take(), ["copy"]);
  },

  "after a failed reading nothing is copied over what IndexedDB keeps"() {
    const page = loadPage({ failLoad: true });
    page.start();
    assert.deepStrictEqual(page.take(), [
      "mkdir /boxing", "mount IDBFS /boxing", "wait boxing-storage", "read", "go boxing-storage"]);
    assert.deepStrictEqual(page.console, [
      "boxing storage: what IndexedDB keeps could not be read (quota exceeded): the game starts " +
        "without it, and nothing it writes is kept"]);
    page.persist();
    page.listeners["window pagehide"]();
    assert.deepStrictEqual(page.take(), []);
  },

  "without a browser (node) nothing is mounted and the game is told nothing"() {
    const page = loadPage({ browser: false, moduleArguments: ["--headless"] });
    assert.deepStrictEqual(page.module.arguments, ["--headless"]);
    assert.strictEqual(page.module.preRun, undefined);
    assert.strictEqual(page.module.boxingPersist, undefined);
  },
};

let failed = 0;
for (const [name, test] of Object.entries(tests)) {
  try {
    test();
    console.log("ok   " + name);
  } catch (error) {
    failed += 1;
    console.log("FAIL " + name + "\n" + error.stack);
  }
}
process.exitCode = failed === 0 ? 0 : 1;

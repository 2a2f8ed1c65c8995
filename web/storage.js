// Keeps the game's data folder (its preferences and its device id) in the browser's IndexedDB.
// Linked into the game's script ahead of it (emcc --pre-js, with -lidbfs.js). The folder is
// /boxing, passed to the game as --data-dir, or the one the page passes itself; before the game
// starts, it is mounted as emscripten's IDBFS and filled with what IndexedDB holds. The game calls
// Module.boxingPersist after each write that is complete (src/platform/prefs/PersistentStorage.h),
// and the page calls it when it is hidden or left: each call copies the whole folder to IndexedDB
// in one transaction.
//
// One copy runs at a time. Asked while one runs, one more runs after it, however often it was
// asked meanwhile: the one after reads the folder as it is then, so no write is left out.
//
// A reading that failed is never followed by a copy: that copy would make IndexedDB as empty as
// the folder is, and lose what was kept there.

/* global Module, FS, IDBFS, addRunDependency, removeRunDependency */

(function keepTheDataFolder() {
  "use strict";
  const say = (text) => console.error("boxing storage: " + text);

  // Where there is no IndexedDB (node, whose data folder is the real one), nothing is to be done.
  if (typeof window === "undefined" || typeof indexedDB === "undefined") return;

  // The page may name the folder with --data-dir in Module.arguments; else it is /boxing, and the
  // game is told so.
  const pageArguments = Module["arguments"] || [];
  const given = pageArguments.indexOf("--data-dir");
  const folder = given >= 0 ? pageArguments[given + 1] : "/boxing";
  if (!folder) {
    say("--data-dir names no folder: nothing the game writes is kept");
    return;
  }
  if (given < 0) Module["arguments"] = pageArguments.concat(["--data-dir", folder]);

  const describe = (error) =>
    (error && (error.message || error.name || (error.errno !== undefined && "errno " + error.errno))) ||
    String(error);

  let readable = false; // The folder holds what IndexedDB held: copying it back loses nothing.
  let copying = false;
  let again = false;

  function persist() {
    if (!readable) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, (error) => {
      copying = false;
      if (error) say("the data folder could not be copied to IndexedDB: " + describe(error));
      if (again) {
        again = false;
        persist();
      }
    });
  }
  Module["boxingPersist"] = persist;

  Module["preRun"] = [].concat(Module["preRun"] || [], () => {
    try {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      say("IndexedDB cannot be mounted at " + folder + " (" + describe(error) + "): nothing the game writes is kept");
      return;
    }
    addRunDependency("boxing-storage");
    FS.syncfs(true, (error) => {
      if (error) {
        say("what IndexedDB keeps could not be read (" + describe(error) +
          "): the game starts without it, and nothing it writes is kept");
      } else {
        readable = true;
      }
      removeRunDependency("boxing-storage");
    });
  });

  // A last copy as the page goes out of sight: a phone may end a hidden tab without warning.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") persist();
  });
  window.addEventListener("pagehide", persist);
})();

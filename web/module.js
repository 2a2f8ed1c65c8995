// Runs inside the game's module before anything else of it: where the game finds its files in the
// page's file system (the data file put them there).
"use strict";

Module.preRun = [].concat(Module.preRun || [], () => {
  ENV.BOXING_ASSETS = "/assets";
});

// Runs the game's node build as a page with web/storage.js would, with a Module.boxingPersist that
// writes down, at each call, which files the data folder holds then: the game must call it only
// once a write is whole, so never with a journal beside the preference file.
//
// node persist_recorder.js <report file> <boxing.js> <game arguments...>
"use strict";

const fs = require("fs");
const path = require("path");
const Module = require("module");

const [report, program, ...gameArguments] = process.argv.slice(2);
const given = gameArguments.indexOf("--data-dir");
if (!report || !program || given < 0 || !gameArguments[given + 1]) {
  console.error("usage: persist_recorder.js REPORT PROGRAM ... --data-dir FOLDER ...");
  process.exit(2);
}
const folder = gameArguments[given + 1];

const calls = [];
globalThis.boxingRecordedModule = {
  boxingPersist() {
    calls.push(fs.readdirSync(folder).sort().join(" "));
  },
};
process.on("exit", () => fs.writeFileSync(report, calls.map((files) => files + "\n").join("")));

// The program reads its arguments from process.argv as if node had been started on it, and takes
// the Module it finds declared before its own text, as a page's script takes the page's.
const file = path.resolve(program);
process.argv = [process.argv[0], file, ...gameArguments];
const loaded = new Module(file, module);
loaded.filename = file;
loaded.paths = Module._nodeModulePaths(path.dirname(file));
loaded._compile("var Module = globalThis.boxingRecordedModule;\n" + fs.readFileSync(file, "utf8"), file);

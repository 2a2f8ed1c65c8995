#pragma once

namespace Engine {

// By default a write to a pipe whose reader has gone (SIGPIPE) or past the file-size limit
// (SIGXFSZ) kills the process on the spot, halfway through whatever it was writing, with nothing
// said and its temporary files left behind. Ignored, the write fails instead (EPIPE, EFBIG) and
// every writer treats it as it treats a full disk: an error, with nothing partial kept. Called
// once at the start of a program, before anything is written. Programs it starts get the default
// back (ChildProcesses).
void TurnWriteSignalsIntoErrors();

}  // namespace Engine

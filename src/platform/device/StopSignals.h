#pragma once

namespace Engine {

// A request from outside to stop (SIGTERM from a wrapper or a timeout, SIGINT from Ctrl-C, SIGHUP
// from a closed terminal), turned from "die now" into "stop after this frame": the handler only
// notes the signal, the frame loop sees it, the run cleans up (a recording keeps its whole
// frames, the preferences are closed, no picture of an unfinished run is written) and the process
// then ends as the signal itself would have ended it, so that whoever sent it sees that it was
// obeyed (a shell reports 128 + the signal's number). A second signal while cleaning up ends the
// process at once.
namespace StopSignals {

// Installs the handlers; a signal that the process was started with ignored (nohup) stays ignored.
void Catch();

// The stop signal received since Catch, or 0.
int Received();

// Ends the process as `signal`'s default action does: the handler is put back and the signal
// raised again.
[[noreturn]] void EndAs(int signal);

}  // namespace StopSignals
}  // namespace Engine

/*
 * Makes the process ignore both signals until their handling is changed.
 */
#include "platform/device/WriteSignals.h"

#include <csignal>

namespace Engine {

void TurnWriteSignalsIntoErrors() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace Engine

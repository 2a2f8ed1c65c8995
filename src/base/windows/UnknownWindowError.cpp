/*
 * Puts the id into the message and keeps it as a number, so handlers need not parse text.
 */
#include "base/windows/UnknownWindowError.h"

#include <string>

namespace BaseModule::Windows {

UnknownWindowError::UnknownWindowError(std::int32_t windowId)
    : std::runtime_error("Window with id " + std::to_string(windowId) +
                         " not assign in windows manager"),
      _windowId(windowId) {}

}  // namespace BaseModule::Windows

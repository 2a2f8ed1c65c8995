#pragma once

#include <cstdint>
#include <stdexcept>

namespace BaseModule::Windows {

// Asking the windows manager for an id that none of its templates has. A runtime error: the
// templates come from the scene, so the code that asks cannot know better, but it must not carry
// on as if the window were open.
class UnknownWindowError : public std::runtime_error {
public:
    explicit UnknownWindowError(std::int32_t windowId);

    std::int32_t WindowId() const { return _windowId; }

private:
    std::int32_t _windowId;
};

}  // namespace BaseModule::Windows

#pragma once

#include "platform/core/Component.h"

namespace BaseModule::Localization {

// Marks a button whose caption is localized; it does nothing itself. The caption's label carries
// the LocalizedText.
class LocalizedButton : public Engine::ComponentOf<LocalizedButton> {
public:
    LocalizedButton() = default;
};

}  // namespace BaseModule::Localization

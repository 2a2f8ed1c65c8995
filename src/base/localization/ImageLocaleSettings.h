#pragma once

#include "base/localization/SystemLanguage.h"
#include "platform/ui/Sprite.h"

namespace BaseModule::Localization {

// One entry of a LocalizedImage's table: the sprite shown on devices of this language.
struct ImageLocaleSettings {
    SystemLanguage locale = SystemLanguage::Russian;
    Engine::UI::SpritePtr sprite;

    template <class V>
    void Fields(V& v) {
        v.Field("locale", locale);
        v.Field("sprite", sprite);
    }
};

}  // namespace BaseModule::Localization

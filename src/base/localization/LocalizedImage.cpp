/*
 * Prepares a language-to-sprite map at start and, when asked, puts the device language's sprite
 * over the image's own. The start must come first, since it fills the map and finds the image that
 * the swap needs.
 */
#include "base/localization/LocalizedImage.h"

#include <string>

#include "base/localization/DeviceLanguage.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace BaseModule::Localization {

void LocalizedImage::Start() {
    _dict.clear();
    _repeatsLanguage = false;
    for (const ImageLocaleSettings& entry : _images) {
        // emplace keeps the first sprite of a repeated language, so the map alone would still give
        // an answer; the flag is what makes SetSprite refuse.
        if (!_dict.emplace(entry.locale, entry.sprite).second) {
            _repeatsLanguage = true;
            Engine::Log::Error("LocalizedImage on '" + Name() + "': images names " +
                               std::string(LanguageName(entry.locale)) +
                               " more than once; the image will not be localized");
        }
    }
    _image = GetComponent<Engine::UI::Image>();
}

void LocalizedImage::SetSprite() {
    if (!_image) {
        Engine::Log::Error("LocalizedImage on '" + Name() +
                           "': there is no Image on the object (or the component has not "
                           "started); the sprite is not set");
        return;
    }
    if (_repeatsLanguage) {
        Engine::Log::Error("LocalizedImage on '" + Name() +
                           "': images names a language more than once; the sprite is not set");
        return;
    }
    // Read at each call, so an override set after the start still counts. On a German device with
    // only English and Russian entries, the first search fails and the second gives the Russian
    // sprite.
    const SystemLanguage language = DeviceLanguage();
    auto found = _dict.find(language);
    if (found == _dict.end()) {
        found = _dict.find(SystemLanguage::Russian);
    }
    if (found == _dict.end()) {
        Engine::Log::Error("LocalizedImage on '" + Name() + "': images has no sprite for " +
                           std::string(LanguageName(language)) +
                           " and no Russian one to fall back on; the sprite is not set");
        return;
    }
    _image->SetOverrideSprite(found->second);
}

void LocalizedImage::InitialImageSetup(Engine::Handle<Engine::UI::Image> image) {
    if (!image) {
        return;
    }
    image->SetNativeSize();
    image->SetRaycastTarget(false);
}

}  // namespace BaseModule::Localization

#pragma once

#include <map>
#include <vector>

#include "base/localization/ImageLocaleSettings.h"
#include "base/localization/SystemLanguage.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace BaseModule::Localization {

// Swaps the sprite of the image on its object for the device language's own. The table names
// each language at most once and has a Russian entry, which serves every language without one.
// SetSprite, bound to an event in the scene, does the swap; starting only prepares it.
class LocalizedImage : public Engine::ComponentOf<LocalizedImage> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("images", _images);
    }

    LocalizedImage() = default;

    // Scene set-up: the sprite for each language, read when the component starts.
    const std::vector<ImageLocaleSettings>& Images() const { return _images; }
    void SetImages(std::vector<ImageLocaleSettings> images) { _images = std::move(images); }

    // Shows the device language's sprite, or else the Russian one, as the image's override sprite
    // (its own sprite stays). A table that names a language twice, or has no sprite for the
    // device language and no Russian one, is logged as an error and the image is left unchanged.
    void SetSprite();

    // The layout an image gets when the component is first put on it: its sprite's pixel size,
    // and no catching of pointer hits. Nothing for an empty handle.
    static void InitialImageSetup(Engine::Handle<Engine::UI::Image> image);

protected:
    void Start() override;

private:
    std::vector<ImageLocaleSettings> _images;
    std::map<SystemLanguage, Engine::UI::SpritePtr> _dict;
    // Set when the table names a language twice; SetSprite then changes nothing.
    bool _repeatsLanguage = false;
    Engine::Handle<Engine::UI::Image> _image;
};

}  // namespace BaseModule::Localization

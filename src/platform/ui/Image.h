#pragma once

#include "platform/core/EnumNames.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Engine::UI {

enum class ImageType { Simple, Filled };
constexpr auto EnumNamesOf(ImageType) {
    return Engine::EnumTable<ImageType, 2>{
        "ImageType", {{{ImageType::Simple, "Simple"}, {ImageType::Filled, "Filled"}}}};
}

enum class FillOrigin { Left, Right };
constexpr auto EnumNamesOf(FillOrigin) {
    return Engine::EnumTable<FillOrigin, 2>{
        "FillOrigin", {{{FillOrigin::Left, "Left"}, {FillOrigin::Right, "Right"}}}};
}

// A graphic that shows a sprite (or a plain quad without one), tinted by its colour. The override
// sprite, when set, is shown in place of the sprite without replacing it. A Filled image shows
// only the fill amount of its width, from the fill origin, with the texture cut to match rather
// than squeezed: a health bar.
class Image : public ComponentOf<Image, Graphic> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("sprite", _sprite);
        v.Field("overrideSprite", _overrideSprite);
        v.Field("imageType", _type);
        v.Field("fillOrigin", _fillOrigin);
        v.Field("fillAmount", _fillAmount);
    }

    Image() = default;

    SpritePtr Sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite);
    SpritePtr OverrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(SpritePtr sprite);
    // The override sprite if set, otherwise the sprite.
    SpritePtr ActiveSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }

    ImageType Type() const { return _type; }
    void SetType(ImageType type);
    FillOrigin Origin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin);
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1; not a number counts as 0.
    void SetFillAmount(float amount);

    // Sizes the rectangle to the shown sprite's pixel size, keeping the anchors.
    void SetNativeSize();

protected:
    void OnPopulateMesh(MeshBuilder& builder, const UI::Rect& rect) override;

private:
    SpritePtr _sprite;
    SpritePtr _overrideSprite;
    ImageType _type = ImageType::Simple;
    FillOrigin _fillOrigin = FillOrigin::Left;
    float _fillAmount = 1.0f;
};

}  // namespace Engine::UI

/*
 * Turns a sprite, a tint and a fill setting into the four corners of one quad. The setters store a
 * value and mark the vertices dirty only when it differs, so assigning the same value again asks
 * for no rebuild. OnPopulateMesh then works from whatever the fields hold when it is called.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VertexColor.h"

namespace Engine::UI {

void Image::SetSprite(SpritePtr sprite) {
    if (sprite != _sprite) {
        _sprite = std::move(sprite);
        SetVerticesDirty();
    }
}

void Image::SetOverrideSprite(SpritePtr sprite) {
    if (sprite != _overrideSprite) {
        _overrideSprite = std::move(sprite);
        SetVerticesDirty();
    }
}

void Image::SetType(ImageType type) {
    if (type != _type) {
        _type = type;
        SetVerticesDirty();
    }
}

void Image::SetFillOrigin(FillOrigin origin) {
    if (origin != _fillOrigin) {
        _fillOrigin = origin;
        SetVerticesDirty();
    }
}

void Image::SetFillAmount(float amount) {
    // NaN passes through clamp's comparisons and is unequal even to itself, so without this test
    // it would be stored and every later call would mark the mesh dirty.
    const float clamped = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (clamped != _fillAmount) {
        _fillAmount = clamped;
        SetVerticesDirty();
    }
}

void Image::SetNativeSize() {
    const SpritePtr shown = ActiveSprite();
    if (!shown) {
        return;
    }
    RectTransform& rect = RectTransform::Of(Owner());
    rect.SetSizeWithCurrentAnchors(Axis::Horizontal, shown->rect.width);
    rect.SetSizeWithCurrentAnchors(Axis::Vertical, shown->rect.height);
}

void Image::OnPopulateMesh(MeshBuilder& builder, const UI::Rect& rect) {
    const SpritePtr shown = ActiveSprite();
    const UI::Rect uv = shown ? shown->UvRect() : UI::Rect{0.0f, 0.0f, 1.0f, 1.0f};
    float from = 0.0f;
    float to = 1.0f;
    if (_type == ImageType::Filled) {
        if (_fillAmount <= 0.0f) {
            return;
        }
        if (_fillOrigin == FillOrigin::Left) {
            to = _fillAmount;
        } else {
            from = 1.0f - _fillAmount;
        }
    }
    const Color32 color = ToColor32(Color());
    // The same fractions place a corner and its texture coordinate, which is what cuts the sprite
    // instead of squeezing it. At width 200 and fill 0.25 from the right, the quad starts 150
    // units in, at three quarters of the sprite's width.
    auto corner = [&](float tx, float ty) {
        UIVertex vertex;
        vertex.position = {rect.x + rect.width * tx, rect.y + rect.height * ty, 0.0f};
        vertex.color = color;
        vertex.uv0 = {uv.x + uv.width * tx, uv.y + uv.height * ty};
        return vertex;
    };
    builder.AddQuad({corner(from, 0.0f), corner(from, 1.0f), corner(to, 1.0f), corner(to, 0.0f)});
}

}  // namespace Engine::UI

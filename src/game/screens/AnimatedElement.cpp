/*
 * Caches the graphics and controls beneath the element on waking, then scales opacity and switches
 * reach from one animator channel on each late update.
 */
#include "game/screens/AnimatedElement.h"

#include <algorithm>

#include "platform/animation/AnimatorBinder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace {
constexpr float ReachableFrom = 0.5f;
constexpr float HiddenBelow = 0.01f;
}  // namespace

void AnimatedElement::Awake() {
    for (const auto& graphic : Owner().GetComponentsInChildren<Engine::UI::Graphic>(true)) {
        _parts.push_back({graphic, graphic->Color(), graphic->RaycastTarget()});
    }
    _controls = Owner().GetComponentsInChildren<Engine::UI::Selectable>(true);
    Engine::LogBindingErrors(BindAnimator());
    // Without an animator the element stays fully shown, because LateUpdate then applies nothing.
    Apply(animator ? animator->Channel(_channel) : 1.0f);
}

std::vector<std::string> AnimatedElement::BindAnimator() {
    Engine::AnimatorBinder bind(*this, animator);
    _channel = bind.Channel(channel);
    return bind.Errors();
}

void AnimatedElement::LateUpdate() {
    if (animator) {
        Apply(animator->Channel(_channel));
    }
}

void AnimatedElement::Apply(float visibility) {
    visibility = std::clamp(visibility, 0.0f, 1.0f);
    // _visibility starts at -1, outside the clamped range, so the first call gets past this check.
    if (visibility == _visibility) {
        return;
    }
    _visibility = visibility;
    for (const Part& part : _parts) {
        if (!part.graphic) {
            continue;
        }
        // Starting from the colour captured in Awake keeps fades from compounding: a base alpha of
        // 0.8 gives 0.4 at half visibility and 0.8 again at full.
        Engine::Color color = part.baseColor;
        color.a *= visibility;
        part.graphic->SetColor(color);
        part.graphic->SetRaycastTarget(part.catchesHits && visibility >= HiddenBelow);
    }
    for (const auto& control : _controls) {
        if (control) {
            control->SetInteractable(visibility > ReachableFrom);
        }
    }
}

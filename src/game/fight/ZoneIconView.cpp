/*
 * Binds to the fighter's animator once, then on each late update copies the machine's zone, icon
 * state and alpha into the icon's height and colour. The view keeps no state of its own besides
 * handles and ids.
 */
#include "game/fight/ZoneIconView.h"

#include <array>

#include "game/fight/Fighter.h"
#include "platform/animation/AnimatorBinder.h"
#include "platform/core/SceneObject.h"

namespace {
// Heights over the fighter's feet of the head, the chest and the groin.
constexpr std::array<float, 3> ZoneHeights{1.8f, 1.38f, 0.98f};
constexpr Engine::Color AimColor{0.95f, 0.2f, 0.15f, 1.0f};
constexpr Engine::Color ShieldColor{0.25f, 0.55f, 1.0f, 1.0f};
}  // namespace

void ZoneIconView::Awake() {
    _renderer = GetComponent<Engine::ShapeRenderer>();
    Engine::LogBindingErrors(BindAnimator());
}

std::vector<std::string> ZoneIconView::BindAnimator() {
    Engine::AnimatorBinder bind(*this, animator);
    _zoneIcon = bind.Int("ZoneIcon");
    _iconAlpha = bind.Channel("iconAlpha");
    return bind.Errors();
}

void ZoneIconView::LateUpdate() {
    if (!animator || !_renderer) {
        return;
    }
    const int zone = animator->GetInteger(_zoneIcon);
    // Zones 0 to 2 index the heights, so 1 gives 1.38; a value outside them, such as 3 or -1,
    // falls back to 0 and gives 1.8.
    const auto index = static_cast<std::size_t>(zone >= 0 && zone < 3 ? zone : 0);
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 position = transform.LocalPosition();
    position.y = ZoneHeights[index];
    transform.SetLocalPosition(position);

    // A state name without this prefix gets the aim colour.
    const bool shield = animator->CurrentStateName(iconLayer).starts_with("Shield");
    Engine::Color color = shield ? ShieldColor : AimColor;
    color.a = animator->Channel(_iconAlpha);
    _renderer->SetColor(color);
}

#pragma once

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/render/ShapeRenderer.h"

// Shows the zone icon over a fighter as its state machine plays it: the aim the player is about
// to punch at, or the shield of the player's guard, at the height of the zone the machine holds in
// "ZoneIcon", fading with the icon layer's "iconAlpha" channel.
class ZoneIconView : public Engine::ComponentOf<ZoneIconView> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("animator", animator);
        v.Field("iconLayer", iconLayer);
    }

    Engine::Handle<Engine::Animator> animator;
    // The icon layer of the fighter's state machine.
    int iconLayer = 1;

    std::vector<std::string> BindAnimator();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Handle<Engine::ShapeRenderer> _renderer;
    Engine::IntParameterId _zoneIcon;
    Engine::ChannelId _iconAlpha;
};

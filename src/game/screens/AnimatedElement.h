#pragma once

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace Engine::UI {
class Graphic;
class Selectable;
}  // namespace Engine::UI

// Lets a screen's state machine show, fade and hide part of the screen: each frame, after the
// animation step, the value of one of the animator's channels becomes the opacity of every
// graphic under this element, and whether its controls can be reached (a control is reachable
// while the element is more than half shown; an element that is all but invisible catches no
// pointer at all). This is what keeps zone buttons out of a player's reach outside their phase.
class AnimatedElement : public Engine::ComponentOf<AnimatedElement> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("animator", animator);
        v.Field("channel", channel);
    }

    Engine::Handle<Engine::Animator> animator;
    std::string channel;

    float Visibility() const { return _visibility; }

    std::vector<std::string> BindAnimator();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply(float visibility);

    struct Part {
        Engine::Handle<Engine::UI::Graphic> graphic;
        Engine::Color baseColor;
        bool catchesHits;
    };
    std::vector<Part> _parts;
    std::vector<Engine::Handle<Engine::UI::Selectable>> _controls;
    float _visibility = -1.0f;
    Engine::ChannelId _channel;
};

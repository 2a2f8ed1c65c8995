#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

// A filled image behind another that trails it down: where the front image has just shrunk, this
// one still covers the part lost for `delay` seconds, then shrinks after it at `speed` (fill per
// second) until the two are level again. It rises with the front image at once. Behind a health
// bar it is the flash of the hit: the screen colours it, and it is gone once it has caught up, so
// an empty bar ends empty.
class FillTrail : public Engine::ComponentOf<FillTrail> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("target", target);
        v.Field("delay", delay);
        v.Field("speed", speed);
    }

    Engine::Handle<Engine::UI::Image> target;
    float delay = 0.25f;
    float speed = 0.8f;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Handle<Engine::UI::Image> _image;
    // How long the front image has been below this one.
    float _behindFor = 0.0f;
};

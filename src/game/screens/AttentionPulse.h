#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

// Draws the eye to its element: Play() swells it and lets it settle back to its own size a few
// times within `duration` seconds. A screen plays it on what the player must do first.
class AttentionPulse : public Engine::ComponentOf<AttentionPulse> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("duration", duration);
        v.Field("growth", growth);
        v.Field("pulses", pulses);
    }

    float duration = 0.45f;
    // At the top of a swell the element is this share larger.
    float growth = 0.25f;
    int pulses = 2;

    // From the start again when it is still playing.
    void Play();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Engine::Routine Swell();
    void Settle();

    Engine::Vector3 _ownScale;
};

/*
 * Runs a per-frame routine that scales the element along a rectified sine, measured from the scale
 * captured in Awake, which each stop restores.
 */
#include "game/screens/AttentionPulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

void AttentionPulse::Awake() {
    _ownScale = GetTransform().LocalScale();
}

void AttentionPulse::OnDisable() {
    // Routines end with the element's activity; it must not stay swollen.
    Settle();
}

void AttentionPulse::Play() {
    Settle();
    if (!IsActiveAndEnabled() || duration <= 0.0f || pulses < 1) {
        return;
    }
    StartRoutine(Swell());
}

void AttentionPulse::Settle() {
    StopAllRoutines();
    GetTransform().SetLocalScale(_ownScale);
}

Engine::Routine AttentionPulse::Swell() {
    for (float elapsed = 0.0f; elapsed < duration; elapsed += GetWorld().GetTime().deltaTime) {
        // With the default 0.45 s and 2 pulses, 0.1125 s gives a phase of pi/2, so the scale peaks
        // at 1.25 times its own.
        const float phase = std::numbers::pi_v<float> * static_cast<float>(pulses) *
                            std::min(elapsed / duration, 1.0f);
        GetTransform().SetLocalScale(_ownScale * (1.0f + growth * std::fabs(std::sin(phase))));
        co_await Engine::WaitForNextFrame{};
    }
    // The last step drawn falls short of the full duration, so a trace of swelling may remain.
    GetTransform().SetLocalScale(_ownScale);
}

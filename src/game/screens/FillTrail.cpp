/*
 * Compares two fill amounts each late update and moves this image towards the target's.
 */
#include "game/screens/FillTrail.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

void FillTrail::Awake() {
    _image = GetComponent<Engine::UI::Image>();
}

void FillTrail::LateUpdate() {
    if (!_image || !target) {
        return;
    }
    const float front = target->FillAmount();
    const float shown = _image->FillAmount();
    if (front >= shown) {
        _behindFor = 0.0f;
        _image->SetFillAmount(front);
        return;
    }
    const float deltaTime = GetWorld().GetTime().deltaTime;
    _behindFor += deltaTime;
    if (_behindFor >= delay) {
        // The max stops the trail at the front: from 1.0 down to 0.7 at speed 0.8 takes about
        // 0.375 s after the delay.
        _image->SetFillAmount(std::max(front, shown - speed * deltaTime));
    }
}

#include "base/tools/ui/ProgressBar.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "base/tools/ui/GeneralNumberText.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace BaseModule::Tools::UI {
namespace {

// Written out rather than std::clamp: the maximum may be 0 or less, where std::clamp's bounds
// would be reversed; the value then ends at the maximum, as the warning path expects.
float ClampToRange(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

// A NaN passes every clamp and an infinity survives it as the maximum's opposite: either would
// reach the fill and the caption ("nan / 100"), or keep a smooth move from ever arriving.
void RequireFinite(const char* operation, const char* argument, float value) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument(std::string("ProgressBar::") + operation + ": " + argument +
                                    " must be a finite number, not " + std::to_string(value));
    }
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + std::copysign(maxDelta, target - current);
}

}  // namespace

// A direct write takes the bar over: a smooth move still running stops, without UpdateFinished.
void ProgressBar::SetProgress(float value) {
    RequireFinite("SetProgress", "value", value);
    StopMove();
    WriteProgress(value);
}

std::int32_t ProgressBar::ProgressPercent() const {
    // Guarded because converting the infinity of a division by 0 to an integer is undefined.
    if (!(_maxProgress > 0.0f)) {
        return 0;
    }
    return static_cast<std::int32_t>(_currProgress / _maxProgress * 100.0f);
}

void ProgressBar::Init(float currentProgress, float maxProgress) {
    RequireFinite("Init", "currentProgress", currentProgress);
    RequireFinite("Init", "maxProgress", maxProgress);
    _maxProgress = maxProgress;
    SetProgress(currentProgress);
}

void ProgressBar::SetUpdateSpeed(float speed) {
    RequireFinite("SetUpdateSpeed", "speed", speed);
    _updateSpeed = speed;
}

void ProgressBar::SetSprites(Engine::UI::SpritePtr backgroundSprite,
                             Engine::UI::SpritePtr progressSprite) {
    if (background) {
        background->SetSprite(std::move(backgroundSprite));
    }
    if (_progressBar) {
        _progressBar->SetSprite(std::move(progressSprite));
    }
}

void ProgressBar::UpdateProgress(float progress, bool smooth) {
    RequireFinite("UpdateProgress", "progress", progress);
    const float target = ClampToRange(progress, 0.0f, _maxProgress);
    StopMove();
    if (!smooth) {
        WriteProgress(target);
        return;
    }
    StartRoutine(SmoothMove(target, _moveGeneration));
}

void ProgressBar::IncrementProgress(float increment, bool smooth) {
    RequireFinite("IncrementProgress", "increment", increment);
    UpdateProgress(_currProgress + increment, smooth);
}

void ProgressBar::WriteProgress(float value) {
    _currProgress = ClampToRange(value, 0.0f, _maxProgress);
    if (!(_maxProgress > 0.0f)) {
        Engine::Log::Warning("Max progres must be greater than 0");
        return;
    }
    Redraw();
}

void ProgressBar::Redraw() {
    const float ratio = _currProgress / _maxProgress;
    float fill = ratio;
    if (_progressBar) {
        _progressBar->SetFillAmount(ratio);
        // The caption reads the fill back as the image keeps it, so the two always agree.
        fill = _progressBar->FillAmount();
    }
    if (!_percent) {
        return;
    }
    if (_showPercent) {
        _percent->SetText(GeneralNumberText(fill * 100.0f) + "%");
    } else {
        _percent->SetText(GeneralNumberText(_currProgress) + " / " +
                          GeneralNumberText(_maxProgress));
    }
}

Engine::Routine ProgressBar::SmoothMove(float target, std::uint64_t generation) {
    float running = _currProgress;
    while (generation == _moveGeneration) {
        if (_currProgress == target) {
            UpdateFinished.Raise();
            co_return;
        }
        const float step = GetWorld().GetTime().deltaTime * _updateSpeed;
        running = ClampToRange(MoveTowards(running, target, step), 0.0f, _maxProgress);
        WriteProgress(running == target ? target : std::trunc(running));
        co_await Engine::WaitForNextFrame{};
    }
}

}  // namespace BaseModule::Tools::UI

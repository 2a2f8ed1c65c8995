#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextLabel.h"

namespace BaseModule::Tools::UI {

// A value between 0 and a maximum shown as a filled image, with an optional caption: a percentage
// or "current / maximum". It moves to a new value at once or smoothly, in whole units, at
// UpdateSpeed units per second, and raises UpdateFinished one frame after a smooth move arrives.
//
// Coordination of moves: the latest call wins. A new smooth move supersedes one still running,
// and a direct write (SetProgress, Init, a non-smooth UpdateProgress or IncrementProgress) stops
// it; a superseded or stopped move ends without raising UpdateFinished. So a bar that is dropped
// at once while it is still gliding stays where it was put.
//
// Every value given to the bar (progress, maximum, increment, speed) must be a finite number: a NaN
// or an infinity is refused with std::invalid_argument naming the operation, and changes nothing.
//
// A smooth move's whole-unit steps could never meet a target with a fractional part; the step
// that reaches the target therefore writes the target itself rather than its whole part, so the
// move ends and leaves the same value a non-smooth update would.
class ProgressBar : public Engine::ComponentOf<ProgressBar> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("background", background);
        v.Field("progressBar", _progressBar);
        v.Field("percent", _percent);
        v.Field("showPercent", _showPercent);
        v.Field("updateSpeed", _updateSpeed);
        v.Field("UpdateFinished", UpdateFinished);
    }

    ProgressBar() = default;

    // Raised when a smooth move has reached its target, one frame after the bar arrived; at once
    // when the move started at its target.
    Engine::Event<ProgressBar> UpdateFinished;

    float Progress() const { return _currProgress; }
    // Clamps to 0 .. maximum and redraws; with a maximum of 0 or less it stores the value, logs a
    // warning and leaves the fill and caption as they were.
    void SetProgress(float value);
    // Percent of the maximum, truncated toward zero; 0 while the maximum is 0 or less.
    std::int32_t ProgressPercent() const;
    bool IsFinished() const { return _currProgress == _maxProgress; }

    // Progress units per second of a smooth move.
    float UpdateSpeed() const { return _updateSpeed; }
    void SetUpdateSpeed(float speed);

    void Init(float currentProgress, float maxProgress);
    void SetSprites(Engine::UI::SpritePtr backgroundSprite, Engine::UI::SpritePtr progressSprite);
    void UpdateProgress(float progress, bool smooth);
    // A negative increment lowers the bar.
    void IncrementProgress(float increment, bool smooth);

    // Scene set-up: the background, the fill image (a filled image), the caption (may be absent)
    // and whether it shows a percentage (true) or "current / maximum".
    void SetBackground(Engine::Handle<Engine::UI::Image> image) { background = image; }
    void SetProgressBarImage(Engine::Handle<Engine::UI::Image> image) { _progressBar = image; }
    void SetPercentLabel(Engine::Handle<Engine::UI::TextLabel> label) { _percent = label; }
    void SetShowPercent(bool showPercent) { _showPercent = showPercent; }

protected:
    Engine::Handle<Engine::UI::Image> background;

private:
    // The write behind SetProgress, without stopping a running move: the move's own steps use it.
    void WriteProgress(float value);
    void Redraw();
    void StopMove() { ++_moveGeneration; }
    // One smooth move; it gives up as soon as `generation` is no longer the bar's latest.
    Engine::Routine SmoothMove(float target, std::uint64_t generation);

    Engine::Handle<Engine::UI::Image> _progressBar;
    Engine::Handle<Engine::UI::TextLabel> _percent;
    bool _showPercent = true;
    float _updateSpeed = 10.0f;
    float _currProgress = 0.0f;
    float _maxProgress = 0.0f;
    // Bumped by every call that takes over the bar, so that an older move sees it is outdated.
    std::uint64_t _moveGeneration = 0;
};

}  // namespace BaseModule::Tools::UI

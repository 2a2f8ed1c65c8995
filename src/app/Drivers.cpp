/*
 * Decides who feeds a run and when that part is over. ChooseDriver picks one driver, whose
 * BeforeFrame and AfterFrame then surround each step of the world. Over answers with nothing while
 * the run goes on, exit code 0 for a good end, or 1 with a line saying what went wrong.
 */
#include "app/Drivers.h"

#include "app/FirstFocus.h"
#include "app/RunInput.h"
#include "base/tools/ui/PageScrollRect.h"
#include "platform/core/World.h"

namespace Host {

void ScriptedPlayerDriver::BeforeFrame(Engine::World& world) {
    // Past the last fight the player leaves its result on the screen.
    if (_player.ResultsSeen() < _fights) {
        _player.BeforeFrame(world);
    }
}

void ScriptedPlayerDriver::AfterFrame(Engine::World& world) {
    GainFocusAfterFirstFrame(world);
}

std::optional<Ending> ScriptedPlayerDriver::Over(Engine::World& world) const {
    if (_player.ResultsSeen() >= _fights) {
        return Ending{};
    }
    // The limit covers the whole run, not each fight: 2 fights get 3600 seconds of world time,
    // however they are split. If the last result is in, even late, the run has already ended well
    // above.
    if (world.GetTime().time > SecondsPerFightAtMost * _fights) {
        return Ending{1, "the headless game stalled after " +
                             std::to_string(_player.ResultsSeen()) + " of " +
                             std::to_string(_fights) + " fights"};
    }
    return std::nullopt;
}

void GalleryTourDriver::AfterFrame(Engine::World& world) {
    if (_gainsFocus) {
        GainFocusAfterFirstFrame(world);
    }
}

// Has no good ending of its own: past the limit it fails, before that it says nothing.
std::optional<Ending> GalleryTourDriver::Over(Engine::World& world) const {
    if (world.GetTime().time > SecondsAtMost) {
        return Ending{1, "the gallery tour did not end after " +
                             std::to_string(_tour.PagesTurned()) + " pages"};
    }
    return std::nullopt;
}

bool ReplayDriver::PersonAtTheControls() const {
    return _input.ReplayDone();
}

std::optional<Ending> ReplayDriver::Over(Engine::World& world) const {
    if (!_input.ReplayDone()) {
        return std::nullopt;
    }
    if (!_gallery) {
        return Ending{};
    }
    // No one is left to press Escape: a gallery that stays open never ends.
    const auto pager = world.FindAnyComponent<BaseModule::Tools::UI::PageScrollRect>();
    return Ending{1, "the recording ended on page " +
                         std::to_string(pager ? pager->CurrentPageIndex() : 0) +
                         " without leaving the gallery"};
}

bool ReplayDriver::LastFrameNext() const {
    return _input.LastReplayFrameNext();
}

// The order matters: a recording wins even in a window, and a window wins over the gallery's tour.
// The replay driver keeps a reference to the input, which has to outlive it.
std::unique_ptr<Driver> ChooseDriver(const Options& options, RunKind kind, const RunInput& input) {
    if (input.Replaying()) {
        return std::make_unique<ReplayDriver>(input, options.gallery);
    }
    if (kind == RunKind::Window) {
        return std::make_unique<PersonDriver>();
    }
    if (options.gallery) {
        return std::make_unique<GalleryTourDriver>(kind == RunKind::Screenshot);
    }
    return std::make_unique<ScriptedPlayerDriver>(options.moves, options.fights);
}

}  // namespace Host

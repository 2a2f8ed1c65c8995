#pragma once

#include <memory>

#include "app/Driver.h"
#include "app/FrameSource.h"
#include "app/GalleryTour.h"
#include "app/HostOptions.h"
#include "app/ScriptedPlayer.h"

namespace Host {

class RunInput;

// A person at the window: the window's own events are the input, and they play as long as they
// like.
class PersonDriver : public Driver {
public:
    bool PersonAtTheControls() const override { return true; }
};

// The scripted player, for `fights` fights; it stops at the last one's result, which stays on the
// screen.
class ScriptedPlayerDriver : public Driver {
public:
    // A fight that takes longer than this has lost its way: better an error than a run that never
    // ends.
    static constexpr double SecondsPerFightAtMost = 30.0 * 60.0;

    ScriptedPlayerDriver(std::vector<Move> moves, int fights)
        : _player(std::move(moves)), _fights(fights) {}

    void BeforeFrame(Engine::World& world) override;
    void AfterFrame(Engine::World& world) override;
    std::optional<Ending> Over(Engine::World& world) const override;

private:
    ScriptedPlayer _player;
    int _fights;
};

// The gallery's scripted visitor, who leaves with Escape on the last page.
class GalleryTourDriver : public Driver {
public:
    // The tour takes a few seconds a page; far beyond that it has lost its way.
    static constexpr double SecondsAtMost = 120.0;

    // `gainsFocus`: the run comes up with the application's focus after its first frame, as the
    // game's runs without a window do; a headless tour never had it, and its recordings show that.
    explicit GalleryTourDriver(bool gainsFocus) : _gainsFocus(gainsFocus) {}

    void BeforeFrame(Engine::World& world) override { _tour.BeforeFrame(world); }
    void AfterFrame(Engine::World& world) override;
    std::optional<Ending> Over(Engine::World& world) const override;

private:
    GalleryTour _tour;
    bool _gainsFocus;
};

// A recording (--replay), fed by the run input in place of everyone else; in a window the person
// takes over once it has played out.
class ReplayDriver : public Driver {
public:
    ReplayDriver(const RunInput& input, bool gallery) : _input(input), _gallery(gallery) {}

    bool PersonAtTheControls() const override;
    std::optional<Ending> Over(Engine::World& world) const override;
    bool LastFrameNext() const override;

private:
    const RunInput& _input;
    bool _gallery;
};

// The driver of a run of this kind with these options: a recording when one is given, else a
// person at a window, else the gallery's visitor or the scripted player.
std::unique_ptr<Driver> ChooseDriver(const Options& options, RunKind kind, const RunInput& input);

}  // namespace Host

/*
 * Runs the game without a window: RunSession is given a callback that makes the frame source,
 * hands it to Play and returns the exit code.
 */
#include "app/HeadlessHost.h"

#include "app/FrameSource.h"
#include "app/HostSession.h"
#include "app/RunLoop.h"

namespace Host {
namespace {

// No window: frames at the fixed step, back to back, shown nowhere.
class HeadlessFrames : public FrameSource {
public:
    explicit HeadlessFrames(ScreenSize size) : _size(size) {}

    RunKind Kind() const override { return RunKind::Headless; }
    void Attach(Engine::World& world) override { UseFixedStep(world, _size); }
    float FrameSeconds() override { return FixedFrameSeconds; }

private:
    ScreenSize _size;
};

}  // namespace

int RunHeadless(const Options& options, std::ostream& trace, std::ostream& errors) {
    return RunSession(options, trace, errors, [&] {
        // The frame source lives only as long as this callback, so nothing may keep it after Play
        // returns.
        HeadlessFrames frames(OffscreenScreen(options));
        return Play(options, trace, errors, frames);
    });
}

}  // namespace Host

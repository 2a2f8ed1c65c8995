#pragma once

#include "platform/ui/PointerScript.h"

namespace Engine {
class World;
}

namespace Host {

// The gallery's scripted visitor for runs without a person at the controls: it looks at each
// page for SecondsPerPage, presses the pager's next button through pointer events as a finger
// would, and on the last page presses Escape, which leaves the gallery.
class GalleryTour {
public:
    static constexpr double SecondsPerPage = 2.0;

    // Call before each frame's step.
    void BeforeFrame(Engine::World& world);
    // The page the visitor has turned to so far (0 before the first press).
    int PagesTurned() const { return _turned; }

private:
    Engine::UI::PointerScript _script;
    double _nextTurnAt = SecondsPerPage;
    int _turned = 0;
};

}  // namespace Host

/*
 * Each call feeds the next frame of a click under way, waits for the next turn, or acts: it clicks
 * the centre of the next button or presses Escape.
 */
#include "app/GalleryTour.h"

#include "base/tools/ui/PageScrollRect.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace Host {

void GalleryTour::BeforeFrame(Engine::World& world) {
    Engine::Input& input = world.GetInput();
    if (!_script.IsDone()) {
        _script.FeedFrame(input);
        return;
    }
    if (world.GetTime().time < _nextTurnAt) {
        return;
    }
    // Counts from the turn that was due, not from now, so turns fall due at 2, 4 and 6 seconds and
    // a late frame doesn't shift the rest.
    _nextTurnAt += SecondsPerPage;
    const auto pager = world.FindAnyComponent<BaseModule::Tools::UI::PageScrollRect>();
    const Engine::Handle<Engine::UI::Button> next = pager ? pager->nextPageButton : nullptr;
    if (next && next->Owner().ActiveInHierarchy()) {
        if (const auto rect = next->GetComponent<Engine::UI::RectTransform>()) {
            _script.Click(rect->ScreenCenter());
            _script.FeedFrame(input);
            ++_turned;
            return;
        }
    }
    // The last page (or no pager at all): the visitor leaves.
    input.PressKey(Engine::Key::Escape);
}

}  // namespace Host

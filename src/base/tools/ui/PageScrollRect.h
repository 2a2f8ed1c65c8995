#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneNeeds.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace BaseModule::Tools::UI {

// Turns a horizontal scroll view into a pager: every direct child of its content is a page. After
// a drag the content glides until the nearest page sits at the scroll view's pivot; a quick swipe
// turns exactly one page its way; optional next and previous buttons turn pages and hide at the
// ends; optional pagination toggles, one per page, mark the current page.
//
// Put it on the scroll view's object, after the scroll view, so that it takes the same drags and
// stops the view's own glide when it snaps. The glide covers a fixed share of the remaining way
// each frame, so it slows down as it nears the page.
class PageScrollRect : public Engine::ComponentOf<PageScrollRect>,
                       public Engine::UI::IBeginDragHandler,
                       public Engine::UI::IDragHandler,
                       public Engine::UI::IEndDragHandler {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("nextPageButton", nextPageButton);
        v.Field("prevPageButton", prevPageButton);
        v.Field("scrollRect", scrollRect);
        v.Field("paginationContainer", paginationContainer);
        v.Field("paginationPrefab", paginationPrefab);
        v.Field("swipeDurationTrashHold", swipeDurationTrashHold);
    }

    // Its buttons and its drags come as pointer events: without them it never turns a page.
    template <class V>
    void Needs(V& v) {
        v.InScene(Engine::Present<Engine::UI::EventSystem>{});
    }

    // Each of these may be absent; the related feature is then absent too.
    Engine::Handle<Engine::UI::Button> nextPageButton;
    Engine::Handle<Engine::UI::Button> prevPageButton;
    Engine::Handle<Engine::UI::ScrollRect> scrollRect;
    Engine::Handle<Engine::UI::ToggleGroup> paginationContainer;
    // The template of one pagination toggle.
    Engine::Handle<Engine::UI::Toggle> paginationPrefab;
    // A drag that ends at most this many seconds after it began is a swipe.
    float swipeDurationTrashHold = 0.2f;

    // Glide share per second: each frame moves frame time times this of the remaining way.
    static constexpr float GlideRate = 5.0f;

    // Moves `child` under the content, keeping where it is in the world, and takes the pages
    // anew at the end of the frame.
    void AddChild(Engine::SceneObject& child);
    // Forgets every page and toggle at once; the content's and the pagination container's
    // children are destroyed at the end of the frame.
    void Clear();
    // Turns to the page (clamped to the pages there are), gliding when `smooth`; nothing without
    // pages.
    void SnapTo(int pageNumber, bool smooth);
    void NextPage();
    void PrevPage();

    int CurrentPageIndex() const { return _currentPage; }
    int PageCount() const { return PagesCount(); }
    bool IsMovingToPage() const { return _movingToPage; }

    void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(Engine::UI::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    int PagesCount() const { return static_cast<int>(_pages.size()); }
    int CurrentPage() const { return _currentPage; }
    // Clamps, marks the page's toggle and shows or hides the buttons.
    void SetCurrentPage(int value);
    void UpdateButtons();
    // The page nearest the scroll view, which becomes current; empty without pages.
    Engine::Handle<Engine::UI::RectTransform> FindClosestPage();
    void SnapTo(const Engine::Handle<Engine::UI::RectTransform>& target, bool smooth);
    Engine::Routine StartPaging();
    Engine::Routine UpdatePages();

    // In the engine's own time, so that a drag's length is exact however long the game has run:
    // a drag of just the threshold is a swipe.
    double _swipeStartTime = 0.0;
    Engine::Vector2 _swipeStartPoint;
    std::vector<Engine::Handle<Engine::UI::RectTransform>> _pages;
    int _currentPage = 0;
    bool _movingToPage = false;
    Engine::Vector2 _nextPagePosition;
    std::vector<Engine::Handle<Engine::UI::Toggle>> _paginations;
};

}  // namespace BaseModule::Tools::UI

#include "base/tools/ui/PageScrollRect.h"

#include <algorithm>
#include <limits>

#include "base/extensions/Extensions.h"
#include "platform/core/World.h"

namespace BaseModule::Tools::UI {

using Engine::Handle;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::RectTransform;

void PageScrollRect::Start() {
    StartRoutine(StartPaging());
}

Engine::Routine PageScrollRect::StartPaging() {
    co_await UpdatePages();
    if (nextPageButton) {
        nextPageButton->onClick.Subscribe<&PageScrollRect::NextPage>(this);
    }
    if (prevPageButton) {
        prevPageButton->onClick.Subscribe<&PageScrollRect::PrevPage>(this);
    }
    SetCurrentPage(0);
}

Engine::Routine PageScrollRect::UpdatePages() {
    // New children are laid out by the end of the frame.
    co_await Engine::WaitForEndOfFrame{};
    SnapTo(_currentPage, false);
    if (!scrollRect || !scrollRect->content) {
        co_return;
    }
    _pages = Extensions::Extensions::GetAllChildren<RectTransform>(*scrollRect->content);
    if (!paginationContainer || !paginationPrefab) {
        co_return;
    }
    // Toggles are only ever added: there may be more of them than pages.
    for (std::size_t i = _paginations.size(); i < _pages.size(); ++i) {
        Engine::SceneObject& copy =
            GetWorld().Instantiate(paginationPrefab->Owner(), &paginationContainer->Owner());
        const Handle<Engine::UI::Toggle> toggle = copy.GetComponent<Engine::UI::Toggle>();
        if (toggle) {
            toggle->SetGroup(paginationContainer);
        }
        _paginations.push_back(toggle);
    }
}

void PageScrollRect::SetCurrentPage(int value) {
    _currentPage = std::clamp(value, 0, std::max(0, PagesCount() - 1));
    if (PagesCount() > 0 && _paginations.size() == _pages.size()) {
        if (const Handle<Engine::UI::Toggle>& toggle =
                _paginations[static_cast<std::size_t>(_currentPage)]) {
            toggle->SetIsOn(true);
        }
    }
    UpdateButtons();
}

void PageScrollRect::UpdateButtons() {
    if (prevPageButton) {
        prevPageButton->Owner().SetActive(CurrentPage() != 0);
    }
    if (nextPageButton) {
        nextPageButton->Owner().SetActive(CurrentPage() < PagesCount() - 1);
    }
}

void PageScrollRect::AddChild(Engine::SceneObject& child) {
    if (!scrollRect || !scrollRect->content) {
        return;
    }
    child.SetParent(&scrollRect->content->Owner(), true);
    StartRoutine(UpdatePages());
}

void PageScrollRect::Clear() {
    _pages.clear();
    _paginations.clear();
    // An empty pager is on its first page, as every write of the page would make it.
    SetCurrentPage(0);
    if (paginationContainer) {
        Extensions::Extensions::Clear(*paginationContainer);
    }
    if (scrollRect && scrollRect->content) {
        Extensions::Extensions::Clear(*scrollRect->content);
    }
}

void PageScrollRect::SnapTo(int pageNumber, bool smooth) {
    if (_pages.empty()) {
        return;
    }
    SetCurrentPage(std::clamp(pageNumber, 0, PagesCount() - 1));
    SnapTo(_pages[static_cast<std::size_t>(CurrentPage())], smooth);
}

void PageScrollRect::NextPage() {
    SetCurrentPage(CurrentPage() + 1);
    SnapTo(CurrentPage(), true);
}

void PageScrollRect::PrevPage() {
    SetCurrentPage(CurrentPage() - 1);
    SnapTo(CurrentPage(), true);
}

Handle<RectTransform> PageScrollRect::FindClosestPage() {
    int closest = -1;
    float closestDistance = std::numeric_limits<float>::infinity();
    const Vector3 view = scrollRect ? scrollRect->GetTransform().Position() : Vector3{};
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        if (!_pages[i]) {
            continue;
        }
        const float distance = Vector3::Distance(_pages[i]->GetTransform().Position(), view);
        // Strictly nearer: on equal distances the earlier page stays.
        if (distance < closestDistance) {
            closestDistance = distance;
            closest = static_cast<int>(i);
        }
    }
    SetCurrentPage(closest);
    return closest >= 0 ? _pages[static_cast<std::size_t>(closest)] : Handle<RectTransform>{};
}

void PageScrollRect::SnapTo(const Handle<RectTransform>& target, bool smooth) {
    if (!scrollRect) {
        return;
    }
    scrollRect->StopMovement();
    if (!target || !scrollRect->content) {
        return;
    }
    // Content minus target in the scroll view's space: as the content's anchored position, this
    // puts the target at the scroll view's pivot.
    const Engine::Transform& view = scrollRect->GetTransform();
    const Vector3 content =
        view.InverseTransformPoint(scrollRect->content->GetTransform().Position());
    const Vector3 page = view.InverseTransformPoint(target->GetTransform().Position());
    const Vector2 position{content.x - page.x, content.y - page.y};
    _nextPagePosition = position;
    if (smooth) {
        _movingToPage = true;
        return;
    }
    scrollRect->content->SetAnchoredPosition(position);
    FindClosestPage();
}

void PageScrollRect::Update() {
    if (!_movingToPage || !scrollRect || !scrollRect->content) {
        return;
    }
    RectTransform& content = *scrollRect->content;
    const float share = std::min(GetWorld().GetTime().deltaTime * GlideRate, 1.0f);
    const Vector2 current = content.AnchoredPosition();
    const Vector2 position = Vector2::Lerp(current, _nextPagePosition, share);
    // Far from the origin a float cannot come within 0.00001 of the target: once a step with time
    // passing no longer moves the content, it is as near as it gets and takes the target itself.
    // A frame of no time moves nothing and ends nothing.
    const bool stuck = share > 0.0f && position == current;
    if ((position - _nextPagePosition).SqrMagnitude() < 1e-10f || stuck) {
        content.SetAnchoredPosition(stuck ? _nextPagePosition : position);
        _movingToPage = false;
        return;
    }
    content.SetAnchoredPosition(position);
}

void PageScrollRect::OnBeginDrag(Engine::UI::PointerEventData& eventData) {
    _movingToPage = false;
    _swipeStartPoint = eventData.position;
    _swipeStartTime = GetWorld().GetTime().time;
}

void PageScrollRect::OnDrag(Engine::UI::PointerEventData& /*eventData*/) {
    FindClosestPage();
}

void PageScrollRect::OnEndDrag(Engine::UI::PointerEventData& eventData) {
    SnapTo(FindClosestPage(), true);
    const double held = GetWorld().GetTime().time - _swipeStartTime;
    if (held <= swipeDurationTrashHold) {
        // Left of where it began turns forward; level or to the right turns back.
        SetCurrentPage(_swipeStartPoint.x > eventData.position.x ? CurrentPage() + 1
                                                                 : CurrentPage() - 1);
        SnapTo(CurrentPage(), true);
    }
}

}  // namespace BaseModule::Tools::UI

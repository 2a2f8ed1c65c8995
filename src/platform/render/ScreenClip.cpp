#include "platform/render/ScreenClip.h"

#include "platform/core/SceneObject.h"
#include "platform/render/RectAnchor.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Engine {
namespace {

// An anchor whose rectangle lies below its own object would send the walk round for ever; past
// this many anchors the walk goes on up the parents alone.
constexpr int MaxAnchors = 16;

}  // namespace

std::optional<Rect> ScreenClipOf(const SceneObject& object) {
    std::optional<Rect> clip;
    const auto cut = [&clip](const UI::RectTransform& area) {
        const Rect rect = area.ScreenRect();
        clip = clip ? Rect::Intersection(*clip, rect) : rect;
    };
    int anchors = 0;
    for (const SceneObject* at = &object; at != nullptr;) {
        if (anchors < MaxAnchors) {
            const Handle<RectAnchor> anchor = at->GetComponent<RectAnchor>();
            if (anchor && anchor->rect && anchor->IsActiveAndEnabled()) {
                ++anchors;
                cut(*anchor->rect);
                at = &anchor->rect->Owner();
                continue;
            }
        }
        const SceneObject* parent = at->ParentObject();
        if (parent != nullptr) {
            const Handle<UI::ScrollRect> scroll = parent->GetComponent<UI::ScrollRect>();
            if (scroll && scroll->IsActiveAndEnabled()) {
                if (const UI::RectTransform* view = scroll->ViewRect()) {
                    cut(*view);
                }
            }
        }
        at = parent;
    }
    return clip;
}

}  // namespace Engine

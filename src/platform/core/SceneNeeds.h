#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Engine {

// What a component takes from its scene when it wakes, declared once beside its fields. The same
// declaration finds the partners in the creation step (FindNeeds) and, registered for scene files,
// is what the start-up check holds a scene read but never run against (see NeedsCheck.h), so that
// a scene without them stops the start with a line naming the component instead of a run that
// follows an empty handle:
//
//     template <class V>
//     void Needs(V& v) {
//         v.InScene(_gameController);        // the first GameController of the loaded scenes
//         v.InScene(Engine::Present<Engine::UI::EventSystem>{});
//                                            // one switched on somewhere in the scene, kept by
//                                            // nobody: a partner that works by itself
//         v.InParents(_gameController);      // on this object or the nearest parent with one
//         v.Below("fighterEnemyContainer", fighterEnemyContainer, _fighterEnemy);
//                                            // on or below the object a field names
//         v.Set("playButton", playButton);   // a field the file must set
//         v.Record("health", health);        // a record's own Needs, its fields named below it
//         v.Records("zones", zones);         // the same for every record of a list
//         v.Playing("animator", animator);   // an animator that plays a machine that loaded;
//                                            // null for the name: the one on this object
//     }
//
// The calls that find something assign their handle in FindNeeds; the others only say what the
// check holds the scene to. A component declares Needs in a public member template, as it does
// Fields, and one whose Needs find something calls Engine::FindNeeds(*this) in its creation
// step; a record declares the same member template, with Set and Playing only.
struct NeedFinder;

// A partner needed in the scene but not kept: the EventSystem that brings a window's controls
// their pointer events works by itself, and works only while it is switched on.
template <class T>
struct Present {};

template <class T>
concept DeclaresNeeds = requires(T& component) {
    &T::template Needs<struct NeedFinder>;
};

// The creation step's side of a Needs declaration: each partner looked up as the comment above
// says, in the live scene.
struct NeedFinder {
    const Component& component;

    template <class T>
    void InScene(Handle<T>& found) {
        found = component.GetWorld().FindAnyComponent<T>();
    }
    template <class T>
    void InScene(Present<T> /*partner*/) {}
    template <class T>
    void InParents(Handle<T>& found) {
        found = component.GetComponentInParent<T>();
    }
    template <class T>
    void Below(const char* /*field*/, const Handle<SceneObject>& object, Handle<T>& found) {
        found = object ? object->GetComponentInChildren<T>() : Handle<T>();
    }
    template <class T>
    void Set(const char* /*field*/, const T& /*value*/) {}
    template <class R>
    void Record(const char* /*field*/, R& record) {
        record.Needs(*this);
    }
    template <class R>
    void Records(const char* /*field*/, std::vector<R>& records) {
        for (R& record : records) {
            record.Needs(*this);
        }
    }
    template <class A>
    void Playing(const char* /*field*/, const Handle<A>& /*animator*/) {}
};

template <DeclaresNeeds T>
void FindNeeds(T& component) {
    NeedFinder finder{component};
    component.template Needs<NeedFinder>(finder);
}

}  // namespace Engine

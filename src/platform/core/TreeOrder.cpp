/*
 * Orders two objects by their parent links alone: the deeper one climbs to the depth of the other,
 * then both climb together until they share a parent, where the sibling order decides.
 */
#include "platform/core/TreeOrder.h"

#include "platform/core/SceneObject.h"

namespace Engine {
namespace {

int Depth(const SceneObject* object) {
    int levels = 0;
    for (; object->ParentObject() != nullptr; object = object->ParentObject()) {
        ++levels;
    }
    return levels;
}

}  // namespace

bool ComesBeforeInTree(const SceneObject& a, const SceneObject& b) {
    if (&a == &b) {
        return false;
    }
    const SceneObject* upA = &a;
    const SceneObject* upB = &b;
    int depthA = Depth(upA);
    int depthB = Depth(upB);
    // An ancestor comes before what is below it.
    for (; depthA > depthB; --depthA) {
        upA = upA->ParentObject();
        if (upA == &b) {
            return false;
        }
    }
    for (; depthB > depthA; --depthB) {
        upB = upB->ParentObject();
        if (upB == &a) {
            return true;
        }
    }
    // Neither is above the other by now. Two roots both have a null parent, so the climb also ends
    // there.
    while (upA->ParentObject() != upB->ParentObject()) {
        upA = upA->ParentObject();
        upB = upB->ParentObject();
    }
    return upA->SiblingIndex() < upB->SiblingIndex();
}

}  // namespace Engine

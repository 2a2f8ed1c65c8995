#include "platform/render/RectAnchor.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace Engine {

void RectAnchor::Follow() {
    const Handle<Camera> camera = Camera::Main(GetWorld());
    if (!rect || !camera) {
        return;
    }
    Transform& transform = GetTransform();
    const Transform& eye = camera->GetTransform();
    const float distance =
        Vector3::Dot(transform.Position() - eye.Position(), eye.Rotation() * Vector3::Forward());
    // Under a screen canvas the rectangle's world position is its pivot in screen pixels.
    const Vector3 pivot = rect->GetTransform().Position();
    const Vector3 place = camera->ScreenToWorldPoint({pivot.x, pivot.y, distance});
    if (place != transform.Position()) {
        transform.SetPosition(place);
    }
}

}  // namespace Engine

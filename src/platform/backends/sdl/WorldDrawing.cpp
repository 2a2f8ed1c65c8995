#include "platform/backends/sdl/WorldDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenClip.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/VertexColor.h"

namespace Engine::Sdl {
namespace {

// Towards the light, in the camera's space: up, to the left and from behind the viewer.
const Vector3 LightDirection = Vector3{-0.45f, 0.6f, -0.66f}.Normalized();
constexpr float Ambient = 0.42f;
constexpr float Diffuse = 0.58f;
// Light wraps this far past the edge of the lit side, so that sides turned away from the light
// still differ by how far they are turned: a body in shadow keeps its shape.
constexpr float Wrap = 0.35f;
// What a mesh without colours of its own is drawn in.
constexpr Engine::Color MeshGrey{0.8f, 0.8f, 0.8f, 1.0f};

Engine::Color Shade(Engine::Color base, Vector3 viewNormal) {
    const float facing = (Vector3::Dot(viewNormal, LightDirection) + Wrap) / (1.0f + Wrap);
    const float light = Ambient + Diffuse * std::clamp(facing, 0.0f, 1.0f);
    return {base.r * light, base.g * light, base.b * light, base.a};
}

float InverseScale(float s) {
    const float magnitude = std::max(std::fabs(s), 1e-6f);
    return s < 0.0f ? -1.0f / magnitude : 1.0f / magnitude;
}

// From a shape's own space straight into the camera's: the object's pose and the camera's turn
// folded into three columns and an origin, so that each corner costs a few multiplications
// rather than two rotations. Normals go through the inverse scale, as stretching tilts them the
// other way.
struct LocalToView {
    Vector3 x, y, z, origin;
    Vector3 normalX, normalY, normalZ;

    Vector3 Point(Vector3 p) const { return x * p.x + y * p.y + z * p.z + origin; }
    Vector3 Normal(Vector3 n) const {
        return (normalX * n.x + normalY * n.y + normalZ * n.z).Normalized();
    }

    static LocalToView Of(const Transform::Pose& pose, const ViewProjection& view) {
        const Vector3 axisX = view.DirectionToView(pose.rotation * Vector3::Right());
        const Vector3 axisY = view.DirectionToView(pose.rotation * Vector3::Up());
        const Vector3 axisZ = view.DirectionToView(pose.rotation * Vector3::Forward());
        return {axisX * pose.scale.x,
                axisY * pose.scale.y,
                axisZ * pose.scale.z,
                view.ToView(pose.position),
                axisX * InverseScale(pose.scale.x),
                axisY * InverseScale(pose.scale.y),
                axisZ * InverseScale(pose.scale.z)};
    }

    // Laid across the view about `center`, whichever way the object is turned: what faces the
    // camera has the view's own axes. Its scale still applies.
    static LocalToView FacingCamera(const Transform::Pose& pose, Vector3 center,
                                    const ViewProjection& view) {
        const Vector3 anchor =
            view.ToView(pose.position + pose.rotation * Vector3::Scale(pose.scale, center));
        return {{pose.scale.x, 0.0f, 0.0f}, {0.0f, pose.scale.y, 0.0f},
                {0.0f, 0.0f, pose.scale.z}, anchor - Vector3::Scale(pose.scale, center),
                Vector3::Right(),           Vector3::Up(),
                Vector3::Forward()};
    }
};

// Sutherland-Hodgman against the near plane: keeps what lies beyond it, cutting the edges that
// cross it, with colours taken along.
template <class Corner>
std::size_t ClipToNearPlane(const Corner* in, std::size_t count, float nearPlane, Corner* out,
                            std::size_t capacity) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Corner& from = in[i];
        const Corner& to = in[(i + 1) % count];
        const bool fromInside = from.view.z >= nearPlane;
        const bool toInside = to.view.z >= nearPlane;
        if (fromInside && written < capacity) {
            out[written++] = from;
        }
        if (fromInside != toInside && written < capacity) {
            const float t = (nearPlane - from.view.z) / (to.view.z - from.view.z);
            out[written++] = {Vector3::Lerp(from.view, to.view, t),
                              Engine::Color::Lerp(from.color, to.color, t)};
        }
    }
    return written;
}

}  // namespace

void WorldDrawing::Append(World& world, const Camera& camera, Vector2 viewport, DrawList& out) {
    _view = ViewProjection::Of(camera, viewport);
    _faces.clear();
    for (Scene* scene : {&world.ActiveScene(), &world.KeepAliveScene()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            for (const Handle<Renderer>& renderer :
                 scene->RootAt(i).GetComponentsInChildren<Renderer>()) {
                if (!renderer->IsActiveAndEnabled()) {
                    continue;
                }
                _clip.reset();
                _clipArea.reset();
                if (const std::optional<Rect> area = ScreenClipOf(renderer->Owner())) {
                    if (area->width <= 0.0f || area->height <= 0.0f) {
                        continue;
                    }
                    // Turned over to the picture's rows, as the faces' corners are.
                    _clipArea = Rect{area->x, viewport.y - area->YMax(), area->width, area->height};
                    _clip = ScissorRect::Of(*area, static_cast<int>(viewport.y));
                }
                if (const auto* shape = dynamic_cast<const ShapeRenderer*>(renderer.Get())) {
                    AddShape(*shape);
                } else if (const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer.Get())) {
                    AddMesh(*mesh);
                }
            }
        }
    }
    Finish(out);
}

void WorldDrawing::AddShape(const ShapeRenderer& shape) {
    const ViewProjection& view = *_view;
    const Transform::Pose pose = shape.GetTransform().WorldPose();
    const bool closed = ShapeTessellation::IsClosed(shape);
    const LocalToView toView = shape.FacesCamera() && !closed
                                   ? LocalToView::FacingCamera(pose, shape.Center(), view)
                                   : LocalToView::Of(pose, view);
    // A flat face of a box turned away is dropped before it is cut into pieces.
    ShapeTessellation::Tessellate(shape, pose.scale, _patches, [&](Vector3 center, Vector3 normal) {
        const Vector3 middle = toView.Point(center);
        return Vector3::Dot(toView.Normal(normal), view.RayTo(middle)) <= 0.0f;
    });
    const Engine::Color color = shape.Color();

    std::array<Corner, 4> corners;
    std::array<Vector3, 4> normals;
    for (const SurfacePatch& patch : _patches) {
        Vector3 faceNormal;
        Vector3 middle;
        for (std::uint8_t i = 0; i < patch.count; ++i) {
            corners[i].view = toView.Point(patch.positions[i]);
            normals[i] = toView.Normal(patch.normals[i]);
            faceNormal += normals[i];
            middle += corners[i].view;
        }
        middle = middle / static_cast<float>(patch.count);
        const bool facesAway = Vector3::Dot(faceNormal, view.RayTo(middle)) > 0.0f;
        if (closed && facesAway) {
            continue;
        }
        for (std::uint8_t i = 0; i < patch.count; ++i) {
            // A flat shape seen from behind is lit as the side that is seen.
            corners[i].color =
                !shape.Lit() ? color : Shade(color, facesAway ? -normals[i] : normals[i]);
        }
        AddFace(corners.data(), patch.count, shape.SortingOrder());
    }
}

void WorldDrawing::AddMesh(const MeshRenderer& renderer) {
    const Handle<MeshFilter> filter = renderer.GetComponent<MeshFilter>();
    if (!filter || !filter->Mesh()) {
        return;
    }
    const Mesh& mesh = *filter->Mesh();
    const ViewProjection& view = *_view;
    const Transform::Pose pose = renderer.GetTransform().WorldPose();
    _meshVertices.clear();
    for (const Vector3& vertex : mesh.Vertices()) {
        _meshVertices.push_back(
            view.ToView(pose.position + pose.rotation * Vector3::Scale(pose.scale, vertex)));
    }
    const std::vector<Color32>& colors = mesh.Colors32();
    const std::vector<std::int32_t>& triangles = mesh.Triangles();
    std::array<Corner, 3> corners;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        for (std::size_t i = 0; i < 3; ++i) {
            const auto index = static_cast<std::size_t>(triangles[t + i]);
            corners[i].view = _meshVertices[index];
            corners[i].color = colors.empty() ? MeshGrey : UI::ToColor(colors[index]);
        }
        Vector3 normal =
            Vector3::Cross(corners[1].view - corners[0].view, corners[2].view - corners[0].view)
                .Normalized();
        // A mesh's winding is its builder's business: both sides are drawn, lit as seen.
        if (Vector3::Dot(normal, view.RayTo(corners[0].view)) > 0.0f) {
            normal = -normal;
        }
        for (Corner& corner : corners) {
            corner.color = Shade(corner.color, normal);
        }
        AddFace(corners.data(), corners.size(), 0);
    }
}

void WorldDrawing::AddFace(const Corner* corners, std::size_t count, int sortingOrder) {
    const ViewProjection& view = *_view;
    std::array<Corner, MaxCorners> clipped;
    const std::size_t kept =
        ClipToNearPlane(corners, count, view.NearClipPlane(), clipped.data(), clipped.size());
    if (kept < 3) {
        return;
    }
    Face face;
    face.sortingOrder = sortingOrder;
    face.count = static_cast<std::uint8_t>(kept);
    const Vector2 viewport = view.Viewport();
    bool left = true;
    bool right = true;
    bool above = true;
    bool below = true;
    face.depth = clipped[0].view.z;
    for (std::size_t i = 0; i < kept; ++i) {
        const Vector2 screen = view.ToScreen(clipped[i].view);
        face.corners[i] = {screen, UI::ToColor32(clipped[i].color), {}};
        face.depth = std::max(face.depth, clipped[i].view.z);
        left = left && screen.x < 0.0f;
        right = right && screen.x > viewport.x;
        above = above && screen.y < 0.0f;
        below = below && screen.y > viewport.y;
    }
    if (left || right || above || below) {
        return;
    }
    if (_clipArea) {
        // A face wholly outside its cut is dropped; one across its edge is cut as it is drawn.
        Vector2 min = face.corners[0].position;
        Vector2 max = min;
        for (std::size_t i = 1; i < kept; ++i) {
            min = {std::min(min.x, face.corners[i].position.x),
                   std::min(min.y, face.corners[i].position.y)};
            max = {std::max(max.x, face.corners[i].position.x),
                   std::max(max.y, face.corners[i].position.y)};
        }
        if (max.x < _clipArea->XMin() || min.x > _clipArea->XMax() || max.y < _clipArea->YMin() ||
            min.y > _clipArea->YMax()) {
            return;
        }
        face.clip = _clip;
    }
    _faces.push_back(face);
}

void WorldDrawing::Finish(DrawList& out) {
    _keys.clear();
    _keys.reserve(_faces.size());
    for (std::size_t i = 0; i < _faces.size(); ++i) {
        _keys.push_back({_faces[i].sortingOrder, _faces[i].depth, static_cast<std::uint32_t>(i)});
    }
    std::sort(_keys.begin(), _keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.index < b.index;
    });
    static const std::string Flat;
    for (const SortKey& key : _keys) {
        const Face& face = _faces[key.index];
        out.AddPolygon(Flat, face.corners.data(), face.count, face.clip);
    }
}

}  // namespace Engine::Sdl

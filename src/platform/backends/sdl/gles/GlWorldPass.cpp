/*
 * Draws a world through a camera with OpenGL ES in two steps: a walk over the scene trees gathers
 * one item for each renderer that may show, and the sorted items are then drawn one by one. Draw
 * sets the frame number, the height and the view before the walk, since the collecting methods
 * read them. AddShape and AddMesh work out matrices in the camera's space and find or fill a
 * cached vertex buffer. Items hold plain pointers to those buffers, so Forget may drop buffers
 * only after the last draw.
 */
#include "platform/backends/sdl/gles/GlWorldPass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShapeRenderer.h"

namespace Engine::Sdl::Gles {
namespace {

// Meshes not drawn for this many frames give their buffers back.
constexpr std::uint64_t FramesKept = 600;
// What a mesh without colours of its own is drawn in.
constexpr Color32 MeshGrey{204, 204, 204, 255};
constexpr Color32 White{255, 255, 255, 255};

constexpr const char* VertexShader = R"(#version 300 es
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
uniform mat4 uModelView;
uniform mat3 uNormal;
uniform mat4 uProjection;
out vec3 vViewPosition;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 view = uModelView * vec4(aPosition, 1.0);
    vViewPosition = view.xyz;
    vNormal = uNormal * aNormal;
    vColor = aColor;
    gl_Position = uProjection * view;
}
)";

// The camera's space has x to the right, y up and z ahead. A surface seen from behind is lit as
// the side that is seen.
constexpr const char* FragmentShader = R"(#version 300 es
precision highp float;
in vec3 vViewPosition;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform bool uLit;
uniform bool uOrthographic;
uniform vec3 uLightDirection;
out vec4 fragColor;
const float Ambient = 0.42;
const float Diffuse = 0.58;
const float Wrap = 0.35;
void main() {
    vec4 base = uColor * vColor;
    if (!uLit) {
        fragColor = base;
        return;
    }
    vec3 normal = normalize(vNormal);
    vec3 ray = uOrthographic ? vec3(0.0, 0.0, 1.0) : vViewPosition;
    if (dot(normal, ray) > 0.0) {
        normal = -normal;
    }
    float facing = (dot(normal, uLightDirection) + Wrap) / (1.0 + Wrap);
    float light = Ambient + Diffuse * clamp(facing, 0.0, 1.0);
    fragColor = vec4(base.rgb * light, base.a);
}
)";

// Towards the light, in the camera's space: up, to the left and from behind the viewer.
const Vector3 LightDirection = Vector3{-0.45f, 0.6f, -0.66f}.Normalized();

// The reciprocal of a scale, for carrying normals. The sign is kept and the magnitude held at 1e-6
// or more: -2 gives -0.5, and 0 gives about a million instead of infinity.
float InverseScale(float s) {
    const float magnitude = std::max(std::fabs(s), 1e-6f);
    return s < 0.0f ? -1.0f / magnitude : 1.0f / magnitude;
}

void Put(std::array<float, 16>& m, Vector3 x, Vector3 y, Vector3 z, Vector3 origin) {
    m = {x.x, x.y, x.z, 0.0f, y.x,      y.y,      y.z,      0.0f,
         z.x, z.y, z.z, 0.0f, origin.x, origin.y, origin.z, 1.0f};
}

// With each axis divided by its scale this is the inverse transpose of the model-view's 3x3 part,
// which keeps normals at right angles to a surface scaled unevenly. Lengths are not kept; the
// fragment shader normalizes.
void Put(std::array<float, 9>& m, Vector3 x, Vector3 y, Vector3 z) {
    m = {x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z};
}

WorldVertex Corner(Vector3 position, Vector3 normal, Color32 color) {
    return {{position.x, position.y, position.z}, {normal.x, normal.y, normal.z}, color};
}

// Maps the camera's z, which grows ahead, to clip depth -1 at the near plane and 1 at the far one.
// In perspective with planes at 1 and 3, m[10] is 2 and m[14] is -3: z = 1 gives -1 over a w of 1,
// and z = 3 gives 3 over a w of 3, which is 1.
std::array<float, 16> Projection(const ViewProjection& view, float farPlane) {
    const float nearPlane = view.NearClipPlane();
    // A far plane at or before the near one would make the range zero or negative; it is put 0.001
    // past the near plane instead.
    const float farther = std::max(farPlane, nearPlane + 1e-3f);
    const float range = farther - nearPlane;
    std::array<float, 16> m{};
    m[0] = view.ScaleX();
    m[5] = view.ScaleY();
    if (view.Orthographic()) {
        m[10] = 2.0f / range;
        m[14] = -(farther + nearPlane) / range;
        m[15] = 1.0f;
    } else {
        m[10] = (farther + nearPlane) / range;
        m[11] = 1.0f;
        m[14] = -2.0f * farther * nearPlane / range;
    }
    return m;
}

}  // namespace

// The uniform lookups need the program, so _program has to stay declared before the locations:
// members are built in the order of their declaration. Only a reference to gl is kept, so it must
// outlive the pass.
GlWorldPass::GlWorldPass(const GlFunctions& gl)
    : _gl(gl),
      _program(gl, VertexShader, FragmentShader,
               {{PositionAttribute, "aPosition"},
                {NormalAttribute, "aNormal"},
                {ColorAttribute, "aColor"}}),
      _modelView(_program.Uniform("uModelView")),
      _normalMatrix(_program.Uniform("uNormal")),
      _projection(_program.Uniform("uProjection")),
      _color(_program.Uniform("uColor")),
      _lit(_program.Uniform("uLit")),
      _orthographic(_program.Uniform("uOrthographic")),
      _lightDirection(_program.Uniform("uLightDirection")),
      _scissor(gl) {}

void GlWorldPass::Draw(World& world, const Camera& camera, int width, int height) {
    ++_frame;
    _height = height;
    _view = ViewProjection::Of(camera, {static_cast<float>(width), static_cast<float>(height)});
    _items.clear();
    for (Scene* scene : {&world.ActiveScene(), &world.KeepAliveScene()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            Collect(scene->RootAt(i));
        }
    }
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.blended != b.blended) {
            return !a.blended;
        }
        // See-through surfaces farthest first, to blend over what they cover; solid ones nearest
        // first, so that the depth test turns away what they hide before it is shaded.
        if (a.depth != b.depth) {
            return a.blended ? a.depth > b.depth : a.depth < b.depth;
        }
        // std::sort may reorder equal items, so the place in the walk settles ties; otherwise
        // overlapping surfaces at one depth could swap between frames.
        return a.order < b.order;
    });

    _gl.glUseProgram(_program.Id());
    const std::array<float, 16> projection = Projection(*_view, camera.FarClipPlane());
    _gl.glUniformMatrix4fv(_projection, 1, GL_FALSE, projection.data());
    _gl.glUniform1i(_orthographic, _view->Orthographic() ? 1 : 0);
    _gl.glUniform3f(_lightDirection, LightDirection.x, LightDirection.y, LightDirection.z);
    _gl.glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so of two surfaces in one plane the one drawn later shows.
    _gl.glDepthFunc(GL_LEQUAL);
    // What comes in a higher order is drawn over everything before it: each order has a slice of
    // the depth range of its own, nearer than the slices of the orders before it.
    std::size_t orders = 0;
    // Sorting has put equal orders side by side, so each change marks a new one: orders 0, 0 and 5
    // count as two, and the slice below is 0.5.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        orders += i == 0 || _items[i].sortingOrder != _items[i - 1].sortingOrder ? 1 : 0;
    }
    const float slice = 1.0f / static_cast<float>(std::max<std::size_t>(orders, 1));
    std::size_t order = 0;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const Item& item = _items[i];
        if (i == 0 || item.sortingOrder != _items[i - 1].sortingOrder) {
            // With two orders the first draws into 0.5 to 1 and the second into 0 to 0.5. The max
            // keeps rounding in the last slice from going below 0.
            const float farEnd = 1.0f - static_cast<float>(order) * slice;
            _gl.glDepthRangef(std::max(farEnd - slice, 0.0f), farEnd);
            ++order;
        }
        // State is changed only where it differs from the last draw's: each change costs the
        // driver a check of everything before the next draw.
        const bool first = i == 0;
        const Item* last = first ? nullptr : &_items[i - 1];
        if (first || item.blended != last->blended) {
            if (item.blended) {
                _gl.glEnable(GL_BLEND);
            } else {
                _gl.glDisable(GL_BLEND);
            }
            // See-through surfaces are tested against the depth but do not write it, so one of
            // them cannot hide another drawn after it.
            _gl.glDepthMask(item.blended ? GL_FALSE : GL_TRUE);
        }
        if (first || item.cull != last->cull) {
            if (item.cull) {
                _gl.glEnable(GL_CULL_FACE);
            } else {
                _gl.glDisable(GL_CULL_FACE);
            }
        }
        if (first || item.mirrored != last->mirrored) {
            // The camera's space has z ahead: a face seen from its front turns clockwise on the
            // screen.
            _gl.glFrontFace(item.mirrored ? GL_CCW : GL_CW);
        }
        if (first || item.lit != last->lit) {
            _gl.glUniform1i(_lit, item.lit ? 1 : 0);
        }
        _gl.glUniformMatrix4fv(_modelView, 1, GL_FALSE, item.modelView.data());
        _gl.glUniformMatrix3fv(_normalMatrix, 1, GL_FALSE, item.normal.data());
        _gl.glUniform4f(_color, item.color.r, item.color.g, item.color.b, item.color.a);
        _scissor.Set(item.clip, _height);
        item.mesh->Draw();
    }
    _scissor.Reset();
    // Depth writes have to come back on here: while they are off, clearing the depth buffer does
    // nothing.
    _gl.glDepthMask(GL_TRUE);
    _gl.glDepthRangef(0.0f, 1.0f);
    _gl.glDisable(GL_DEPTH_TEST);
    _gl.glDisable(GL_CULL_FACE);
    _gl.glFrontFace(GL_CCW);
    Forget();
}

void GlWorldPass::Collect(const SceneObject& object) {
    // As GetComponentsInChildren does: an object switched off hides its subtree.
    if (!object.ActiveSelf()) {
        return;
    }
    bool clipKnown = false;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.ComponentAt(i);
        const auto* shape = dynamic_cast<const ShapeRenderer*>(&component);
        const auto* mesh = shape ? nullptr : dynamic_cast<const MeshRenderer*>(&component);
        if ((!shape && !mesh) || !component.IsActiveAndEnabled()) {
            continue;
        }
        // The clip is worked out once per object, and only when it has a renderer to draw. The
        // flag is separate because an empty _clip is itself an answer: no limit.
        if (!clipKnown) {
            clipKnown = true;
            _clip = ScissorRect::OfObject(object, _height);
        }
        // Nothing could show through an empty rectangle, so no item is made and no buffer is built
        // or marked as used.
        if (_clip && (_clip->width <= 0 || _clip->height <= 0)) {
            continue;
        }
        if (shape) {
            AddShape(*shape);
        } else {
            AddMesh(*mesh);
        }
    }
    // The children come last because the recursion overwrites _clip, which this object's renderers
    // read.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Collect(object.ChildAt(i));
    }
}

// The key holds the exact dimensions but neither colour nor transform, as those go over per draw.
// A shape whose size changes every frame fills a new buffer for each new size, and the old ones
// stay until Forget drops them.
const GlMesh& GlWorldPass::ShapeMesh(const ShapeRenderer& shape) {
    const Vector3 size = shape.Size();
    const Vector3 center = shape.Center();
    const ShapeKey key{static_cast<int>(shape.Shape()),
                       size.x,
                       size.y,
                       size.z,
                       shape.Radius(),
                       shape.Height(),
                       shape.Direction(),
                       center.x,
                       center.y,
                       center.z};
    CachedMesh& cached = _shapes[key];
    cached.lastUsed = _frame;
    if (!cached.mesh) {
        // Pieces as large as the faces: the depth buffer needs no small pieces to sort.
        ShapeTessellation::Tessellate(shape, Vector3::Zero(), _patches);
        _vertices.clear();
        for (const SurfacePatch& patch : _patches) {
            Vector3 facing;
            for (std::uint8_t i = 0; i < patch.count; ++i) {
                facing += patch.normals[i];
            }
            // Cuts the patch into a fan round corner 0: four corners give 0, 1, 2 and 0, 2, 3, and
            // fewer than three give nothing.
            for (std::uint8_t i = 1; i + 1 < patch.count; ++i) {
                std::array<std::uint8_t, 3> corners{0, i, static_cast<std::uint8_t>(i + 1)};
                // Wound the same way round its outside normal, whichever way it was cut.
                const Vector3 wound =
                    Vector3::Cross(patch.positions[corners[1]] - patch.positions[corners[0]],
                                   patch.positions[corners[2]] - patch.positions[corners[0]]);
                if (Vector3::Dot(wound, facing) < 0.0f) {
                    std::swap(corners[1], corners[2]);
                }
                for (const std::uint8_t corner : corners) {
                    _vertices.push_back(
                        Corner(patch.positions[corner], patch.normals[corner], White));
                }
            }
        }
        cached.mesh = std::make_unique<GlMesh>(_gl);
        cached.mesh->Upload(_vertices);
    }
    return *cached.mesh;
}

void GlWorldPass::AddShape(const ShapeRenderer& shape) {
    const ViewProjection& view = *_view;
    const Transform::Pose pose = shape.GetTransform().WorldPose();
    Item item;
    const bool flat = shape.Shape() == ShapeType::Quad || shape.Shape() == ShapeType::Disc;
    if (shape.FacesCamera() && flat) {
        // Laid across the view about its centre, whichever way the object is turned.
        const Vector3 center = shape.Center();
        const Vector3 anchor =
            view.ToView(pose.position + pose.rotation * Vector3::Scale(pose.scale, center));
        // The origin is set back by the scaled centre so that the centre lands on the anchor: with
        // a scale of 2, a centre at x = 1 and an anchor at x = 5, the origin is 3 and 2 * 1 + 3 is
        // 5.
        Put(item.modelView, {pose.scale.x, 0, 0}, {0, pose.scale.y, 0}, {0, 0, pose.scale.z},
            anchor - Vector3::Scale(pose.scale, center));
        Put(item.normal, Vector3::Right(), Vector3::Up(), Vector3::Forward());
        item.depth = anchor.z;
    } else {
        const Vector3 axisX = view.DirectionToView(pose.rotation * Vector3::Right());
        const Vector3 axisY = view.DirectionToView(pose.rotation * Vector3::Up());
        const Vector3 axisZ = view.DirectionToView(pose.rotation * Vector3::Forward());
        const Vector3 origin = view.ToView(pose.position);
        Put(item.modelView, axisX * pose.scale.x, axisY * pose.scale.y, axisZ * pose.scale.z,
            origin);
        Put(item.normal, axisX * InverseScale(pose.scale.x), axisY * InverseScale(pose.scale.y),
            axisZ * InverseScale(pose.scale.z));
        item.depth = origin.z;
    }
    item.cull = ShapeTessellation::IsClosed(shape);
    // An odd number of negative scales mirrors: (-1, 1, 1) does, while (-1, -1, 1) is only a half
    // turn.
    item.mirrored = pose.scale.x * pose.scale.y * pose.scale.z < 0.0f;
    item.color = shape.Color();
    // The corners are opaque white, so the renderer's alpha alone decides.
    item.blended = item.color.a < 1.0f;
    item.lit = shape.Lit();
    item.sortingOrder = shape.SortingOrder();
    item.order = static_cast<std::uint32_t>(_items.size());
    item.clip = _clip;
    item.mesh = &ShapeMesh(shape);
    _items.push_back(item);
}

void GlWorldPass::AddMesh(const MeshRenderer& renderer) {
    const Handle<MeshFilter> filter = renderer.GetComponent<MeshFilter>();
    if (!filter || !filter->Mesh()) {
        return;
    }
    const Mesh& mesh = *filter->Mesh();
    // Keyed by address, so that renderers of one mesh share a buffer. A change to the mesh is seen
    // only through Version(), which has to differ for the buffer to be filled again.
    CachedMesh& cached = _meshes[&mesh];
    cached.lastUsed = _frame;
    if (!cached.mesh || cached.version != mesh.Version()) {
        // One corner per triangle corner, so that each triangle carries its own flat normal.
        const std::vector<Vector3>& positions = mesh.Vertices();
        const std::vector<Color32>& colors = mesh.Colors32();
        const std::vector<std::int32_t>& triangles = mesh.Triangles();
        _vertices.clear();
        // Stops before an incomplete triangle: with seven indices the last is left out.
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            std::array<Vector3, 3> corners;
            for (std::size_t i = 0; i < 3; ++i) {
                corners[i] = positions[static_cast<std::size_t>(triangles[t + i])];
            }
            Vector3 normal = Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]);
            // A triangle with no area has no direction to normalize, so it gets a fixed normal.
            normal = normal.Magnitude() > 0.0f ? normal.Normalized() : Vector3::Forward();
            for (std::size_t i = 0; i < 3; ++i) {
                const auto index = static_cast<std::size_t>(triangles[t + i]);
                _vertices.push_back(
                    Corner(corners[i], normal, colors.empty() ? MeshGrey : colors[index]));
            }
        }
        // A changed mesh fills the same GlMesh again, so pointers already held by items of this
        // frame stay good.
        if (!cached.mesh) {
            cached.mesh = std::make_unique<GlMesh>(_gl);
        }
        cached.mesh->Upload(_vertices);
        cached.version = mesh.Version();
    }
    const ViewProjection& view = *_view;
    const Transform::Pose pose = renderer.GetTransform().WorldPose();
    // Sorting order, lit, cull and mirrored keep Item's defaults: meshes are lit in order 0, and
    // with culling off both sides show whichever way the triangles are wound.
    Item item;
    const Vector3 axisX = view.DirectionToView(pose.rotation * Vector3::Right());
    const Vector3 axisY = view.DirectionToView(pose.rotation * Vector3::Up());
    const Vector3 axisZ = view.DirectionToView(pose.rotation * Vector3::Forward());
    const Vector3 origin = view.ToView(pose.position);
    Put(item.modelView, axisX * pose.scale.x, axisY * pose.scale.y, axisZ * pose.scale.z, origin);
    Put(item.normal, axisX * InverseScale(pose.scale.x), axisY * InverseScale(pose.scale.y),
        axisZ * InverseScale(pose.scale.z));
    item.depth = origin.z;
    item.color = Engine::Color::White();
    // One see-through corner makes the whole mesh blend. A mesh without colours counts as solid,
    // matching the opaque grey its corners were given.
    item.blended = std::any_of(mesh.Colors32().begin(), mesh.Colors32().end(),
                               [](Color32 color) { return color.a < 255; });
    item.order = static_cast<std::uint32_t>(_items.size());
    item.clip = _clip;
    item.mesh = cached.mesh.get();
    _items.push_back(item);
}

// Sweeps on every 600th frame only. At frame 1200 what was last used at 599 goes, while 600 stays
// until frame 1800, so an unused buffer lives on for 601 to 1200 frames.
void GlWorldPass::Forget() {
    if (_frame % FramesKept != 0) {
        return;
    }
    std::erase_if(
        _shapes, [this](const auto& entry) { return entry.second.lastUsed + FramesKept < _frame; });
    std::erase_if(
        _meshes, [this](const auto& entry) { return entry.second.lastUsed + FramesKept < _frame; });
}

}  // namespace Engine::Sdl::Gles

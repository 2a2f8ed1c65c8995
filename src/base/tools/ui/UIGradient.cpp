/*
 * Recolours a graphic's mesh by turning each vertex position into a time on the gradient and
 * blending the colour found there with the vertex's own. ModifyMesh takes the triangles out of the
 * mesh builder and hands them to the routine for the chosen layout, which reshapes the mesh if
 * asked and then runs Colorize. That order matters, because the vertices added by the reshaping
 * get their colour from the same pass. In the linear layouts, FindStops and ModifyLinear use the
 * same offset and zoom mapping and have to change together.
 */
#include "base/tools/ui/UIGradient.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/VertexColor.h"

namespace BaseModule::Tools::UI {

using Engine::Color;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::MeshBuilder;
using Engine::UI::UIVertex;

namespace {

constexpr float Deg2Rad = 0.017453292f;
// Stops closer than this to the one before them would only make slivers.
constexpr float MinStopDistance = 2.0f;

// A vertex that the effect makes itself: white until the colouring pass, no tangent, and only
// the first set of texture coordinates.
UIVertex MadeVertex(Vector3 position, Vector3 normal, Vector2 uv0) {
    UIVertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    vertex.tangent = {0.0f, 0.0f, 0.0f, 0.0f};
    // White is neutral under Multiply: the gradient's colour comes through unchanged.
    vertex.color = Engine::Color32{255, 255, 255, 255};
    vertex.uv0 = uv0;
    vertex.uv1 = {};
    vertex.uv2 = {};
    vertex.uv3 = {};
    return vertex;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Black to white at full alpha. With offset 0 and zoom 1 these keys lie on the ends of the bounds,
// so they cause no cuts.
UIGradient::UIGradient()
    : _effectGradient({{Color::Black(), 0.0f}, {Color::White(), 1.0f}},
                      {{1.0f, 0.0f}, {1.0f, 1.0f}}) {}

void UIGradient::SetGradientType(Type value) {
    _gradientType = value;
    SetVerticesDirty();
}

void UIGradient::SetBlendMode(Blend value) {
    _blendMode = value;
    SetVerticesDirty();
}

void UIGradient::SetModifyVertices(bool value) {
    _modifyVertices = value;
    SetVerticesDirty();
}

void UIGradient::SetOffset(float value) {
    _offset = value;
    SetVerticesDirty();
}

void UIGradient::SetZoom(float value) {
    _zoom = value;
    SetVerticesDirty();
}

// EffectGradient() gives const access only, so changing a key means editing a copy and setting it
// here, which also marks the mesh for rebuilding.
void UIGradient::SetEffectGradient(Engine::UI::Gradient value) {
    _effectGradient = std::move(value);
    SetVerticesDirty();
}

void UIGradient::ModifyMesh(MeshBuilder& helper) {
    // A disabled effect leaves the graphic's mesh as it came.
    if (!IsActiveAndEnabled() || helper.CurrentVertCount() == 0) {
        return;
    }
    // A list of its own, three entries per triangle, so it stays usable after a layout routine
    // clears the builder. A corner shared by two triangles appears once for each.
    const VertexList vertices = helper.VertexStream();
    // Vertices without a triangle give no stream to measure: nothing is drawn, nothing to colour.
    if (vertices.empty()) {
        return;
    }
    switch (_gradientType) {
        case Type::Horizontal:
        case Type::Vertical:
            ModifyLinear(vertices, helper);
            break;
        case Type::Radial:
            ModifyRadial(vertices, helper);
            break;
        case Type::Diamond:
            ModifyDiamond(vertices, helper);
            break;
    }
}

template <class TimeOf>
void UIGradient::Colorize(MeshBuilder& helper, TimeOf timeOf) const {
    // Counted after any reshaping, so that added vertices are coloured too.
    const int count = helper.CurrentVertCount();
    for (int i = 0; i < count; ++i) {
        UIVertex vertex = helper.Vertex(i);
        const Color gradientColor = _effectGradient.Evaluate(timeOf(vertex.position));
        vertex.color =
            Engine::UI::ToColor32(BlendColor(Engine::UI::ToColor(vertex.color), gradientColor));
        helper.SetVertex(i, vertex);
    }
}

void UIGradient::ModifyLinear(const VertexList& vertices, MeshBuilder& helper) {
    const Rect bounds = GetBounds(vertices);
    const bool horizontal = _gradientType == Type::Horizontal;
    const float min = horizontal ? bounds.x : bounds.y;
    const float size = horizontal ? bounds.width : bounds.height;
    // The share of the gradient that zoom cuts off at each end, which keeps the visible part
    // centred. Zoom 2 gives 0.25, leaving times 0.25 to 0.75 at offset 0; zoom 1 gives 0.
    const float zoomOffset = (1.0f - 1.0f / _zoom) * 0.5f;
    if (_modifyVertices) {
        SplitTrianglesAtGradientStops(vertices, bounds, zoomOffset, helper);
    }
    Colorize(helper, [&](Vector3 position) {
        const float coordinate = horizontal ? position.x : position.y;
        // With min 0, size 200, zoom 2 and offset 0, coordinate 100 gives 0.5 / 2 + 0.25 = 0.5,
        // the middle of the gradient. The two ends of the bounds map to lower and upper in
        // FindStops; if the formulas drift apart, the cuts no longer fall on the keys.
        return (coordinate - min) / size / _zoom - (_offset * (1.0f - zoomOffset) - zoomOffset);
    });
}

void UIGradient::ModifyRadial(const VertexList& vertices, MeshBuilder& helper) {
    const Rect bounds = GetBounds(vertices);
    const float width = bounds.width;
    const float height = bounds.height;
    const Vector2 center = bounds.Center();
    // The first vertex gives depth and normal to every vertex made below, so the ellipse is flat.
    const float z = vertices.front().position.z;
    const Vector3 normal = vertices.front().normal;
    if (_modifyVertices) {
        helper.Clear();
        for (int i = 0; i < RadialSegments; ++i) {
            // Steps of 5.625 degrees, in radians for cos and sin. For i = 16 the angle is 90
            // degrees: the point (0, height / 2) with texture coordinates (0.5, 1). The 64 here
            // has to match RadialSegments, or the ring does not close evenly.
            const float angle = static_cast<float>(i) * 360.0f * (1.0f / 64.0f) * Deg2Rad;
            const float cos = std::cos(angle);
            const float sin = std::sin(angle);
            // Around the origin of the graphic's space, which is the graphic's pivot.
            helper.AddVert(MadeVertex({cos * width / 2.0f, sin * height / 2.0f, z}, normal,
                                      {(cos + 1.0f) / 2.0f, (sin + 1.0f) / 2.0f}));
        }
        // Added after the ring, so its index is RadialSegments, which the triangles below rely on.
        helper.AddVert(MadeVertex({center.x, center.y, z}, normal, {0.5f, 0.5f}));
        for (int i = 1; i < RadialSegments; ++i) {
            helper.AddTriangle(i - 1, i, RadialSegments);
        }
        // Closes the ring between the last vertex and the first, a pair the loop does not reach.
        helper.AddTriangle(0, RadialSegments - 1, RadialSegments);
    }
    Colorize(helper, [&](Vector3 position) {
        // Distances are fractions of the bounds, so points of equal time form an ellipse. At zoom
        // 1 and offset 0 the middle of the right edge has dx 0.5 and gets time 1, while a corner
        // of the bounds gets about 1.41.
        const float dx = std::abs(position.x - center.x) / width / _zoom;
        const float dy = std::abs(position.y - center.y) / height / _zoom;
        return 2.0f * std::sqrt(dx * dx + dy * dy) - _offset;
    });
}

void UIGradient::ModifyDiamond(const VertexList& vertices, MeshBuilder& helper) {
    const Rect bounds = GetBounds(vertices);
    const float height = bounds.height;
    // Both coordinates come from the vertical centre; for bounds centred on the pivot this is the
    // pivot itself.
    const float c = bounds.Center().y / 2.0f;
    const Vector3 center{c, c, vertices.front().position.z};
    if (_modifyVertices) {
        // Also the index of the centre vertex, which follows the k entries put back from the
        // stream.
        const int k = static_cast<int>(vertices.size());
        helper.Clear();
        for (const UIVertex& vertex : vertices) {
            helper.AddVert(vertex);
        }
        helper.AddVert(MadeVertex(center, vertices.front().normal, {0.5f, 0.5f}));
        // Joins each pair of neighbouring entries to the centre. A quad streamed as corners 0 1 2
        // 2 3 0 gives its four edges this way; the pair 2 2 and the closing pair 0 0 give
        // triangles without area.
        for (int i = 1; i < k; ++i) {
            helper.AddTriangle(i - 1, i, k);
        }
        helper.AddTriangle(0, k - 1, k);
    }
    Colorize(helper, [&](Vector3 position) {
        // Straight-line distance measured in heights of the bounds: with height 100, zoom 1 and
        // offset 0, a vertex 50 units from the centre gets time 0.5. The width plays no part.
        return Vector3::Distance(position, center) / height / _zoom - _offset;
    });
}

// Needs at least one vertex, which ModifyMesh makes sure of. Entry 0 sets all four limits, so the
// loop can stop before it.
Rect UIGradient::GetBounds(const VertexList& vertices) {
    float xMin = vertices.front().position.x;
    float xMax = xMin;
    float yMin = vertices.front().position.y;
    float yMax = yMin;
    for (std::size_t i = vertices.size() - 1; i > 0; --i) {
        const Vector3 position = vertices[i].position;
        if (position.x > xMax) {
            xMax = position.x;
        } else if (position.x < xMin) {
            xMin = position.x;
        }
        if (position.y > yMax) {
            yMax = position.y;
        } else if (position.y < yMin) {
            yMin = position.y;
        }
    }
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

std::vector<float> UIGradient::FindStops(float zoomOffset, const Rect& bounds) const {
    // From here come the gradient times at the two ends of the bounds. Offset 0.25 at zoom 1 gives
    // lower -0.25 and upper 0.75, so a key at 0.5 lands 0.75 of the way along.
    const float shift = _offset * (1.0f - zoomOffset);
    const float lower = zoomOffset - shift;
    const float upper = (1.0f - zoomOffset) - shift;
    std::vector<float> stops;
    const auto visit = [&](const auto& keys) {
        for (const auto& key : keys) {
            // Stopping here relies on the keys being in ascending time. Keys exactly on either end
            // are left out, since a cut along the edge of the bounds divides nothing.
            if (key.time >= upper) {
                break;
            }
            if (key.time > lower) {
                stops.push_back((key.time - lower) * _zoom);
            }
        }
    };
    visit(_effectGradient.ColorKeys());
    visit(_effectGradient.AlphaKeys());
    // Colour and alpha keys come from two lists, and the distance test below compares neighbours
    // only, so the merged stops must be in order first.
    std::sort(stops.begin(), stops.end());

    const bool vertical = _gradientType == Type::Vertical;
    const float min = vertical ? bounds.y : bounds.x;
    const float size = vertical ? bounds.height : bounds.width;
    for (std::size_t i = 0; i < stops.size();) {
        stops[i] = min + size * stops[i];
        // The stop before is already in mesh units here. After an erase the index stays put, so
        // the next stop is measured against the one that was kept: 10, 11, 13 becomes 10, 13. A
        // colour key and an alpha key at the same time become one stop.
        if (i > 0 && stops[i] - stops[i - 1] < MinStopDistance) {
            stops.erase(stops.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return stops;
}

std::vector<float> UIGradient::GetPositions(const VertexList& _vertexList,
                                            std::size_t index) const {
    const bool horizontal = _gradientType == Type::Horizontal;
    std::vector<float> positions(3);
    for (std::size_t corner = 0; corner < 3; ++corner) {
        const Vector3 position = _vertexList[index + corner].position;
        positions[corner] = horizontal ? position.x : position.y;
    }
    return positions;
}

UIVertex UIGradient::CreateSplitVertex(const UIVertex& vertex1, const UIVertex& vertex2,
                                       float stop) const {
    const Vector3 p1 = vertex1.position;
    const Vector3 p2 = vertex2.position;
    float ratio = 0.0f;
    Vector3 position;
    if (_gradientType == Type::Horizontal) {
        // How far the stop lies on the way from vertex1 to vertex2: from 0 to 100 with the stop at
        // 25 it is (0 - 25) / (0 - 100) = 0.25. Callers pass a vertex1 below the stop and a
        // vertex2 on or beyond it, so the divisor is not zero.
        ratio = (p1.x - stop) / (p1.x - p2.x);
        // The stop is stored as it is instead of being interpolated, so crossings in neighbouring
        // triangles share the exact coordinate. Depth is taken from vertex1.
        position = {stop, p1.y - (p1.y - p2.y) * ratio, p1.z};
    } else {
        ratio = (p1.y - stop) / (p1.y - p2.y);
        position = {p1.x - (p1.x - p2.x) * ratio, stop, p1.z};
    }
    const Vector2 uv0 = vertex1.uv0 - (vertex1.uv0 - vertex2.uv0) * ratio;
    return MadeVertex(position, vertex1.normal, uv0);
}

// Each source triangle is cut stop by stop, lowest first. `originIndices` are the corners that
// some stop has passed so far (it only grows), `starts` the corners passed by the current stop
// and `ends` the two points where the current stop crosses the triangle's edges. The indices
// below count from the vertex count before a stop's own vertices; one of them (initialCount + 3)
// names a vertex that is added later, or never: the mesh builder drops a triangle that still
// names a missing vertex when the mesh is read out.
void UIGradient::SplitTrianglesAtGradientStops(const VertexList& _vertexList, const Rect& bounds,
                                               float zoomOffset, MeshBuilder& helper) const {
    const std::vector<float> stops = FindStops(zoomOffset, bounds);
    // Returning before Clear keeps the original mesh when no key falls inside the bounds.
    if (stops.empty()) {
        return;
    }
    helper.Clear();

    for (std::size_t i = 0; i + 2 < _vertexList.size(); i += 3) {
        const std::vector<float> positions = GetPositions(_vertexList, i);
        const auto corner = [&](int p) -> const UIVertex& {
            return _vertexList[i + static_cast<std::size_t>(p)];
        };
        std::vector<int> originIndices;
        std::vector<UIVertex> starts;
        std::vector<UIVertex> ends;

        for (const float stop : stops) {
            const int initialCount = helper.CurrentVertCount();
            const bool hadEnds = !ends.empty();
            bool earlyStart = false;

            for (int p = 0; p < 3; ++p) {
                if (Contains(originIndices, p) ||
                    !(positions[static_cast<std::size_t>(p)] < stop)) {
                    continue;
                }
                const int p1 = (p + 1) % 3;
                // A corner whose next corner lies beyond the stop goes to the front, so its
                // crossing comes first in `ends`. With corners at 0, 0, 100 and a stop at 50,
                // corner 0 is appended and corner 1 then put before it, giving 1, 0.
                if (positions[static_cast<std::size_t>(p1)] > stop) {
                    originIndices.insert(originIndices.begin(), p);
                    starts.insert(starts.begin(), corner(p));
                    earlyStart = true;
                } else {
                    originIndices.push_back(p);
                    starts.push_back(corner(p));
                }
            }

            // The whole triangle lies on or beyond this stop; a later stop may still cut it.
            if (originIndices.empty()) {
                continue;
            }
            // The whole triangle lies below this stop, and later stops are higher still. `starts`
            // keeps the corners passed just now for the closing step after the loop.
            if (originIndices.size() == 3) {
                break;
            }

            for (const UIVertex& start : starts) {
                helper.AddVert(start);
            }

            ends.clear();
            for (const int index : originIndices) {
                int opposite = (index + 1) % 3;
                // Skips a next corner that is itself below the stop, so the crossing is on an edge
                // that the stop really cuts. In the example these are edges 1-2 and 0-2.
                if (positions[static_cast<std::size_t>(opposite)] < stop) {
                    opposite = (opposite + 1) % 3;
                }
                ends.push_back(CreateSplitVertex(corner(index), corner(opposite), stop));
            }
            // A single passed corner has two cut edges; the second leads to the corner before it.
            if (ends.size() == 1) {
                const int opposite = (originIndices.front() + 2) % 3;
                ends.push_back(
                    CreateSplitVertex(corner(originIndices.front()), corner(opposite), stop));
            }
            for (const UIVertex& end : ends) {
                helper.AddVert(end);
            }

            // The previous crossings are the last two vertices before initialCount. When no corner
            // lies between the two stops, the new crossings are initialCount and the one after it,
            // and these two triangles fill the strip between.
            if (hadEnds) {
                helper.AddTriangle(initialCount - 2, initialCount, initialCount + 1);
                helper.AddTriangle(initialCount - 2, initialCount + 1, initialCount - 1);
                if (!starts.empty()) {
                    if (earlyStart) {
                        helper.AddTriangle(initialCount - 2, initialCount + 3, initialCount);
                    } else {
                        helper.AddTriangle(initialCount + 1, initialCount + 3, initialCount - 1);
                    }
                }
            } else {
                // At the first crossing, the part below the stop is a triangle, or a quad if two
                // corners were passed. Counted from initialCount, the example has corner 1, corner
                // 0 and the two crossings as vertices 0 to 3, and draws 0 2 3 and 0 3 1.
                const int vertexCount = helper.CurrentVertCount();
                helper.AddTriangle(initialCount, vertexCount - 2, vertexCount - 1);
                if (starts.size() > 1) {
                    helper.AddTriangle(initialCount, vertexCount - 1, initialCount + 1);
                }
            }
            starts.clear();
        }

        if (!ends.empty()) {
            // Empty when the loop ended without passing the last corner: the corners beyond the
            // last stop are then gathered here, in the same front or back order as above.
            if (starts.empty()) {
                const float lastStop = stops.back();
                for (int p = 0; p < 3; ++p) {
                    if (Contains(originIndices, p) ||
                        !(positions[static_cast<std::size_t>(p)] > lastStop)) {
                        continue;
                    }
                    const int p1 = (p + 1) % 3;
                    if (positions[static_cast<std::size_t>(p1)] > lastStop) {
                        starts.insert(starts.begin(), corner(p));
                    } else {
                        starts.push_back(corner(p));
                    }
                }
            }
            for (const UIVertex& start : starts) {
                helper.AddVert(start);
            }
            // The last two crossings stand right before the closing corners, so both are counted
            // back from the end. The example adds corner 2 as vertex 4 and draws 2 4 3.
            const int vertexCount = helper.CurrentVertCount();
            if (starts.size() > 1) {
                helper.AddTriangle(vertexCount - 4, vertexCount - 2, vertexCount - 1);
                helper.AddTriangle(vertexCount - 4, vertexCount - 1, vertexCount - 3);
            } else if (starts.size() == 1) {
                helper.AddTriangle(vertexCount - 3, vertexCount - 1, vertexCount - 2);
            }
        } else {
            // No stop crosses this triangle, so it is put back whole; the builder was cleared
            // above.
            for (int p = 0; p < 3; ++p) {
                helper.AddVert(corner(p));
            }
            const int vertexCount = helper.CurrentVertCount();
            helper.AddTriangle(vertexCount - 3, vertexCount - 2, vertexCount - 1);
        }
    }
}

Color UIGradient::BlendColor(Color colorA, Color colorB) const {
    // For a vertex channel of 0.5 and a gradient channel of 0.4, Override gives 0.4, Add 0.9 and
    // Multiply 0.2. Alpha follows the same rule, so Override replaces the vertex's alpha too.
    switch (_blendMode) {
        case Blend::Add:
            return {colorA.r + colorB.r, colorA.g + colorB.g, colorA.b + colorB.b,
                    colorA.a + colorB.a};
        case Blend::Multiply:
            return {colorA.r * colorB.r, colorA.g * colorB.g, colorA.b * colorB.b,
                    colorA.a * colorB.a};
        case Blend::Override:
            break;
    }
    return colorB;
}

}  // namespace BaseModule::Tools::UI

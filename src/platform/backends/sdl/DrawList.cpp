/*
 * Collects a frame's triangles and texts into flat arrays, with a command list that keeps the
 * order they were added in. Each batch is a contiguous range of the shared index array, and
 * indices count from the start of the shared vertex array. Polygons and meshes both go through
 * BatchFor, which either continues the last batch or opens a new one, and then they append indices
 * and bring the batch's count up to date.
 */
#include "platform/backends/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/ScreenClip.h"

namespace Engine::Sdl {

ScissorRect ScissorRect::Of(const Rect& clip, int pictureHeight) {
    // A pixel is in when its centre is: edges at whole pixels take whole pixels.
    const auto edge = [](float at) { return static_cast<int>(std::ceil(at - 0.5f)); };
    const auto height = static_cast<float>(pictureHeight);
    const int left = edge(clip.XMin());
    const int right = edge(clip.XMax());
    // Turns y over, so the clip's upper edge gives the first row. On a picture 100 high, a clip
    // from y 10 to 30 gives top 70 and bottom 90: 20 rows.
    const int top = edge(height - clip.YMax());
    const int bottom = edge(height - clip.YMin());
    // An inverted clip gives an empty rectangle, not a negative size.
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

std::optional<ScissorRect> ScissorRect::OfObject(const SceneObject& object, int pictureHeight) {
    if (const std::optional<Rect> area = ScreenClipOf(object)) {
        return Of(*area, pictureHeight);
    }
    return std::nullopt;
}

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    texts.clear();
    commands.clear();
}

// The reference is into `batches` and holds only until another batch is added. A new batch starts
// at the present end of `indices`, so callers append their indices after this call, not before.
TriangleBatch& DrawList::BatchFor(const std::string& texture, bool blended,
                                  const std::optional<ScissorRect>& clip) {
    // Only the last command may be continued; joining an earlier batch would put these triangles
    // beneath whatever was added since.
    if (!commands.empty() && commands.back().kind == Kind::Triangles) {
        TriangleBatch& last = batches[commands.back().index];
        if (last.texture == texture && last.blended == blended && last.clip == clip) {
            return last;
        }
    }
    TriangleBatch batch;
    batch.texture = texture;
    batch.blended = blended;
    batch.clip = clip;
    batch.firstIndex = static_cast<std::uint32_t>(indices.size());
    commands.push_back({Kind::Triangles, static_cast<std::uint32_t>(batches.size())});
    batches.push_back(std::move(batch));
    return batches.back();
}

void DrawList::AddPolygon(const std::string& texture, const DrawVertex* corners, std::size_t count,
                          const std::optional<ScissorRect>& clip) {
    if (count < 3) {
        return;
    }
    // A textured run counts as blended whatever its corners say, as the texture's own alpha is not
    // known here.
    const bool blended = !texture.empty() ||
                         std::any_of(corners, corners + count,
                                     [](const DrawVertex& corner) { return corner.color.a < 255; });
    TriangleBatch& batch = BatchFor(texture, blended, clip);
    const auto first = static_cast<std::int32_t>(vertices.size());
    vertices.insert(vertices.end(), corners, corners + count);
    // Five corners starting at vertex 10 give 10 11 12, 10 12 13 and 10 13 14.
    for (std::size_t i = 1; i + 1 < count; ++i) {
        indices.push_back(first);
        indices.push_back(first + static_cast<std::int32_t>(i));
        indices.push_back(first + static_cast<std::int32_t>(i + 1));
    }
    batch.indexCount = static_cast<std::uint32_t>(indices.size()) - batch.firstIndex;
}

void DrawList::AddTriangles(const std::string& texture, std::size_t firstVertex,
                            const std::vector<std::uint32_t>& triangles,
                            const std::optional<ScissorRect>& clip) {
    if (triangles.empty()) {
        return;
    }
    // Looks at every vertex from `firstVertex` to the end, so the mesh's vertices must be the last
    // ones appended.
    const bool blended =
        !texture.empty() ||
        std::any_of(vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex), vertices.end(),
                    [](const DrawVertex& vertex) { return vertex.color.a < 255; });
    TriangleBatch& batch = BatchFor(texture, blended, clip);
    const auto first = static_cast<std::int32_t>(firstVertex);
    for (const std::uint32_t index : triangles) {
        indices.push_back(first + static_cast<std::int32_t>(index));
    }
    batch.indexCount = static_cast<std::uint32_t>(indices.size()) - batch.firstIndex;
}

void DrawList::AddText(TextRun run) {
    commands.push_back({Kind::Text, static_cast<std::uint32_t>(texts.size())});
    texts.push_back(std::move(run));
}

}  // namespace Engine::Sdl

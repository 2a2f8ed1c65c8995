/*
 * Fills a draw list from the user interface, canvas by canvas and graphic by graphic. A label
 * becomes runs of text, its outline copies first and the label itself last; any other graphic
 * becomes triangles from its mesh. Both paths use the clip rectangle of the graphic's owner and
 * turn y over with the list's height, so that height has to be set before anything is appended.
 */
#include "platform/backends/sdl/UiDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/backends/sdl/LabelPlacement.h"
#include "platform/backends/sdl/OutlinePlacement.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshColorSampler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/VertexColor.h"

namespace Engine::Sdl {
namespace {

// The colours a mesh effect gave the label's mesh, along the top and bottom of its rectangle.
void ShadeFromMesh(UI::TextLabel& label, const LabelPlacement& placement, TextRun& run) {
    // Without a rectangle there is no way back into the label's space, so the run keeps its plain
    // colour and gets no shades.
    const Handle<UI::RectTransform> rect = label.GetRectTransform();
    if (!rect) {
        return;
    }
    const UI::UIMesh& mesh = label.Mesh();
    // The top row comes first, then the bottom, each from left to right with both ends included,
    // which makes ShadeColumns + 1 samples a row. Each point is taken from the screen into the
    // label's own space, where the mesh lies.
    for (const float y : {placement.top, placement.bottom}) {
        for (int column = 0; column <= TextRun::ShadeColumns; ++column) {
            const float x = placement.left + (placement.right - placement.left) *
                                                 static_cast<float>(column) /
                                                 static_cast<float>(TextRun::ShadeColumns);
            run.shades.push_back(UI::MeshColorAt(mesh, rect->ScreenToLocal({x, y})));
        }
    }
    // The colours now come from the shades, so the plain colour gives way to white.
    run.color = {255, 255, 255, 255};
}

void AppendText(UI::TextLabel& label, float screenHeight, const std::optional<ScissorRect>& clip,
                DrawList& out) {
    const std::optional<LabelPlacement> placement = LabelPlacement::Of(label);
    if (!placement) {
        return;
    }
    TextRun run;
    run.text = label.Text();
    run.pixelSize = placement->pixelSize;
    run.color = placement->color;
    run.x = placement->left;
    // The placement counts y up from the bottom, the run down from the top: on a screen 600 high,
    // a top edge at 500 becomes y = 100.
    run.y = screenHeight - placement->top;
    run.width = placement->right - placement->left;
    run.height = placement->top - placement->bottom;
    run.alignment = label.Alignment();
    run.clip = clip;
    // The outline copies are added before the label, so that it comes after them in the list. They
    // are taken before shading and so keep the outline's single colour.
    if (const std::optional<OutlinePlacement> outline = OutlinePlacement::Of(label, *placement)) {
        for (const Vector2 offset : outline->offsets) {
            TextRun ring = run;
            ring.color = outline->color;
            // The run counts from the top left.
            ring.x += offset.x;
            ring.y -= offset.y;
            out.AddText(std::move(ring));
        }
    }
    if (label.HasActiveMeshEffect()) {
        ShadeFromMesh(label, *placement, run);
    }
    out.AddText(std::move(run));
}

}  // namespace

void AppendGraphic(UI::Graphic& graphic, DrawList& out) {
    const float screenHeight = static_cast<float>(out.height);
    const std::optional<ScissorRect> clip = ScissorRect::OfObject(graphic.Owner(), out.height);
    if (auto* label = dynamic_cast<UI::TextLabel*>(&graphic)) {
        AppendText(*label, screenHeight, clip, out);
        return;
    }
    const UI::UIMesh& mesh = graphic.Mesh();
    if (mesh.triangles.empty()) {
        return;
    }
    // One vertex that is not fully transparent is enough to keep the whole graphic.
    const bool seen = std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                                  [](const UI::UIVertex& vertex) { return vertex.color.a != 0; });
    if (!seen) {
        return;
    }
    std::string texture;
    if (const auto* image = dynamic_cast<const UI::Image*>(&graphic)) {
        if (const UI::SpritePtr sprite = image->ActiveSprite()) {
            texture = sprite->name;
        }
    }
    const Transform::Pose pose = graphic.GetTransform().WorldPose();
    // The mesh's indices count from its own first vertex, so the place where its vertices start in
    // the shared list has to be noted before they are added.
    const std::size_t first = out.vertices.size();
    for (const UI::UIVertex& vertex : mesh.vertices) {
        const Vector3 world =
            pose.position + pose.rotation * Vector3::Scale(pose.scale, vertex.position);
        // Texture rows run downwards in the rasteriser and upwards in the user interface.
        out.vertices.push_back(
            {{world.x, screenHeight - world.y}, vertex.color, {vertex.uv0.x, 1.0f - vertex.uv0.y}});
    }
    out.AddTriangles(texture, first, mesh.triangles, clip);
}

void AppendUserInterface(World& world, DrawList& out) {
    for (const Handle<UI::Canvas>& canvas : UI::CanvasesInDrawOrder(world)) {
        for (const Handle<UI::Graphic>& graphic : UI::GraphicsInDrawOrder(*canvas)) {
            // Building one graphic's mesh runs mesh effects, which may switch others off.
            if (graphic) {
                AppendGraphic(*graphic, out);
            }
        }
    }
}

}  // namespace Engine::Sdl

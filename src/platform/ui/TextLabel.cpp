#include "platform/ui/TextLabel.h"

#include <algorithm>
#include <vector>

#include "platform/ui/VertexColor.h"

namespace Engine::UI {

namespace {

// A line as the positions of its characters: true for one that is drawn, false for a space.
using Line = std::vector<bool>;

std::vector<Line> SplitIntoLines(const std::string& text) {
    // Starting with one line means that empty text still has the height of a line.
    std::vector<Line> lines(1);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Counts characters, not bytes: a two-byte letter such as C3 A9 adds one cell, because A9
        // masked with C0 is 80.
        if ((byte & 0xC0u) == 0x80u) {
            continue;  // a continuation byte belongs to the character before it
        }
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            // Blanks keep their cell, so they still take up width.
            lines.back().push_back(c != ' ' && c != '\t');
        }
    }
    return lines;
}

}  // namespace

void TextLabel::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        SetVerticesDirty();
    }
}

void TextLabel::SetFontSize(int size) {
    // Clamped before comparing, so 0 on a label already at size 1 changes nothing.
    size = std::max(size, 1);
    if (size != _fontSize) {
        _fontSize = size;
        SetVerticesDirty();
    }
}

void TextLabel::SetAlignment(TextAnchor alignment) {
    if (alignment != _alignment) {
        _alignment = alignment;
        SetVerticesDirty();
    }
}

void TextLabel::OnPopulateMesh(MeshBuilder& builder, const UI::Rect& rect) {
    const std::vector<Line> lines = SplitIntoLines(_text);
    const auto lineHeight = static_cast<float>(_fontSize);
    const float advance = lineHeight * 0.5f;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Relies on the order of TextAnchor: MiddleRight is 5, which gives column 2 and row 1.
    const int column = static_cast<int>(_alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(_alignment) / 3;     // upper, middle, lower

    float top = rect.y + rect.height;
    if (row == 1) {
        // Y grows upwards. In a rectangle of height 100 at y 0, a block of 28 starts at 64 and
        // ends at 36, leaving 36 on both sides.
        top = rect.y + (rect.height + blockHeight) * 0.5f;
    } else if (row == 2) {
        top = rect.y + blockHeight;
    }
    const Color32 color = ToColor32(Color());
    for (std::size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const Line& line = lines[lineIndex];
        // Each line is aligned by its own width, trailing blanks included.
        const float width = advance * static_cast<float>(line.size());
        float left = rect.x;
        if (column == 1) {
            left = rect.x + (rect.width - width) * 0.5f;
        } else if (column == 2) {
            left = rect.x + rect.width - width;
        }
        const float lineTop = top - lineHeight * static_cast<float>(lineIndex);
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (!line[i]) {
                continue;
            }
            const float x = left + advance * static_cast<float>(i);
            auto corner = [&](float px, float py, float u, float v) {
                UIVertex vertex;
                vertex.position = {px, py, 0.0f};
                vertex.color = color;
                vertex.uv0 = {u, v};
                return vertex;
            };
            builder.AddQuad({corner(x, lineTop - lineHeight, 0, 0), corner(x, lineTop, 0, 1),
                             corner(x + advance, lineTop, 1, 1),
                             corner(x + advance, lineTop - lineHeight, 1, 0)});
        }
    }
}

}  // namespace Engine::UI

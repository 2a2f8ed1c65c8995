#pragma once

#include <string>

#include "platform/core/EnumNames.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
constexpr auto EnumNamesOf(TextAnchor) {
    return Engine::EnumTable<TextAnchor, 9>{"TextAnchor",
                                            {{{TextAnchor::UpperLeft, "UpperLeft"},
                                              {TextAnchor::UpperCenter, "UpperCenter"},
                                              {TextAnchor::UpperRight, "UpperRight"},
                                              {TextAnchor::MiddleLeft, "MiddleLeft"},
                                              {TextAnchor::MiddleCenter, "MiddleCenter"},
                                              {TextAnchor::MiddleRight, "MiddleRight"},
                                              {TextAnchor::LowerLeft, "LowerLeft"},
                                              {TextAnchor::LowerCenter, "LowerCenter"},
                                              {TextAnchor::LowerRight, "LowerRight"}}}};
}

// A text label: the text (UTF-8), its colour, font size in canvas units and alignment in its
// rectangle. The renderer draws the glyphs with its own fonts from these fields. The mesh built
// here is one box per visible character at a fixed advance of half the font size, lines of one
// font size, aligned like the text: enough for mesh effects to colour a label by position and for
// tests to see where the text sits, without a font.
class TextLabel : public ComponentOf<TextLabel, Graphic> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("text", _text);
        v.Field("fontSize", _fontSize);
        v.Field("alignment", _alignment);
    }

    TextLabel() = default;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    int FontSize() const { return _fontSize; }
    // At least 1.
    void SetFontSize(int size);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);

protected:
    void OnPopulateMesh(MeshBuilder& builder, const UI::Rect& rect) override;

private:
    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
};

}  // namespace Engine::UI

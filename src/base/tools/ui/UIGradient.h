#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/MeshBuilder.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/UIVertex.h"

namespace BaseModule::Tools::UI {

// A mesh effect that colours a graphic (an image, a text label) from a colour gradient laid out
// horizontally, vertically, radially or as a diamond over the mesh's bounds, blended with each
// vertex's own colour. With ModifyVertices it first reshapes the mesh so that the colour bands
// come out exact: the linear layouts cut the triangles along the lines where the gradient has
// keys, the radial layout replaces the mesh by an ellipse of 64 segments, the diamond layout by a
// fan around a centre point.
//
// It keeps nothing between builds but its settings; every build starts from the graphic's own
// mesh. Writing a setting rebuilds the graphic's mesh.
class UIGradient : public Engine::ComponentOf<UIGradient, Engine::UI::MeshEffect> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("gradientType", _gradientType);
        v.Field("blendMode", _blendMode);
        v.Field("modifyVertices", _modifyVertices);
        v.Field("offset", _offset);
        v.Field("zoom", _zoom);
        v.Field("effectGradient", _effectGradient);
    }

    enum class Type : std::int32_t { Horizontal = 0, Vertical = 1, Radial = 2, Diamond = 3 };
    enum class Blend : std::int32_t { Override = 0, Add = 1, Multiply = 2 };
    friend constexpr auto EnumNamesOf(Type) {
        return Engine::EnumTable<Type, 4>{"UIGradient::Type",
                                          {{{Type::Horizontal, "Horizontal"},
                                            {Type::Vertical, "Vertical"},
                                            {Type::Radial, "Radial"},
                                            {Type::Diamond, "Diamond"}}}};
    }
    friend constexpr auto EnumNamesOf(Blend) {
        return Engine::EnumTable<Blend, 3>{
            "UIGradient::Blend",
            {{{Blend::Override, "Override"}, {Blend::Add, "Add"}, {Blend::Multiply, "Multiply"}}}};
    }

    UIGradient();

    // Segments of the ellipse that the radial layout draws.
    static constexpr int RadialSegments = 64;

    Type GradientType() const { return _gradientType; }
    void SetGradientType(Type value);
    Blend BlendMode() const { return _blendMode; }
    void SetBlendMode(Blend value);
    bool ModifyVertices() const { return _modifyVertices; }
    void SetModifyVertices(bool value);
    float Offset() const { return _offset; }
    void SetOffset(float value);
    float Zoom() const { return _zoom; }
    void SetZoom(float value);
    const Engine::UI::Gradient& EffectGradient() const { return _effectGradient; }
    void SetEffectGradient(Engine::UI::Gradient value);

    // The mesh hook: runs each time the graphic's mesh is built.
    void ModifyMesh(Engine::UI::MeshBuilder& helper) override;

private:
    using VertexList = std::vector<Engine::UI::UIVertex>;

    void ModifyLinear(const VertexList& vertices, Engine::UI::MeshBuilder& helper);
    void ModifyRadial(const VertexList& vertices, Engine::UI::MeshBuilder& helper);
    void ModifyDiamond(const VertexList& vertices, Engine::UI::MeshBuilder& helper);
    // Sets every vertex's colour from the gradient at the time `timeOf` gives for its position.
    template <class TimeOf>
    void Colorize(Engine::UI::MeshBuilder& helper, TimeOf timeOf) const;

    static Engine::Rect GetBounds(const VertexList& vertices);
    // Where along the axis the gradient has keys, ascending, none closer than 2 units to the one
    // before it.
    std::vector<float> FindStops(float zoomOffset, const Engine::Rect& bounds) const;
    void SplitTrianglesAtGradientStops(const VertexList& _vertexList, const Engine::Rect& bounds,
                                       float zoomOffset, Engine::UI::MeshBuilder& helper) const;
    // The coordinates along the axis of the triangle starting at `index`.
    std::vector<float> GetPositions(const VertexList& _vertexList, std::size_t index) const;
    Engine::UI::UIVertex CreateSplitVertex(const Engine::UI::UIVertex& vertex1,
                                           const Engine::UI::UIVertex& vertex2, float stop) const;
    Engine::Color BlendColor(Engine::Color colorA, Engine::Color colorB) const;

    Type _gradientType = Type::Horizontal;
    Blend _blendMode = Blend::Multiply;
    bool _modifyVertices = true;
    float _offset = 0.0f;
    float _zoom = 1.0f;
    Engine::UI::Gradient _effectGradient;
};

}  // namespace BaseModule::Tools::UI

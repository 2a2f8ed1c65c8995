// Runs the gradient effect's mesh hook once on a graphic's vertex stream and prints the mesh it
// leaves. Standard input is one JSON object:
//
//     type            "Horizontal", "Vertical", "Radial" or "Diamond"  (default "Horizontal")
//     blend           "Override", "Add" or "Multiply"                   (default "Multiply")
//     modifyVertices  true or false                                     (default true)
//     offset, zoom    numbers                                           (default 0 and 1)
//     colorKeys       [[r, g, b, time], ...], channels 0..1  (default black at 0, white at 1)
//     alphaKeys       [[a, time], ...]                       (default opaque at 0 and at 1)
//     vertices        the stream, a triangle list: [{"position": [x, y, z],
//                     "color": [r, g, b, a] (0..255, default white), "uv0": [u, v]}, ...]
//
// Standard output is {"vertices": [{"position", "color", "uv0"}, ...], "triangles": [...]}.

#include <array>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/tools/ui/UIGradient.h"
#include "common/ExampleIo.h"
#include "platform/core/World.h"
#include "platform/ui/MeshBuilder.h"
#include "platform/ui/UIMesh.h"

namespace {

using BaseModule::Tools::UI::UIGradient;
using Engine::JsonValue;
using Examples::BadInput;
using Examples::ReadArray;
using Examples::ReadFloat;

// The position of the matching name becomes the enum value, so the names must stand in the order
// of the enumerators, counted from 0: "Radial", third in its list, gives 2. The match is exact,
// including case.
template <class Enum, std::size_t N>
Enum ReadName(const JsonValue& value, const std::string& path,
              const std::array<std::string_view, N>& names) {
    const std::string& name = Examples::ReadString(value, path);
    std::string known;
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            return static_cast<Enum>(i);
        }
        // Collects the names passed over, so that when none matches the message can list every
        // accepted one.
        known += (i > 0 ? ", \"" : "\"") + std::string(names[i]) + "\"";
    }
    throw BadInput(path + " is \"" + name + "\", not one of " + known);
}

// A null pointer means the input left that list out, and the fallback's keys stay. A list that is
// given replaces them entirely, even when it is empty. Colors and alphas are decided separately,
// so one can be custom while the other keeps its default.
Engine::UI::Gradient ReadGradient(const JsonValue* colorKeys, const JsonValue* alphaKeys,
                                  const Engine::UI::Gradient& fallback) {
    std::vector<Engine::UI::GradientColorKey> colors = fallback.ColorKeys();
    std::vector<Engine::UI::GradientAlphaKey> alphas = fallback.AlphaKeys();
    if (colorKeys != nullptr) {
        colors.clear();
        // ReadArray sits in the condition so that the kind is checked before the first element is
        // touched.
        for (std::size_t i = 0; i < ReadArray(*colorKeys, "colorKeys").Elements().size(); ++i) {
            const std::string path = "colorKeys[" + std::to_string(i) + "]";
            const auto& key = ReadArray(colorKeys->Elements()[i], path, 4).Elements();
            // The fourth number is the time, not an alpha; opacity comes from the alpha keys, so
            // the color's own is fixed at 1. The key [1, 0.5, 0, 0.25] is the color (1, 0.5, 0) at
            // time 0.25.
            colors.push_back({{ReadFloat(key[0], path + "[0]"), ReadFloat(key[1], path + "[1]"),
                               ReadFloat(key[2], path + "[2]"), 1.0f},
                              ReadFloat(key[3], path + "[3]")});
        }
    }
    if (alphaKeys != nullptr) {
        alphas.clear();
        for (std::size_t i = 0; i < ReadArray(*alphaKeys, "alphaKeys").Elements().size(); ++i) {
            const std::string path = "alphaKeys[" + std::to_string(i) + "]";
            const auto& key = ReadArray(alphaKeys->Elements()[i], path, 2).Elements();
            alphas.push_back({ReadFloat(key[0], path + "[0]"), ReadFloat(key[1], path + "[1]")});
        }
    }
    return {std::move(colors), std::move(alphas)};
}

Engine::UI::UIVertex ReadVertex(const JsonValue& value, const std::string& path) {
    if (value.GetKind() != JsonValue::Kind::Object) {
        throw BadInput(path + " is " + std::string(value.KindName()) + ", not an object");
    }
    Engine::UI::UIVertex vertex;
    bool hasPosition = false;
    // Names and elements run in parallel: the value of member m is element m.
    for (std::size_t m = 0; m < value.MemberNames().size(); ++m) {
        const std::string& name = value.MemberNames()[m];
        // The path grows with each level, so a bad green channel in the third vertex is reported
        // as vertices[2].color[1].
        const std::string at = path + "." + name;
        const JsonValue& member = value.Elements()[m];
        if (name == "position") {
            const auto& p = ReadArray(member, at, 3).Elements();
            vertex.position = {ReadFloat(p[0], at + "[0]"), ReadFloat(p[1], at + "[1]"),
                               ReadFloat(p[2], at + "[2]")};
            hasPosition = true;
        } else if (name == "color") {
            const auto& c = ReadArray(member, at, 4).Elements();
            std::array<std::uint8_t, 4> channels{};
            for (std::size_t i = 0; i < 4; ++i) {
                // ReadInt has already held the number to 0..255, so narrowing it to a byte loses
                // nothing.
                channels[i] = static_cast<std::uint8_t>(
                    Examples::ReadInt(c[i], at + "[" + std::to_string(i) + "]", 0, 255));
            }
            vertex.color = {channels[0], channels[1], channels[2], channels[3]};
        } else if (name == "uv0") {
            const auto& uv = ReadArray(member, at, 2).Elements();
            vertex.uv0 = {ReadFloat(uv[0], at + "[0]"), ReadFloat(uv[1], at + "[1]")};
        } else {
            // An unknown field is an error, so that a misspelled "color" does not quietly leave
            // the default in place.
            throw BadInput(at + " is not a vertex field (position, color, uv0)");
        }
    }
    // Color and uv0 may be left out and keep what a new UIVertex holds; a position has to be
    // given.
    if (!hasPosition) {
        throw BadInput(path + " has no position");
    }
    return vertex;
}

// Applies the simple settings as they are met, but only remembers where the key lists and the
// vertices are. Those are read after the loop, so the order of members in the input does not
// matter. On bad input it throws with the gradient and the stream possibly half filled, so neither
// should be used afterwards.
void Configure(UIGradient& gradient, const JsonValue& input,
               std::vector<Engine::UI::UIVertex>& stream) {
    if (input.GetKind() != JsonValue::Kind::Object) {
        throw BadInput("the input is " + std::string(input.KindName()) + ", not an object");
    }
    // These point into the input, which has to stay alive and unchanged until the end of this
    // function.
    const JsonValue* colorKeys = nullptr;
    const JsonValue* alphaKeys = nullptr;
    const JsonValue* vertices = nullptr;
    for (std::size_t m = 0; m < input.MemberNames().size(); ++m) {
        const std::string& name = input.MemberNames()[m];
        const JsonValue& member = input.Elements()[m];
        if (name == "type") {
            gradient.SetGradientType(ReadName<UIGradient::Type>(
                member, name,
                std::array<std::string_view, 4>{"Horizontal", "Vertical", "Radial", "Diamond"}));
        } else if (name == "blend") {
            gradient.SetBlendMode(ReadName<UIGradient::Blend>(
                member, name, std::array<std::string_view, 3>{"Override", "Add", "Multiply"}));
        } else if (name == "modifyVertices") {
            gradient.SetModifyVertices(Examples::ReadBool(member, name));
        } else if (name == "offset") {
            gradient.SetOffset(ReadFloat(member, name));
        } else if (name == "zoom") {
            gradient.SetZoom(ReadFloat(member, name));
        } else if (name == "colorKeys") {
            colorKeys = &member;
        } else if (name == "alphaKeys") {
            alphaKeys = &member;
        } else if (name == "vertices") {
            vertices = &member;
        } else {
            throw BadInput("\"" + name + "\" is not a setting of the effect");
        }
    }
    // Both lists are needed to build one gradient, so this waits until the loop is over. The
    // effect's current gradient serves as the fallback.
    gradient.SetEffectGradient(ReadGradient(colorKeys, alphaKeys, gradient.EffectGradient()));
    if (vertices == nullptr) {
        throw BadInput("vertices are missing");
    }
    const auto& entries = ReadArray(*vertices, "vertices").Elements();
    // Each three entries make one triangle, so 7 entries are refused. An empty list passes and
    // leaves the stream empty.
    if (entries.size() % 3 != 0) {
        throw BadInput("vertices has " + std::to_string(entries.size()) +
                       " entries, which is not a whole number of triangles (a multiple of 3)");
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        stream.push_back(ReadVertex(entries[i], "vertices[" + std::to_string(i) + "]"));
    }
}

void Print(const Engine::UI::UIMesh& mesh, std::ostream& out) {
    using Examples::FormatNumber;
    out << "{\"vertices\":[";
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Engine::UI::UIVertex& v = mesh.vertices[i];
        // The channels are widened to int because a stream writes an 8-bit number as a character:
        // 65 would appear as A.
        out << (i > 0 ? "," : "") << "{\"position\":[" << FormatNumber(v.position.x) << ','
            << FormatNumber(v.position.y) << ',' << FormatNumber(v.position.z) << "],\"color\":["
            << int{v.color.r} << ',' << int{v.color.g} << ',' << int{v.color.b} << ','
            << int{v.color.a} << "],\"uv0\":[" << FormatNumber(v.uv0.x) << ','
            << FormatNumber(v.uv0.y) << "]}";
    }
    out << "],\"triangles\":[";
    // The indices are printed as one flat list, three in a row to a triangle, each counting into
    // the vertices above.
    for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
        out << (i > 0 ? "," : "") << mesh.triangles[i];
    }
    out << "]}\n";
}

}  // namespace

int main() {
    return Examples::RunExample("gradient_mesh", [](std::istream& in, std::ostream& out) {
        // Printing is the last step of this body, so input refused by any check before it leaves
        // standard output empty.
        const JsonValue input = Examples::ReadJsonInput(in);
        // The world holds the object that carries the effect, so it must outlive the reference
        // taken from it.
        Engine::World world;
        UIGradient& gradient = world.CreateObject("Graphic").AddComponent<UIGradient>();
        std::vector<Engine::UI::UIVertex> stream;
        Configure(gradient, input, stream);

        Engine::UI::MeshBuilder builder;
        for (const Engine::UI::UIVertex& vertex : stream) {
            builder.AddVert(vertex);
        }
        // Vertices are not shared between triangles: 6 of them give (0, 1, 2) and (3, 4, 5).
        for (int i = 0; i + 2 < builder.CurrentVertCount(); i += 3) {
            builder.AddTriangle(i, i + 1, i + 2);
        }
        // The hook works on the builder in place, so it has to run after the triangles are added
        // and before FillMesh takes the result out.
        gradient.ModifyMesh(builder);
        Engine::UI::UIMesh mesh;
        builder.FillMesh(mesh);
        Print(mesh, out);
    });
}

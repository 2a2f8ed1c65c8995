// Triangulates a polygon outline: a JSON array of [x, y] points on standard input, the index list
// of the ear clipping (three indexes per triangle, each clockwise) as a JSON array on standard
// output.
//
//     echo '[[0,0],[1,0],[1,1],[0,1]]' | triangulate      ->  [3,2,1,1,0,3]

#include <iostream>
#include <string>
#include <vector>

#include "base/tools/Triangulator.h"
#include "common/ExampleIo.h"

int main() {
    return Examples::RunExample("triangulate", [](std::istream& in, std::ostream& out) {
        const Engine::JsonValue input = Examples::ReadJsonInput(in);
        Examples::ReadArray(input, "the input");
        std::vector<Engine::Vector2> points;
        for (std::size_t i = 0; i < input.Elements().size(); ++i) {
            const std::string path = "point " + std::to_string(i);
            const Engine::JsonValue& point = Examples::ReadArray(input.Elements()[i], path, 2);
            points.push_back({Examples::ReadFloat(point.Elements()[0], path + " x"),
                              Examples::ReadFloat(point.Elements()[1], path + " y")});
        }
        const std::vector<std::int32_t> indices =
            BaseModule::Tools::Triangulator(points).Triangulate();
        out << '[';
        for (std::size_t i = 0; i < indices.size(); ++i) {
            out << (i > 0 ? "," : "") << indices[i];
        }
        out << "]\n";
    });
}

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/resources/JsonFieldPath.h"

namespace Engine {

// Where a JSON reader is in its document, as a field path ("layers[0].states[2].length"), kept up
// to date from the reader's events, so that an error met before the document is built (a number
// too large for a double) can still name its field.
class JsonPath {
public:
    void StartObject() { _frames.push_back({false, 0, {}}); }
    void StartArray() { _frames.push_back({true, 0, {}}); }
    void Key(std::string name) {
        if (!_frames.empty()) {
            _frames.back().key = std::move(name);
        }
    }
    // After a number, string, boolean or null.
    void EndValue() {
        if (!_frames.empty() && _frames.back().array) {
            ++_frames.back().index;
        }
    }
    // After the end of an object or array: it was one value of the container around it.
    void EndContainer() {
        if (!_frames.empty()) {
            _frames.pop_back();
        }
        EndValue();
    }

    // The path of the value being read; "" at the top of the document.
    std::string Path() const {
        std::string path;
        for (const Frame& frame : _frames) {
            if (frame.array) {
                path = ElementPath(path, frame.index);
            } else if (!frame.key.empty()) {
                path = MemberPath(path, frame.key);
            }
        }
        return path;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
    };
    std::vector<Frame> _frames;
};

}  // namespace Engine

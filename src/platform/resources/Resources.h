#pragma once

#include <optional>
#include <string_view>

#include "platform/resources/TextAsset.h"

namespace Engine {

// Data loaded by resource path: a path under the assets root (see Assets) written without the
// file's extension, so that code names a resource and not a file format.
class Resources {
public:
    Resources() = delete;

    // The text of the first regular file of `path` + ".json", `path` + ".txt" and `path` itself;
    // nothing when none of them exists or can be read.
    static std::optional<TextAsset> LoadText(std::string_view path);
};

}  // namespace Engine

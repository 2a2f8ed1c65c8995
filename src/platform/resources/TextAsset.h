#pragma once

#include <string>

namespace Engine {

// A text file loaded as a resource: its contents and where it came from, so that whoever reads
// the text can name the file in an error.
struct TextAsset {
    std::string text;
    // The file that was read, relative to the assets root ("Localization/localizedText_ru.json").
    std::string file;
};

}  // namespace Engine

// Prints what the text backend makes of the game's own texts: every localized text of the en and
// ru tables in upper case, as the fight screen shows its titles, and the progress captions of
// every health and percentage the fight can reach, in each language. Two builds with different
// text backends (ICU natively, the JavaScript host's Intl on WebAssembly) print the same lines
// when they agree.
#include <iostream>
#include <string>
#include <string_view>

#include "base/localization/DeviceLanguage.h"
#include "base/tools/ui/GeneralNumberText.h"
#include "platform/core/Assets.h"
#include "platform/device/Application.h"
#include "platform/resources/JsonReader.h"
#include "platform/text/TextCase.h"

namespace {

// False when the table could not be read, said on stderr.
bool PrintTable(std::string_view language) {
    const std::string path = "Localization/localizedText_" + std::string(language) + ".json";
    const Engine::AssetText file = Engine::Assets::Read(path);
    if (!file.text) {
        std::cerr << "boxing_text_probe: " << file.error << "\n";
        return false;
    }
    const Engine::JsonReadResult read = Engine::ReadJson(*file.text, path);
    const Engine::JsonValue* items = read.document ? read.document->Member("items") : nullptr;
    if (items == nullptr) {
        std::cerr << "boxing_text_probe: " << path << ": no items " << read.error << "\n";
        return false;
    }
    for (const Engine::JsonValue& item : items->Elements()) {
        const Engine::JsonValue* key = item.Member("key");
        const Engine::JsonValue* value = item.Member("value");
        if (key != nullptr && value != nullptr && key->AsString() && value->AsString()) {
            std::cout << language << " " << *key->AsString() << ": "
                      << Engine::ToUpper(*value->AsString(), Engine::Application::SystemLanguage())
                      << "\n";
        }
    }
    return true;
}

}  // namespace

int main() {
    bool read = true;
    for (const std::string_view language : {"en", "ru"}) {
        BaseModule::Localization::OverrideDeviceLanguage(language);
        read = PrintTable(language) && read;
        // Health runs from 0 to 100 in whole points; a bar's fill is shown as a percentage
        // of any fraction on the way, halves and thirds among them.
        for (int health = 0; health <= 100; ++health) {
            std::cout << language << " " << health << ": "
                      << BaseModule::Tools::UI::GeneralNumberText(static_cast<float>(health)) << " "
                      << BaseModule::Tools::UI::GeneralNumberText(static_cast<float>(health) *
                                                                  100.0f / 3.0f)
                      << " "
                      << BaseModule::Tools::UI::GeneralNumberText(static_cast<float>(health) / 7.0f)
                      << "\n";
        }
    }
    return read ? 0 : 1;
}

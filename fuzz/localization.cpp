// The localization reader on any text: a table or nothing, never a crash.
#include "FuzzInput.h"
#include "base/localization/LocalizationDataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::SilenceLog();
    Engine::TextAsset file{std::string(Fuzz::Text(data, size)), "Localization/fuzz.json"};
    static_cast<void>(BaseModule::Localization::ReadLocalizationData(file));
    return 0;
}

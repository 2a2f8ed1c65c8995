/*
 * Formats a float for captions by passing the platform's formatter a digit limit and the device
 * language, read anew each call.
 */
#include "base/tools/ui/GeneralNumberText.h"

#include "platform/device/Application.h"
#include "platform/text/NumberText.h"

namespace BaseModule::Tools::UI {
namespace {
constexpr int SignificantDigits = 7;
}  // namespace

std::string GeneralNumberText(float value) {
    return Engine::FormatGeneralNumber(value, SignificantDigits,
                                       Engine::Application::SystemLanguage());
}

}  // namespace BaseModule::Tools::UI

/*
 * Converts floating-point arguments to text, with float apart from double because 0.1f widened
 * would show as 0.10000000149011612.
 */
#include "base/localization/FormatArgument.h"

#include "platform/core/NumberChars.h"

namespace BaseModule::Localization {

FormatArgument::FormatArgument(double value) : _text(Engine::ShortestText(value)) {}

FormatArgument::FormatArgument(float value) : _text(Engine::ShortestText(value)) {}

}  // namespace BaseModule::Localization

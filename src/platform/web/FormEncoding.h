#pragma once

#include <string>
#include <string_view>

#include "platform/web/FormFields.h"

namespace Engine::Web {

// A form as an application/x-www-form-urlencoded body: "name=value" pairs joined by "&" in the
// form's order; letters, digits and "*-._" stay, a space becomes "+", every other byte (UTF-8
// included) becomes "%" and two upper-case hexadecimal digits. An empty form is an empty body.
std::string EncodeForm(const FormFields& form);
std::string EncodeFormComponent(std::string_view text);

}  // namespace Engine::Web

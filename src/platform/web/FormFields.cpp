/*
 * Keeps the fields in a vector and finds a name by a linear, case-sensitive search, so adding and
 * setting differ only in what they do with a name that is already there.
 */
#include "platform/web/FormFields.h"

#include <algorithm>
#include <stdexcept>

namespace Engine::Web {

FormFields::FormFields(std::initializer_list<Field> fields) {
    for (const Field& field : fields) {
        Add(field.first, field.second);
    }
}

// The pointer goes into the vector, so it holds only until the next insertion; null means that no
// field has the name.
FormFields::Field* FormFields::Find(const std::string& name) {
    auto found = std::find_if(_fields.begin(), _fields.end(),
                              [&](const Field& field) { return field.first == name; });
    return found == _fields.end() ? nullptr : &*found;
}

void FormFields::Add(std::string name, std::string value) {
    if (Find(name) != nullptr) {
        throw std::invalid_argument("the form already has a field named \"" + name + "\"");
    }
    _fields.emplace_back(std::move(name), std::move(value));
}

void FormFields::Set(std::string name, std::string value) {
    if (Field* field = Find(name)) {
        field->second = std::move(value);
        return;
    }
    _fields.emplace_back(std::move(name), std::move(value));
}

}  // namespace Engine::Web

#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Web {

// The fields of a form in the order they were added, one value per name: a dictionary that
// enumerates its keys in insertion order, which is the order they go on the wire.
class FormFields {
public:
    using Field = std::pair<std::string, std::string>;

    FormFields() = default;
    // Throws std::invalid_argument, naming the field, when a name comes twice.
    FormFields(std::initializer_list<Field> fields);

    // Throws std::invalid_argument, naming the field, when the form already has one of that name.
    void Add(std::string name, std::string value);
    // Replaces the value of a field in its place, or adds the field at the end.
    void Set(std::string name, std::string value);

    std::size_t Size() const { return _fields.size(); }
    bool Empty() const { return _fields.empty(); }
    auto begin() const { return _fields.begin(); }
    auto end() const { return _fields.end(); }

private:
    Field* Find(const std::string& name);

    std::vector<Field> _fields;
};

}  // namespace Engine::Web

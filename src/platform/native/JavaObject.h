#pragma once

#include <memory>
#include <string>

namespace Engine::Native {

class JavaReference;

// A Java object held for C++ (a boxed number that valueOf returned, for instance), with the name
// of the class the call that made it promised, so that passing it on picks the method whose
// parameter has that type. The reference is global, so the object stays valid across calls; it
// is let go when the last copy of this handle goes. An empty handle stands for nothing.
class JavaObject {
public:
    JavaObject() = default;
    JavaObject(std::shared_ptr<const JavaReference> reference, std::string className)
        : _reference(std::move(reference)), _className(std::move(className)) {}

    explicit operator bool() const { return _reference != nullptr; }
    // Dotted, as Java writes it: "java.lang.Integer".
    const std::string& ClassName() const { return _className; }
    const std::shared_ptr<const JavaReference>& Reference() const { return _reference; }

private:
    std::shared_ptr<const JavaReference> _reference;
    std::string _className;
};

}  // namespace Engine::Native

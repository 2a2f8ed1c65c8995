#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace Engine::Testing {

// Sets an environment variable (or removes it, for nothing) and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _previous = old;
        }
        Apply(value);
    }
    ~ScopedVariable() { Apply(_previous); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(_name, value->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

    const char* _name;
    std::optional<std::string> _previous;
};

}  // namespace Engine::Testing

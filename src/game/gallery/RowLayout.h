#pragma once

#include <cstddef>

#include "platform/core/Component.h"

namespace Gallery {

// Lays its object's direct children out in one centred row, `spacing` apart centre to centre, as
// they come and go (the pager adds its pagination toggles at run time).
class RowLayout : public Engine::ComponentOf<RowLayout> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("spacing", spacing);
    }

    float spacing = 40.0f;

protected:
    void LateUpdate() override;

private:
    std::size_t _laidOut = 0;
};

}  // namespace Gallery

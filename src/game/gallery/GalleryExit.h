#pragma once

#include "platform/core/Component.h"

namespace Gallery {

// Escape (the back key) leaves the gallery, which is the whole application when it was opened
// on its own.
class GalleryExit : public Engine::ComponentOf<GalleryExit> {
protected:
    void Update() override;
};

}  // namespace Gallery

/*
 * Polls input on each update and asks the application to quit when Escape goes down.
 */
#include "game/gallery/GalleryExit.h"

#include "platform/core/World.h"
#include "platform/device/Application.h"

namespace Gallery {

void GalleryExit::Update() {
    if (GetWorld().GetInput().GetKeyDown(Engine::Key::Escape)) {
        Engine::Application::Quit();
    }
}

}  // namespace Gallery

#pragma once

namespace Engine {
class World;
}  // namespace Engine

namespace BaseModule::Tools {

class InputUtils {
public:
    InputUtils() = delete;

    // Whether the mouse, or any finger on the screen now, is over a user-interface element that
    // catches the pointer, as the world's event system sees it; false when there is none.
    static bool IsPointerUnderUI(Engine::World& world);
};

}  // namespace BaseModule::Tools

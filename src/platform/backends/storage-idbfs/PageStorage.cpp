#include <emscripten.h>

#include "platform/prefs/PersistentStorage.h"

namespace Engine {
namespace {

// The page's Module.boxingPersist (web/storage.js) starts the copy to IndexedDB. A host without
// one (node, whose folder is the real one) is left alone, and a failing one only says so: a save
// that could not be copied must not stop the game.
// The body is JavaScript, which clang-format would respace into other operators.
// clang-format off
EM_JS(void, boxing_persist_written, (), {
    if (typeof Module["boxingPersist"] !== "function") return;
    try {
        Module["boxingPersist"]();
    } catch (error) {
        console.error("boxing storage: the data folder could not be copied to IndexedDB: " + error);
    }
});
// clang-format on

}  // namespace

void PersistentStorage::Written() {
    boxing_persist_written();
}

}  // namespace Engine

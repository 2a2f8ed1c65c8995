#include "platform/prefs/PersistentStorage.h"

namespace Engine {

// The folder is on a disk, and each writer has made its write durable already.
void PersistentStorage::Written() {}

}  // namespace Engine

#pragma once

namespace Engine {

// Where the data folder (the preferences, the device id) outlives the process. On a disk it does
// by itself. In the browser the folder is in the page's memory, and the page copies it to
// IndexedDB when told that something was written there; see web/storage.js.
class PersistentStorage {
public:
    PersistentStorage() = delete;

    // Called by every writer of the data folder once a write is complete and whole (a save of the
    // preferences committed, the device id's file in place), never in the middle of one. Returns at
    // once: the copy, where there is one, is made in the background.
    static void Written();
};

}  // namespace Engine

#pragma once

namespace Engine {

// How SQLite keeps a commit whole. A write-ahead log appends each commit to a log beside the file
// and needs shared memory (an index file mapped by every connection), which the browser's file
// system does not have; a rollback journal keeps the pages it is about to change in a journal
// beside the file and deletes the journal as the commit's last step.
enum class PreferenceJournal { WriteAheadLog, Rollback };

// The build's choice, the CMake setting BOXING_PREFS_JOURNAL: the write-ahead log unless the build
// is for WebAssembly.
PreferenceJournal BuildsPreferenceJournal();

}  // namespace Engine

/*
 * Turns the build's BOXING_PREFS_JOURNAL_ROLLBACK macro into the enum value PreferenceStore takes
 * by default.
 */
#include "platform/prefs/PreferenceJournal.h"

namespace Engine {

PreferenceJournal BuildsPreferenceJournal() {
    return BOXING_PREFS_JOURNAL_ROLLBACK ? PreferenceJournal::Rollback
                                         : PreferenceJournal::WriteAheadLog;
}

}  // namespace Engine

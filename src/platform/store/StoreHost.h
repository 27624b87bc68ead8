#pragma once
// The host's side of the Preferences store: which file backs it. A program chooses the file
// (usually defaultPreferencesPath()) or keeps the store in memory, so tests never touch the
// user's store; game code reads, writes and flushes through Preferences.
#include <string>

#include "platform/store/Preferences.h"

namespace platform {

struct StoreHost {
    // Switches to the SQLite file at `path` (its directory is created if needed), replacing the
    // current contents with the file's. Unflushed writes made before the switch are dropped.
    // Returns true when the file is in use (possibly freshly started after moving a bad file
    // aside), false when the store stayed in memory.
    static bool openFile(Preferences& prefs, const std::string& path) { return prefs.openFile(path); }
    // Back to memory only, flushing pending changes to the file first (the destructor does too).
    static void closeFile(Preferences& prefs) { prefs.closeFile(); }
};

}  // namespace platform

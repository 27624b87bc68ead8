#pragma once
// The preferences store: the game's only persistent state. Typed values (int, float, string) by
// key; keys are case-sensitive arbitrary strings.
//
// - A write is visible to every read at once and becomes permanent at the next flush().
// - Back-ends: in memory (the default; tests, and the runner when no file is wanted) and one
//   SQLite file (openFile) in WAL mode. A flush is one committed transaction, so a process
//   killed at any moment keeps exactly the values of its last completed flush. The file is
//   read back by openFile on the next run.
// - Types are kept apart: a value of one type is never returned as another. Reading a key with
//   the wrong type returns the caller's default and logs one error line per key (the first
//   time); hasKey is true whatever the type. Setting a key with another type replaces the value
//   and its type.
// - Nothing of the user's is lost or changed by mistake. openFile:
//   - refuses a path that is not a regular file (a folder, a device, a pipe): an error is
//     logged, the path is left untouched and the store runs in memory;
//   - moves aside only a file that SQLite found damaged (SQLITE_CORRUPT, SQLITE_NOTADB) and that
//     starts with SQLite's header (so it was written as a database): the file (with its WAL and
//     shared-memory sidecars) is renamed to "<file>.corrupt-<UTC yyyymmddThhmmssZ>" (never
//     deleted), an error names the new path, and an empty store is started in its place;
//   - leaves any other file untouched and runs in memory with an error line: a file without
//     the header (a level file given by mistake), a sound database of another shape, and every
//     other failure (out of file descriptors, disk full, I/O errors);
//   - reads a valid store that cannot be written (a read-only folder or file): its values are
//     loaded, an error says nothing will be saved, and the store runs in memory.
// - A flush that finds the file locked by another process's write transaction tries again with
//   growing pauses for up to kLockWait. A failed flush (locked, disk full, file removed) logs an
//   error and keeps the changes pending; the next flush tries again.
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Service.h"

namespace platform {

class Log;
class SqliteFile;

// The default store file: $XDG_DATA_HOME/corvane/preferences.db when XDG_DATA_HOME is set (and
// absolute), else $HOME/.local/share/corvane/preferences.db; empty when neither is known.
std::string defaultPreferencesPath();

class Preferences : public Service {
public:
    explicit Preferences(Log* log = nullptr);
    ~Preferences() override;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool fileBacked() const;
    const std::string& filePath() const { return path_; }
    // The name a bad file was moved to by the last openFile, empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Makes every write so far permanent (one transaction). True on success, and always true
    // for the in-memory back-end.
    bool flush();

    std::size_t size() const { return values_.size(); }
    bool hasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

    using Value = std::variant<int, float, std::string>;

    // How long a flush waits for another process's write transaction to end.
    static constexpr std::chrono::milliseconds kLockWait{2000};

private:
    friend struct StoreHost;  // the choice of file; see platform/store/StoreHost.h
    // Returns true when the file is in use (possibly freshly started after moving a bad file
    // aside), false when the store stayed in memory (with the values of a store that could only
    // be read, else empty).
    bool openFile(const std::string& path);
    void closeFile();

    void logError(const std::string& text) const;
    void logUnreadable(const std::vector<std::string>& keys) const;
    // The steps of openFile: the file is moved aside (a fresh store started in its place), or
    // taken into use.
    bool moveAsideAndStartEmpty(std::unique_ptr<SqliteFile> db, const std::string& path, const std::string& why);
    bool adopt(std::unique_ptr<SqliteFile> db, const std::string& path, const std::vector<std::string>& skipped);
    template <class T>
    const T* typed(std::string_view key, const char* wanted) const;
    void set(std::string_view key, Value v);

    Log* log_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // changed or deleted since the last flush
    bool clearAll_ = false;                     // deleteAll since the last flush
    mutable std::set<std::string, std::less<>> wrongTypeLogged_;
    std::unique_ptr<SqliteFile> db_;
    std::string path_;
    std::string movedAside_;
};

}  // namespace platform

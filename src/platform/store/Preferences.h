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
// - A store file that cannot be opened or is not a valid store: an error is logged, the file
//   (with its WAL and shared-memory sidecars) is renamed to "<file>.corrupt-<UTC
//   yyyymmddThhmmssZ>" (never deleted) and an empty store is started in its place. If even that
//   fails the store keeps running in memory, so the game still starts.
// - A failed flush (disk full, file removed) logs an error and keeps the changes pending; the
//   next flush tries again.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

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

private:
    friend struct StoreHost;  // the choice of file; see platform/store/StoreHost.h
    bool openFile(const std::string& path);
    void closeFile();

    void logError(const std::string& text) const;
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

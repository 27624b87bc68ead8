/*
 * Keeps typed preferences in a map and, when a store file could be opened, saves them through
 * SqliteFile. Reads and writes touch only values_; writes also note what changed in dirty_ and
 * clearAll_, which flush hands to one commit and clears once it succeeds. openFile sorts each
 * failure by cause, and only a damaged database is moved aside. Whether db_ is set decides between
 * file and memory, so the same calls work in either mode.
 */
#include "platform/store/Preferences.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>

#include "platform/Log.h"
#include "platform/store/SqliteFile.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// The cases follow the order of the types in Preferences::Value; reordering that variant means
// changing them too.
const char* typeName(const Preferences::Value& v) {
    switch (v.index()) {
        case 0: return "an int";
        case 1: return "a float";
        default: return "a string";
    }
}

// "<file>.corrupt-20261222T235400Z", with "-2", "-3"... if that name is taken.
std::string asideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code ec;
    // The "-wal" name is tested as well because the sidecars are renamed to the same stem. If the
    // base name is taken, the next tries end in "-2", then "-3".
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

std::string kindOf(const fs::file_status& s) {
    switch (s.type()) {
        case fs::file_type::directory: return "a directory";
        case fs::file_type::character:
        case fs::file_type::block: return "a device";
        case fs::file_type::fifo: return "a pipe";
        case fs::file_type::socket: return "a socket";
        default: return "not a plain file";
    }
}

}  // namespace

std::string defaultPreferencesPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path dir;
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        dir = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local" / "share";
    } else {
        // An empty path makes openFile log an error and stay in memory.
        return {};
    }
    return (dir / "corvane" / "preferences.db").string();
}

Preferences::Preferences(Log* log) : log_(log) {}

Preferences::~Preferences() { closeFile(); }

void Preferences::logError(const std::string& text) const {
    if (log_) log_->error(text);
}

namespace {
// The ends of the error lines of a store that stays in memory.
constexpr const char* kInMemory = "; running with an in-memory store, nothing will be saved";
constexpr const char* kUntouched = "; it was left untouched; running with an in-memory store, nothing will be saved";
}  // namespace

bool Preferences::openFile(const std::string& path) {
    // Comes before the clearing below: it flushes pending changes to the previous file, which
    // needs values_ and dirty_ intact.
    closeFile();
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    wrongTypeLogged_.clear();
    movedAside_.clear();

    if (path.empty()) {
        // SQLite would take "" as a private temporary file: nothing would survive the run.
        logError(std::string("Preferences: no store file was given") + kInMemory);
        return false;
    }
    // Only a regular file can be a store: a folder, a device or a pipe is never opened, let
    // alone moved aside.
    std::error_code ec;
    // Follows symbolic links, so a link to a regular file is accepted. The error_code form reports
    // failure without throwing.
    const fs::file_status status = fs::status(path, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) {
        logError("Preferences: the store file \"" + path + "\" is not a regular file (" + kindOf(status) + ")" +
                 kUntouched);
        return false;
    }
    fs::path parent = fs::path(path).parent_path();
    // The result is not checked here; if the folder is still missing, the open below fails and is
    // reported as a file that cannot be created.
    if (!existed && !parent.empty()) fs::create_directories(parent, ec);

    auto db = std::make_unique<SqliteFile>();
    SqliteFile::OpenResult result = db->open(path, values_);
    using Status = SqliteFile::Status;
    if (result.status == Status::Ok) return adopt(std::move(db), path, result.skippedKeys);
    db->close();
    // A failed open must leave no entries behind, since the store goes on in memory from here.
    values_.clear();
    const std::string why = " (" + result.message + ")";
    // Tested before the other causes: a locked file may be perfectly good, so it must be neither
    // moved nor replaced.
    if (result.status == Status::Busy) {
        logError("Preferences: the store file \"" + path + "\" is in use by another process" + why + kInMemory);
        return false;
    }
    if (!existed) {
        logError("Preferences: cannot create a store file at \"" + path + "\"" + why + kInMemory);
        return false;
    }
    if (result.status == Status::Foreign) {
        logError("Preferences: the store file \"" + path + "\" is not a preferences store" + why + kUntouched);
        return false;
    }
    if (result.status == Status::Corrupt) {
        // Moved aside only when SQLite itself found the damage in a file that was written as a
        // database; anything else may be someone's file given by mistake.
        if (SqliteFile::hasDatabaseHeader(path)) return moveAsideAndStartEmpty(std::move(db), path, result.message);
        logError("Preferences: the store file \"" + path + "\" is not a database" + why + kUntouched);
        return false;
    }
    // A store that cannot be written (a read-only folder) is still read.
    SqliteFile::OpenResult read = SqliteFile::readOnly(path, values_);
    if (read.status == Status::Ok) {
        logUnreadable(read.skippedKeys);
        logError("Preferences: the store file \"" + path + "\" cannot be written" + why +
                 "; its values were read, but nothing will be saved");
        return false;
    }
    values_.clear();
    logError("Preferences: the store file \"" + path + "\" cannot be opened" + why + kUntouched);
    return false;
}

// Expects db to be closed already. The damaged file is renamed before db opens the same path
// again, so that open starts a new file instead of meeting the old one.
bool Preferences::moveAsideAndStartEmpty(std::unique_ptr<SqliteFile> db, const std::string& path,
                                         const std::string& why) {
    std::string aside = asideName(path);
    std::error_code moveError;
    fs::rename(path, aside, moveError);
    if (moveError) {
        logError("Preferences: the store file \"" + path + "\" cannot be used (" + why +
                 ") and cannot be moved aside (" + moveError.message() + ")" + kInMemory);
        return false;
    }
    // SQLite finds a WAL by its database's name, so one left here would sit beside the new store
    // and be parted from the data it belongs to.
    for (const char* sidecar : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path + sidecar, ignored)) fs::rename(path + sidecar, aside + sidecar, ignored);
    }
    // Set before the reopen, so movedAsidePath() tells where the old file went even if the new
    // store cannot be created.
    movedAside_ = aside;
    logError("Preferences: the store file \"" + path + "\" cannot be used (" + why + "); it was moved to \"" + aside +
             "\" and an empty store was started");
    SqliteFile::OpenResult result = db->open(path, values_);
    if (result.status != SqliteFile::Status::Ok) {
        values_.clear();
        logError("Preferences: cannot create a store file at \"" + path + "\" (" + result.message + ")" + kInMemory);
        return false;
    }
    return adopt(std::move(db), path, result.skippedKeys);
}

// The one place where db_ is set, always together with path_; from here on flush writes to the
// file.
bool Preferences::adopt(std::unique_ptr<SqliteFile> db, const std::string& path,
                        const std::vector<std::string>& skipped) {
    logUnreadable(skipped);
    db_ = std::move(db);
    path_ = path;
    return true;
}

void Preferences::logUnreadable(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys)
        logError("Preferences: the stored value of \"" + key + "\" is unreadable and was ignored");
}

void Preferences::closeFile() {
    if (!db_) return;
    // Must run while db_ and path_ are still set: flush commits through the first and names the
    // second in its error line.
    flush();
    db_->close();
    db_.reset();
    path_.clear();
}

bool Preferences::fileBacked() const { return db_ != nullptr; }

// Returns a pointer into values_, or null for a missing key or another type; the getters copy from
// it at once, before a write can change the entry. After setInt("a", 3), getFloat("a", 1.5f) logs
// that "a" holds an int and returns 1.5.
template <class T>
const T* Preferences::typed(std::string_view key, const char* wanted) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (const T* v = std::get_if<T>(&it->second)) return v;
    // insert reports true only for a new key, which limits the log to one line per key until
    // openFile clears the set.
    if (wrongTypeLogged_.insert(std::string(key)).second)
        logError("Preferences: \"" + std::string(key) + "\" holds " + typeName(it->second) + ", not " + wanted +
                 "; the default is returned");
    return nullptr;
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    const int* v = typed<int>(key, "an int");
    return v ? *v : defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
    const float* v = typed<float>(key, "a float");
    return v ? *v : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = typed<std::string>(key, "a string");
    return v ? *v : std::string(defaultValue);
}

// Marks the key dirty even when the new value equals the old one.
void Preferences::set(std::string_view key, Value v) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(v));
    else
        it->second = std::move(v);
    dirty_.emplace(key);
}

// The argument's type picks the variant alternative, so the setter used decides the stored type.
void Preferences::setInt(std::string_view key, int value) { set(key, value); }
void Preferences::setFloat(std::string_view key, float value) { set(key, value); }
void Preferences::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an unknown key leaves nothing pending.
    if (it == values_.end()) return;
    values_.erase(it);
    // A key in dirty_ but no longer in values_ stands for a deletion.
    dirty_.emplace(key);
}

void Preferences::deleteAll() {
    values_.clear();
    // The clear covers earlier marks, and later writes add new ones: setting "a", deleteAll, then
    // setting "b" leaves clearAll_ true and only "b" in dirty_.
    dirty_.clear();
    clearAll_ = true;
}

bool Preferences::flush() {
    if (!db_) {
        // With no file there is nothing to save, so the marks are dropped and hasPendingChanges()
        // turns false.
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    if (!hasPendingChanges()) return true;
    // Another process's write transaction usually ends soon: try again with growing pauses
    // until kLockWait has passed.
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    // The pauses run 25, 50, 100, 200, then 400 ms each, and they block the calling thread.
    auto pause = std::chrono::milliseconds(25);
    std::string error;
    SqliteFile::Status status;
    while ((status = db_->commit(values_, dirty_, clearAll_, error)) == SqliteFile::Status::Busy) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) break;
        // Cut to the time left, so the last sleep ends at the deadline and one more commit is
        // tried before giving up.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(400));
    }
    if (status != SqliteFile::Status::Ok) {
        // dirty_ and clearAll_ are left as they are, so the next flush sends the same changes with
        // any newer ones.
        logError("Preferences: flush to \"" + path_ + "\" failed (" + error + "); the changes stay pending");
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace platform

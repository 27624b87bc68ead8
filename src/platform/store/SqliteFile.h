#pragma once
// The SQLite file behind Preferences (internal to the store area). One table
// preferences(key TEXT PRIMARY KEY, type INTEGER, value) with type 0 int, 1 float, 2 string;
// floats are stored as doubles, which hold every 32-bit float exactly.
//
// WAL journal with synchronous=NORMAL: a committed transaction survives the process being
// killed at any moment (a power cut may lose the last commits, never the file's consistency).
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteFile {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    using Keys = std::set<std::string, std::less<>>;

    enum class Status { Ok, Bad, Busy };
    struct OpenResult {
        Status status = Status::Ok;
        std::string message;                   // why the file is Bad or Busy
        std::vector<std::string> skippedKeys;  // rows whose value does not match their type
    };

    SqliteFile() = default;
    ~SqliteFile() { close(); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Opens (creating if absent), checks that the file is a sound preferences store and reads
    // every row into `out`. Bad: not a database, corrupt, or a foreign schema.
    OpenResult open(const std::string& path, Values& out);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // One transaction: optionally empty the table, then write or delete each key of `changed`
    // according to `values`. On failure nothing is changed on disk.
    bool commit(const Values& values, const Keys& changed, bool clearFirst, std::string& error);

private:
    bool exec(const char* sql, std::string& error);
    std::string lastError() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
};

}  // namespace platform

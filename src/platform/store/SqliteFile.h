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

    enum class Status {
        Ok,
        Corrupt,   // SQLite found the file damaged or not a database (SQLITE_CORRUPT, SQLITE_NOTADB)
        Foreign,   // a sound database of another shape: someone else's file
        Busy,      // another process holds the file
        ReadOnly,  // the file or its folder cannot be written
        Failed,    // anything else (out of file descriptors, disk full, I/O error...)
    };
    struct OpenResult {
        Status status = Status::Ok;
        std::string message;                   // why the file could not be used
        std::vector<std::string> skippedKeys;  // rows whose value does not match their type
    };

    SqliteFile() = default;
    ~SqliteFile() { close(); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Opens (creating if absent), checks that the file is a sound preferences store and reads
    // every row into `out`. Nothing is written to a file before it is known to be a store (or
    // an empty database): a foreign or damaged file is left as it was.
    OpenResult open(const std::string& path, Values& out);
    // Reads every row of the store at `path` without writing anything (not even its journal)
    // and closes it again: for a store that cannot be written.
    static OpenResult readOnly(const std::string& path, Values& out);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Whether the file starts with SQLite's 16-byte header, i.e. it was written as a database.
    static bool hasDatabaseHeader(const std::string& path);

    // One transaction: optionally empty the table, then write or delete each key of `changed`
    // according to `values`. On failure nothing is changed on disk. Busy when another process
    // held the write lock for the whole busy timeout; Failed for any other fault.
    Status commit(const Values& values, const Keys& changed, bool clearFirst, std::string& error);

private:
    bool exec(const char* sql, std::string& error);
    std::string lastError() const;
    // The checks and the read shared by open and readOnly; false with `r` filled on a fault.
    bool checkSchema(OpenResult& r);
    bool readRows(OpenResult& r, Values& out);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
};

}  // namespace platform

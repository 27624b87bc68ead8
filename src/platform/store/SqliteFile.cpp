/*
 * Loads a key/value table from an SQLite file into memory and writes batches of changed keys back
 * to it. Opening first inspects the file with reads alone, then switches the journal mode, creates
 * the table if it is absent, loads the rows and finally prepares the statements that commits
 * reuse, so a successful open must come before a commit. The read-only path shares the same checks
 * and row loading but works on a temporary connection and leaves no statements behind. SQLite
 * result codes are reduced to a small status, paired with a message taken while the connection is
 * still open.
 */
#include "platform/store/SqliteFile.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace platform {

namespace {

// These numbers are stored in the type column of existing files, so changing one would make old
// rows read as the wrong type or be skipped.
constexpr int kInt = 0;
constexpr int kFloat = 1;
constexpr int kString = 2;

// Each attempt to take the write lock waits this long; Preferences::flush retries on top.
constexpr int kBusyTimeoutMs = 250;

SqliteFile::Status statusOf(int rc) {
    // Extended codes keep the primary code in the low byte, so the mask folds them together:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return SqliteFile::Status::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return SqliteFile::Status::Busy;
        case SQLITE_READONLY:
        case SQLITE_PERM: return SqliteFile::Status::ReadOnly;
        default: return SqliteFile::Status::Failed;
    }
}

// A path as an SQLite URI ("file:" plus the path with %, ? and # escaped).
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        // Unescaped, ? would start the query, # would start a fragment and % would be taken as an
        // escape. With the query ?mode=ro, "a#b" becomes "file:a%23b?mode=ro".
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + query;
}

std::string columnText(sqlite3_stmt* st, int column) {
    const unsigned char* t = sqlite3_column_text(st, column);
    // SQLite returns a null pointer for a NULL column, and a std::string must not be built from
    // that.
    return t ? reinterpret_cast<const char*>(t) : "";
}

// Steps `sql` to its end, calling `row` for each row; SQLITE_OK or the failing result code.
template <class F>
int eachRow(sqlite3* db, const char* sql, F row) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
        // A finished statement reports SQLITE_DONE, which is turned into SQLITE_OK so that callers
        // have one success value to test.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

// A single-value pragma's text result, or empty.
std::string pragmaText(sqlite3* db, const char* sql, int& rc) {
    std::string out;
    rc = eachRow(db, sql, [&out](sqlite3_stmt* st) {
        // Keeps the first non-empty row. An integrity check can report many problems, one per row,
        // and the first is enough for the message.
        if (out.empty()) out = columnText(st, 0);
    });
    return out;
}

}  // namespace

std::string SqliteFile::lastError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

bool SqliteFile::exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    error = msg ? msg : lastError();
    // The message was allocated by SQLite and must go back through sqlite3_free, which accepts
    // null.
    sqlite3_free(msg);
    return false;
}

bool SqliteFile::hasDatabaseHeader(const std::string& path) {
    static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(path, std::ios::binary);
    char head[16] = {};
    // A missing file, or one shorter than 16 bytes, fails the read and gives false. memcmp is used
    // because the terminating zero is part of the header.
    return in.read(head, sizeof head) && std::memcmp(head, kHeader, sizeof head) == 0;
}

bool SqliteFile::checkSchema(OpenResult& r) {
    auto fail = [&](Status s, std::string message) {
        r.status = s;
        r.message = std::move(message);
        return false;
    };
    // Reading the schema is the first access of the file's pages: a damaged file fails here.
    bool ours = false;
    std::string other;
    // The name filter leaves out SQLite's own objects, such as the automatic index behind the TEXT
    // primary key. What remains may only be the preferences table: a view of that name, or an
    // extra index, counts as foreign.
    int rc = eachRow(db_, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite%'", [&](sqlite3_stmt* st) {
        std::string type = columnText(st, 0), name = columnText(st, 1);
        if (type == "table" && name == "preferences")
            ours = true;
        else if (other.empty())
            other = type + " \"" + name + "\"";
    });
    if (rc != SQLITE_OK) return fail(statusOf(rc), lastError());
    if (!other.empty()) return fail(Status::Foreign, "a database holding " + other);

    // The full check: the quick one misses damage that only a later write runs into.
    std::string check = pragmaText(db_, "PRAGMA integrity_check", rc);
    if (rc != SQLITE_OK) return fail(statusOf(rc), lastError());
    // A sound database answers with the single row "ok"; other text describes damage.
    if (check != "ok") return fail(Status::Corrupt, "integrity check failed: " + check);
    // No objects at all means an empty database, which is accepted here; open creates the table
    // afterwards.
    if (!ours) return true;

    std::vector<std::string> columns;
    rc =
        eachRow(db_, "PRAGMA table_info(preferences)", [&](sqlite3_stmt* st) { columns.push_back(columnText(st, 1)); });
    if (rc != SQLITE_OK) return fail(statusOf(rc), lastError());
    // Column 1 of table_info is the column name, and rows come in table order, so both the names
    // and their order must match.
    if (columns != std::vector<std::string>{"key", "type", "value"})
        return fail(Status::Foreign, "its preferences table has other columns");
    return true;
}

bool SqliteFile::readRows(OpenResult& r, Values& out) {
    sqlite3_stmt* read = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM preferences", -1, &read, nullptr);
    if (rc != SQLITE_OK) {
        r.status = statusOf(rc);
        r.message = lastError();
        return false;
    }
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
        std::string key = columnText(read, 0);
        int type = sqlite3_column_int(read, 1);
        int storage = sqlite3_column_type(read, 2);
        if (type == kInt && storage == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(read, 2);
            // An integer outside the range of int, such as 3000000000, falls through to the
            // skipped keys instead of being truncated.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                out[key] = static_cast<int>(v);
                continue;
            }
        } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            double v = sqlite3_column_double(read, 2);
            // Infinities convert to float unchanged, but a finite double beyond float's range,
            // such as 1e39, has no defined conversion and is skipped.
            if (!std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max()) {
                out[key] = static_cast<float>(v);
                continue;
            }
        } else if (type == kFloat && storage == SQLITE_NULL) {
            out[key] = std::numeric_limits<float>::quiet_NaN();  // SQLite stores a NaN as NULL
            continue;
        } else if (type == kString && storage == SQLITE_TEXT) {
            // The text is fetched before its byte count, so the count describes the UTF-8 form.
            // Using the count keeps zero bytes inside a value.
            const unsigned char* t = sqlite3_column_text(read, 2);
            out[key] =
                std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(read, 2)));
            continue;
        }
        // Reached by rows that no branch accepted. The key is reported, and the row itself stays
        // in the table.
        r.skippedKeys.push_back(key);
    }
    sqlite3_finalize(read);
    if (rc == SQLITE_DONE) return true;
    // Rows read before the fault are still in `out`; both callers clear it when this returns
    // false.
    r.status = statusOf(rc);
    r.message = lastError();
    return false;
}

SqliteFile::OpenResult SqliteFile::open(const std::string& path, Values& out) {
    close();
    OpenResult r;
    auto fail = [&](Status s, std::string message) {
        r.status = s;
        r.message = std::move(message);
        close();
        out.clear();
        return r;
    };
    // lastError() is evaluated into a string before fail closes the connection, so the message
    // outlives the handle it came from.
    auto failed = [&](int code) { return fail(statusOf(code), lastError()); };

    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite may quietly open a write-protected file read-only even when read-write was asked for,
    // so success alone does not prove that writing is possible.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(Status::ReadOnly, "the file cannot be written");

    // Only reads until the file is known to be a store or an empty database.
    if (!checkSchema(r)) return fail(r.status, r.message);
    std::string mode = pragmaText(db_, "PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK) return failed(rc);
    if (mode != "wal") return fail(Status::ReadOnly, "cannot use write-ahead logging (journal mode " + mode + ")");
    std::string error;
    if (!exec("PRAGMA synchronous=NORMAL", error)) return fail(Status::Failed, error);
    if (sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS preferences("
                     "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed(sqlite3_extended_errcode(db_));
    if (!readRows(r, out)) return fail(r.status, r.message);

    // Prepared last because compiling these needs the table to exist. They live until close() and
    // are reused by each commit.
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO preferences(key, type, value) VALUES(?, ?, ?)", -1, &put_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM preferences WHERE key = ?", -1, &erase_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM preferences", -1, &eraseAll_, nullptr) != SQLITE_OK)
        return fail(Status::Failed, lastError());
    return r;
}

SqliteFile::OpenResult SqliteFile::readOnly(const std::string& path, Values& out) {
    OpenResult r;
    // A write-ahead-logged file needs its shared-memory file, which a read-only folder cannot
    // hold; without a log file to replay, the file alone is the whole store and is read as one
    // that cannot change.
    std::error_code ec;
    const bool haveLog = std::filesystem::exists(path + "-wal", ec);
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        // An immutable open ignores the log, so with a log present it would miss commits that are
        // recorded only there.
        if (haveLog && std::string(query) == "?immutable=1") break;
        SqliteFile f;
        // Each attempt starts empty, so skipped keys and rows from a failed first try do not mix
        // with the second.
        r = OpenResult{};
        out.clear();
        int rc = sqlite3_open_v2(fileUri(path, query).c_str(), &f.db_,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            r.status = statusOf(rc);
            r.message = f.lastError();
            continue;
        }
        sqlite3_extended_result_codes(f.db_, 1);
        sqlite3_busy_timeout(f.db_, kBusyTimeoutMs);
        if (f.checkSchema(r) && f.readRows(r, out)) return r;
    }
    out.clear();
    return r;
}

void SqliteFile::close() {
    // Statements are finalized before their connection is closed. Finalizing null does nothing, so
    // this also works after a partly failed open or a second call.
    sqlite3_finalize(put_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(eraseAll_);
    put_ = erase_ = eraseAll_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteFile::Status SqliteFile::commit(const Values& values, const Keys& changed, bool clearFirst, std::string& error) {
    if (!db_) {
        error = "no database";
        return Status::Failed;
    }
    Status fault = Status::Failed;
    auto failedWith = [&](int rc) {
        fault = statusOf(rc);
        error = lastError();
        return false;
    };
    // IMMEDIATE takes the write lock at the start, so contention with another writer shows up
    // here, after the busy timeout, before any row is touched.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        failedWith(sqlite3_extended_errcode(db_));
        return fault;
    }
    // The reset makes the statement usable for the next key, and clearing the bindings drops
    // pointers to strings that SQLite did not copy.
    auto run = [&](sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE || failedWith(rc);
    };
    // The table is emptied before the keys are written; the other order would delete the new rows.
    bool ok = !clearFirst || run(eraseAll_);
    for (auto it = changed.begin(); ok && it != changed.end(); ++it) {
        const std::string& key = *it;
        auto found = values.find(key);
        // A changed key that is absent from `values` means removal. Deleting a key that has no row
        // still succeeds.
        if (found == values.end()) {
            // SQLITE_STATIC makes SQLite use the caller's bytes without a copy. They belong to
            // `changed`, which outlives the step.
            sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = run(erase_);
            continue;
        }
        sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const Value& v = found->second;
        // The cases follow the order of the variant's alternatives, so reordering Value means
        // changing them too.
        switch (v.index()) {
            case 0:
                sqlite3_bind_int(put_, 2, kInt);
                sqlite3_bind_int64(put_, 3, std::get<int>(v));
                break;
            case 1:
                sqlite3_bind_int(put_, 2, kFloat);
                // A NaN is stored as NULL, which works because the value column allows NULL;
                // readRows turns it back into a NaN.
                sqlite3_bind_double(put_, 3, static_cast<double>(std::get<float>(v)));
                break;
            default: {
                const std::string& s = std::get<std::string>(v);
                sqlite3_bind_int(put_, 2, kString);
                sqlite3_bind_text(put_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
                break;
            }
        }
        ok = run(put_);
    }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return Status::Ok;
    // COMMIT can fail on its own, so its code and message are captured before ROLLBACK replaces
    // them on the connection.
    if (ok) failedWith(sqlite3_extended_errcode(db_));
    std::string ignored;
    // The result is ignored because SQLite may already have rolled back by itself, and the caller
    // needs the first fault.
    exec("ROLLBACK", ignored);
    return fault;
}

}  // namespace platform

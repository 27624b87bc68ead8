#include "platform/store/SqliteFile.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr int kInt = 0;
constexpr int kFloat = 1;
constexpr int kString = 2;

bool isBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A single-value pragma's text result, or empty.
std::string pragmaText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            if (const unsigned char* t = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(t);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return out;
}

}  // namespace

std::string SqliteFile::lastError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

bool SqliteFile::exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    error = msg ? msg : lastError();
    sqlite3_free(msg);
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
    // A failed SQLite call: busy when another process holds the file, else a bad file.
    auto failed = [&](int code) { return fail(isBusy(code) ? Status::Busy : Status::Bad, lastError()); };

    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 200);

    // The first statements touch the file: a foreign or damaged file fails here.
    std::string mode = pragmaText(db_, "PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK) return failed(rc);
    if (mode != "wal") return fail(Status::Bad, "cannot use write-ahead logging (journal mode " + mode + ")");
    std::string error;
    if (!exec("PRAGMA synchronous=NORMAL", error)) return fail(Status::Bad, error);
    std::string check = pragmaText(db_, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return failed(rc);
    if (check != "ok") return fail(Status::Bad, "integrity check failed: " + check);
    if (!exec("CREATE TABLE IF NOT EXISTS preferences("
              "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
              error))
        return fail(Status::Bad, error);

    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM preferences", -1, &read, nullptr) != SQLITE_OK)
        return fail(Status::Bad, "not a preferences store: " + lastError());
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(read, 0);
        std::string key = k ? reinterpret_cast<const char*>(k) : "";
        int type = sqlite3_column_int(read, 1);
        int storage = sqlite3_column_type(read, 2);
        if (type == kInt && storage == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(read, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                out[key] = static_cast<int>(v);
                continue;
            }
        } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            double v = sqlite3_column_double(read, 2);
            if (!std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max()) {
                out[key] = static_cast<float>(v);
                continue;
            }
        } else if (type == kFloat && storage == SQLITE_NULL) {
            out[key] = std::numeric_limits<float>::quiet_NaN();  // SQLite stores a NaN as NULL
            continue;
        } else if (type == kString && storage == SQLITE_TEXT) {
            const unsigned char* t = sqlite3_column_text(read, 2);
            out[key] = std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(read, 2)));
            continue;
        }
        r.skippedKeys.push_back(key);
    }
    sqlite3_finalize(read);
    if (rc != SQLITE_DONE) return failed(rc);

    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO preferences(key, type, value) VALUES(?, ?, ?)", -1, &put_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM preferences WHERE key = ?", -1, &erase_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM preferences", -1, &eraseAll_, nullptr) != SQLITE_OK)
        return fail(Status::Bad, lastError());
    return r;
}

void SqliteFile::close() {
    sqlite3_finalize(put_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(eraseAll_);
    put_ = erase_ = eraseAll_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteFile::commit(const Values& values, const Keys& changed, bool clearFirst, std::string& error) {
    if (!db_) {
        error = "no database";
        return false;
    }
    if (!exec("BEGIN IMMEDIATE", error)) return false;
    auto run = [&](sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) error = lastError();
        return rc == SQLITE_DONE;
    };
    bool ok = !clearFirst || run(eraseAll_);
    for (auto it = changed.begin(); ok && it != changed.end(); ++it) {
        const std::string& key = *it;
        auto found = values.find(key);
        if (found == values.end()) {
            sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = run(erase_);
            continue;
        }
        sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const Value& v = found->second;
        switch (v.index()) {
            case 0:
                sqlite3_bind_int(put_, 2, kInt);
                sqlite3_bind_int64(put_, 3, std::get<int>(v));
                break;
            case 1:
                sqlite3_bind_int(put_, 2, kFloat);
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
    if (ok && exec("COMMIT", error)) return true;
    std::string ignored;
    exec("ROLLBACK", ignored);
    return false;
}

}  // namespace platform

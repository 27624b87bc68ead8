/*
 * Tests the key-value store of the game both in memory and backed by an SQLite file. Writes go to
 * memory at once and reach the file on a flush or an orderly close; most file tests therefore
 * write, flush, and open a second store on the same path to see what was kept. The bad-file tests
 * split into two groups: a damaged store is moved aside and replaced, while a file that is not a
 * store is left alone and the store runs in memory. Others kill a process, use up descriptors,
 * drop write permission or hold a lock.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/services/Modules.h"
#include "platform/store/Preferences.h"
#include "platform/store/StoreHost.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A fresh directory per test; the user's real store is never touched.
class PreferencesFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep parallel runs apart. The name of a parameterised
        // test contains a slash, as in ".../Truncated", so the path can be two levels deep and has
        // to be made with create_directories.
        dir = fs::temp_directory_path() / ("corvane-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "preferences.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string readAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // SQLite may keep "-wal" and "-shm" files next to a database. They are left out here, so the
    // number of results is the number of stores moved aside.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("preferences.db.corrupt-", 0) == 0 &&
                e.path().string().find("-wal") == std::string::npos &&
                e.path().string().find("-shm") == std::string::npos)
                out.push_back(e.path());
        return out;
    }

    fs::path dir;
    std::string path;
    Log log;
};

TEST(Preferences, MissingKeysGiveTheDefaultAndHasDeleteFollowWrites) {
    Preferences p;
    // The store in this test has neither a log nor a file. A missing key gives the caller's
    // default, or an empty string when none is passed, and reading does not create the key, as
    // hasKey shows below.
    EXPECT_EQ(p.getInt("InGameCurrency", 1000000), 1000000);
    EXPECT_EQ(p.getFloat("PosX_Pistol", 0.25f), 0.25f);
    EXPECT_EQ(p.getString("LastSavedKey"), "");
    EXPECT_EQ(p.getString("CFPS_Shadows", "All"), "All");
    EXPECT_FALSE(p.hasKey("LastSavedKey"));

    p.setString("LastSavedKey", "Slot1");
    EXPECT_TRUE(p.hasKey("LastSavedKey"));
    EXPECT_FALSE(p.hasKey("lastsavedkey")) << "keys are case-sensitive";
    EXPECT_EQ(p.getString("LastSavedKey"), "Slot1");
    p.setString("LastSavedKey", "Slot2");
    EXPECT_EQ(p.getString("LastSavedKey"), "Slot2");

    p.deleteKey("LastSavedKey");
    EXPECT_FALSE(p.hasKey("LastSavedKey"));
    EXPECT_EQ(p.getString("LastSavedKey", "none"), "none");
    p.deleteKey("never-set");  // harmless

    p.setInt("a", 1);
    p.setFloat("b", 2.0f);
    p.deleteAll();
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_FALSE(p.hasKey("b"));
    EXPECT_EQ(p.size(), 0u);
}

TEST(Preferences, TypesAreKeptApartAndAWrongTypeReadLogsOncePerKey) {
    Log log;
    Preferences p(&log);
    p.setInt("CFPS_VSync", 1);
    p.setFloat("Pistol_fireRate", 0.5f);
    p.setString("CFPS_Shadows", "HardOnly");

    // Each of the three keys is read twice with a wrong type. A misread gives the caller's default
    // and does not convert: the int 1 does not come back as 1.0f or "1".
    EXPECT_EQ(p.getFloat("CFPS_VSync", -1.0f), -1.0f);
    EXPECT_EQ(p.getString("CFPS_VSync", "d"), "d");
    EXPECT_EQ(p.getInt("Pistol_fireRate", -1), -1);
    EXPECT_EQ(p.getString("Pistol_fireRate", "d"), "d");
    EXPECT_EQ(p.getInt("CFPS_Shadows", -1), -1);
    EXPECT_EQ(p.getFloat("CFPS_Shadows", -1.0f), -1.0f);
    // The right type still reads the value; has-key does not care about the type.
    EXPECT_EQ(p.getInt("CFPS_VSync"), 1);
    EXPECT_EQ(p.getFloat("Pistol_fireRate"), 0.5f);
    EXPECT_EQ(p.getString("CFPS_Shadows"), "HardOnly");
    EXPECT_TRUE(p.hasKey("CFPS_Shadows"));

    int errors = 0;
    for (auto& line : log.captured()) errors += line.level == LogLevel::Error;
    // Six misreads over three keys give three lines.
    EXPECT_EQ(errors, 3) << "one line per key, however often it is misread";
    EXPECT_TRUE(log.contains("Preferences: \"CFPS_Shadows\" holds a string, not an int; the default is returned"));

    // Writing another type replaces the value and its type.
    p.setFloat("CFPS_VSync", 2.5f);
    EXPECT_EQ(p.getFloat("CFPS_VSync"), 2.5f);
    EXPECT_EQ(p.getInt("CFPS_VSync", 7), 7);
}

TEST_F(PreferencesFile, FlushedValuesComeBackOnTheNextRunExactly) {
    static const char raw[] = "quote \" backslash \\ nul \0 end \xC3\xA9";
    // The length is passed because the text holds a zero byte, at which a plain C string would
    // end. One is taken off for the terminator that the compiler adds.
    const std::string tricky(raw, sizeof raw - 1);
    {
        Preferences p(&log);
        ASSERT_TRUE(StoreHost::openFile(p, path));
        EXPECT_TRUE(p.fileBacked());
        // The smallest int, written as a subtraction because 2147483648 does not fit an int
        // literal.
        p.setInt("InGameCurrency", -2147483647 - 1);
        p.setFloat("PosX_Pistol", 0.1f);
        // This rounds to the smallest float above zero, so any detour through a short decimal text
        // or a flush to zero would lose it.
        p.setFloat("tiny", 1e-45f);
        p.setFloat("nan", std::nanf(""));
        p.setFloat("inf", -INFINITY);
        p.setString("Slot1", tricky);
        p.setString("gone", "x");
        ASSERT_TRUE(p.flush());
        // "gone" is already in the file from the first flush, so the second one has to remove it
        // there and not merely skip it.
        p.deleteKey("gone");
        p.setInt("Pistol_1", 1);
        ASSERT_TRUE(p.flush());
    }
    Preferences p(&log);
    ASSERT_TRUE(StoreHost::openFile(p, path));
    EXPECT_EQ(p.getInt("InGameCurrency"), -2147483647 - 1);
    EXPECT_EQ(p.getFloat("PosX_Pistol"), 0.1f);
    EXPECT_EQ(p.getFloat("tiny"), 1e-45f);
    // A NaN is unequal to itself, so it cannot be compared with EXPECT_EQ like the others.
    EXPECT_TRUE(std::isnan(p.getFloat("nan")));
    EXPECT_EQ(p.getFloat("inf"), -INFINITY);
    EXPECT_EQ(p.getString("Slot1"), tricky);
    EXPECT_FALSE(p.hasKey("gone"));
    EXPECT_EQ(p.getInt("Pistol_1"), 1);
    EXPECT_EQ(p.getString("InGameCurrency", "kept apart"), "kept apart") << "the type survives the file";

    p.deleteAll();
    // The delete and the new value go out in the same flush. Finding exactly one key afterwards
    // shows that deleteAll reached the file and did not take the later write with it.
    p.setInt("after", 3);
    ASSERT_TRUE(p.flush());
    StoreHost::closeFile(p);
    EXPECT_FALSE(p.fileBacked());

    Preferences again(&log);
    ASSERT_TRUE(StoreHost::openFile(again, path));
    EXPECT_EQ(again.size(), 1u);
    EXPECT_EQ(again.getInt("after"), 3);
    EXPECT_TRUE(asideFiles().empty());
}

// The child keeps flushing a counter and reports each completed flush through a pipe, then writes
// more before the next flush; it is killed at an arbitrary moment after a few dozen flushes.
TEST_F(PreferencesFile, EveryFlushedValueSurvivesASigkill) {
    {
        Preferences first;
        ASSERT_TRUE(StoreHost::openFile(first, path));  // created before the fork, so both sides agree on it
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        // The child opens its own store after the fork, since an SQLite connection must not be
        // carried across one. It leaves through _exit with a code per failure, so it does not run
        // the test program's own shutdown.
        Preferences p;
        if (!StoreHost::openFile(p, path)) ::_exit(2);
        for (int i = 1;; ++i) {
            p.setInt("counter", i);
            p.setString("text", "value " + std::to_string(i));
            p.setFloat("half", static_cast<float>(i) / 2.0f);
            if (!p.flush()) ::_exit(3);
            // The number is sent after the flush has returned, so each number the parent reads
            // stands for a flush that was reported complete.
            if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            // These two writes wait in memory. The next round replaces the negative counter before
            // it flushes, but "unflushed" goes out with that flush: the file with counter 41 holds
            // unflushed 40.
            p.setInt("unflushed", i);
            p.setInt("counter", -i);
        }
    }
    ::close(fds[1]);
    // The parent has closed its write end, so if the child dies early the read returns 0 and the
    // loop ends instead of waiting for ever.
    int acknowledged = 0;
    int got = 0;
    while (acknowledged < 40 && ::read(fds[0], &got, sizeof got) == sizeof got) acknowledged = got;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    // An exit with code 2, 3 or 4 means the child failed at opening, flushing or reporting, and
    // the checks below would then prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;
    ASSERT_EQ(acknowledged, 40);

    Preferences p(&log);
    ASSERT_TRUE(StoreHost::openFile(p, path));
    int counter = p.getInt("counter");
    // The child runs on until the signal lands, so the file may be ahead of the 40 flushes that
    // were read, but not behind them.
    EXPECT_GE(counter, acknowledged) << "an acknowledged flush was lost";
    EXPECT_EQ(p.getString("text"), "value " + std::to_string(counter)) << "a flush was torn";
    // Counter, text and half are written in the same flush, so whichever flush is the last one in
    // the file, all three must belong to it.
    EXPECT_EQ(p.getFloat("half"), static_cast<float>(counter) / 2.0f);
    // Writes made after the last completed flush (unflushed = N, counter = -N) are not on disk.
    EXPECT_EQ(p.getInt("unflushed", 0), counter - 1);
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(PreferencesFile, UnflushedWritesAreVisibleAtOnceButNotPermanent) {
    {
        Preferences p;
        ASSERT_TRUE(StoreHost::openFile(p, path));
        p.setInt("kept", 1);
        ASSERT_TRUE(p.flush());
        p.setInt("pending", 2);
        EXPECT_EQ(p.getInt("pending"), 2);
        EXPECT_TRUE(p.hasPendingChanges());
        // A second process sees only the committed state.
        Preferences other;
        ASSERT_TRUE(StoreHost::openFile(other, path));
        EXPECT_EQ(other.getInt("kept"), 1);
        // The second store reads the file while the first is still open, which also shows that two
        // connections can be open at the same time.
        EXPECT_FALSE(other.hasKey("pending"));
        StoreHost::closeFile(other);
        StoreHost::closeFile(p);  // an orderly close flushes
    }
    Preferences p;
    ASSERT_TRUE(StoreHost::openFile(p, path));
    // The value was not flushed by hand, so it can have come only from the close.
    EXPECT_EQ(p.getInt("pending"), 2);
}

// One row of the bad-file tests. `what` becomes part of the test's name, so it has to consist of
// letters, digits or underscores; `make` puts the bad item at a path where nothing exists yet.
struct BadFile {
    const char* what;
    void (*make)(const std::string& path);
};

void writeGarbage(const std::string& path) {
    std::ofstream(path, std::ios::binary) << "this is not a database, just some bytes\n" << std::string(5000, '\x7f');
}
// A sound SQLite file whose "preferences" table has another shape: a store file whose schema
// text is patched in place (same length) so the column "type" becomes "kind".
void writeForeignDatabase(const std::string& path) {
    {
        // A fatal assertion in a helper like this one returns from the helper alone. The calling
        // test goes on, though it is already marked as failed.
        Preferences p;
        ASSERT_TRUE(StoreHost::openFile(p, path));
    }  // closing checkpoints the journal into the main file
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto at = bytes.find("type INTEGER");
    ASSERT_NE(at, std::string::npos) << "the schema text is stored in the file";
    // SQLite stores lengths and offsets in its pages, so a replacement of another length would
    // damage the file and turn this into a different case. "type" and "kind" both have four
    // letters.
    bytes.replace(at, 4, "kind");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
void writeTruncatedDatabase(const std::string& path) {
    {
        Preferences p;
        ASSERT_TRUE(StoreHost::openFile(p, path));
        // 2000 values of 200 characters make at least 400,000 bytes, so cutting the file in half
        // removes many pages that the header still counts.
        for (int i = 0; i < 2000; ++i) p.setString("key" + std::to_string(i), std::string(200, 'v'));
        ASSERT_TRUE(p.flush());
        StoreHost::closeFile(p);
    }
    // The cut comes after the close and without the journal files, so there is nothing left from
    // which SQLite could restore the missing half.
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    fs::resize_file(path, fs::file_size(path) / 2);
}
// A store whose first data page is overwritten: SQLite's header is intact, the pages are not.
void writeDamagedDatabase(const std::string& path) {
    {
        Preferences p;
        ASSERT_TRUE(StoreHost::openFile(p, path));
        // 50 values of 100 characters are more than 4096 bytes, so the data cannot fit into a
        // single block of that size and the file grows past the range overwritten below.
        for (int i = 0; i < 50; ++i) p.setString("key" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(p.flush());
    }
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 8192u);
    // Overwrites bytes 4096 to 8191. SQLite's header takes up the first 100 bytes, so the file
    // still looks like a database at its start.
    std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\x5a');
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class BadStoreFile : public PreferencesFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadStoreFile, IsMovedAsideWithATimestampAndTheGameStartsEmpty) {
    GetParam().make(path);
    ASSERT_TRUE(fs::is_regular_file(path));
    // Read before the store opens the path, because afterwards a fresh file stands there and the
    // old bytes are under another name.
    const std::string before = readAll(path);

    RuntimeSettings settings;
    settings.installServices = &installStoreServices;
    Runtime runtime(settings);
    auto& prefs = runtime.service<Preferences>();
    // Opening reports success although the file was bad: the path now holds a new, empty store,
    // and later writes are saved.
    EXPECT_TRUE(StoreHost::openFile(prefs, path));
    EXPECT_TRUE(prefs.fileBacked());
    EXPECT_EQ(prefs.size(), 0u);
    runtime.tick(1.0 / 60.0);

    // The old file is kept, byte for byte, under the announced name.
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].string(), prefs.movedAsidePath());
    // The "20" is the start of the year in the timestamp that follows ".corrupt-".
    EXPECT_NE(aside[0].filename().string().find(".corrupt-20"), std::string::npos);
    EXPECT_EQ(readAll(aside[0]), before);
    // One error line has to contain both the new name and the words "cannot be used"; the two
    // found in separate lines would not count.
    bool logged = false;
    for (auto& line : runtime.log().captured())
        logged |= line.level == LogLevel::Error && line.text.find(prefs.movedAsidePath()) != std::string::npos &&
                  line.text.find("cannot be used") != std::string::npos;
    EXPECT_TRUE(logged) << "a clear error names the file it moved";

    // The fresh store works and persists.
    prefs.setInt("InGameCurrency", 5);
    ASSERT_TRUE(prefs.flush());
    StoreHost::closeFile(prefs);
    Preferences again;
    ASSERT_TRUE(StoreHost::openFile(again, path));
    EXPECT_EQ(again.getInt("InGameCurrency"), 5);
    // Opening the fresh store again must not move it aside as well, so the count stays at one.
    EXPECT_EQ(asideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, BadStoreFile,
                         ::testing::Values(BadFile{"Truncated", &writeTruncatedDatabase},
                                           BadFile{"DamagedPage", &writeDamagedDatabase}),
                         [](const auto& info) { return std::string(info.param.what); });

// What a path holds, for checking that nothing was changed: the kind of file and its bytes.
std::string snapshotOf(const fs::path& p) {
    std::error_code ec;
    // symlink_status looks at the entry itself and not at what a link points to. With the error
    // code a missing path gives a "not found" type instead of an exception.
    auto st = fs::symlink_status(p, ec);
    std::string out = std::to_string(static_cast<int>(st.type())) + ":";
    // Content is read from regular files alone. Opening a pipe for reading would wait until
    // somebody writes to it.
    if (fs::is_regular_file(st)) {
        std::ifstream in(p, std::ios::binary);
        out.append(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}
std::set<std::string> namesIn(const fs::path& dir) {
    // A directory is listed in no fixed order; the set makes two listings comparable.
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

void writeLevelText(const std::string& path) {
    std::ofstream(path) << R"({"objects": [{"name": "Floor", "components": [{"type": "BoxCollider"}]}]})"
                        << "\n";
}
// A sound database of someone else's, without a preferences table.
void writeOtherAppDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE contacts(name TEXT, phone TEXT); INSERT INTO contacts VALUES('a', '1');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}
// The folder gets a subfolder, so it is not empty and a plain remove would fail on it.
void makeDirectory(const std::string& path) { fs::create_directories(fs::path(path) / "inside"); }
// The store has to recognise the pipe before opening it: an ordinary open for reading would block
// without a writer, and the test would hang.
void makePipe(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }
// A device node of our own (the null device's numbers) in the test's folder: the real /dev/null
// is never involved.
void makeDeviceNode(const std::string& path) {
    // Making a device node usually takes root rights. The skip returns from this helper and not
    // from the test, which therefore asks IsSkipped() itself.
    if (::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) GTEST_SKIP() << "cannot make a device node here";
}

class UnusableStoreFile : public PreferencesFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnusableStoreFile, IsLeftUntouchedAndTheStoreRunsInMemory) {
    GetParam().make(path);
    if (IsSkipped()) return;
    ASSERT_TRUE(fs::exists(fs::symlink_status(path)));
    const std::string before = snapshotOf(path);
    // The names are noted along with the content, so a journal or a new store left in the folder
    // also counts as a change.
    const std::set<std::string> names = namesIn(dir);

    Preferences p(&log);
    EXPECT_FALSE(StoreHost::openFile(p, path));
    EXPECT_FALSE(p.fileBacked());
    EXPECT_EQ(p.size(), 0u);
    EXPECT_EQ(p.movedAsidePath(), "");
    // Exactly one line is expected: the failed open is announced once and not repeated for each
    // fault met on the way.
    ASSERT_EQ(log.captured().size(), 1u);
    const std::string& line = log.captured()[0].text;
    EXPECT_EQ(log.captured()[0].level, LogLevel::Error);
    EXPECT_NE(line.find("\"" + path + "\""), std::string::npos) << line;
    EXPECT_NE(line.find("it was left untouched; running with an in-memory store, nothing will be saved"),
              std::string::npos)
        << line;
    p.setInt("InGameCurrency", 5);
    // In memory a flush has nothing to write and still succeeds, so game code that checks the
    // result needs no special case.
    EXPECT_TRUE(p.flush());
    EXPECT_EQ(p.getInt("InGameCurrency"), 5);
    // The store is closed before the comparison, so that anything written at the close would be
    // caught too.
    StoreHost::closeFile(p);

    EXPECT_EQ(snapshotOf(path), before) << "the file was changed";
    EXPECT_EQ(namesIn(dir), names) << "a file was moved, added or removed";
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableStoreFile,
                         ::testing::Values(BadFile{"Garbage", &writeGarbage}, BadFile{"LevelFile", &writeLevelText},
                                           BadFile{"ForeignSchema", &writeForeignDatabase},
                                           BadFile{"OtherAppDatabase", &writeOtherAppDatabase},
                                           BadFile{"Directory", &makeDirectory}, BadFile{"Pipe", &makePipe},
                                           BadFile{"DeviceNode", &makeDeviceNode}),
                         [](const auto& info) { return std::string(info.param.what); });

// A store written by an earlier run, with two values.
void writeStore(const std::string& path) {
    Preferences p;
    ASSERT_TRUE(StoreHost::openFile(p, path));
    p.setInt("InGameCurrency", 4200);
    p.setString("LastSavedKey", "Slot2");
    ASSERT_TRUE(p.flush());
}

// Running out of file descriptors is a passing fault, not a damaged store.
TEST_F(PreferencesFile, AStoreThatCannotBeOpenedForNowIsLeftUntouched) {
    writeStore(path);
    const std::string before = snapshotOf(path);
    const std::set<std::string> names = namesIn(dir);
    std::vector<int> held;
    // Copies descriptor 0 until the process has none left, so the open below fails for a reason
    // that has nothing to do with the file's content.
    for (int fd; (fd = ::dup(0)) >= 0;) held.push_back(fd);
    Preferences p(&log);
    const bool opened = StoreHost::openFile(p, path);
    // The descriptors are given back before any check, because the snapshot and the listing below
    // have to open files themselves.
    for (int fd : held) ::close(fd);
    ASSERT_FALSE(held.empty());
    EXPECT_FALSE(opened);
    EXPECT_FALSE(p.fileBacked());
    EXPECT_EQ(p.movedAsidePath(), "");
    ASSERT_EQ(log.captured().size(), 1u);
    // rfind with position 0 looks at the start alone, so this compares the beginning of the line
    // and leaves the reason in the brackets open.
    EXPECT_EQ(log.captured()[0].text.rfind("Preferences: the store file \"" + path + "\" cannot be opened (", 0), 0u)
        << log.captured()[0].text;
    EXPECT_EQ(snapshotOf(path), before);
    EXPECT_EQ(namesIn(dir), names);

    Preferences later;
    ASSERT_TRUE(StoreHost::openFile(later, path));
    EXPECT_EQ(later.getInt("InGameCurrency"), 4200) << "the saves are all there once descriptors are free";
}

// The store sits in a folder the player cannot write (as root, the check runs as "nobody" in a
// child process, since root writes anywhere).
TEST_F(PreferencesFile, AValidStoreInAReadOnlyFolderIsRead) {
    writeStore(path);
    // The file stays readable for everyone, since the child may run as another user. The folder
    // then gets read and search rights without write, so no journal can be created beside the
    // store.
    fs::permissions(path,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    const std::string before = snapshotOf(path);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: after setuid the process would no longer have the right to change
        // it. 77 is kept for "could not drop root" and lies outside the sum of the fault bits,
        // which is 15 at most.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
        Log childLog;
        Preferences p(&childLog);
        int bad = 0;
        // False stands for "not backed by the file", not for "nothing read": the values must be
        // there all the same, as the next line checks.
        if (StoreHost::openFile(p, path)) bad |= 1;
        if (p.getInt("InGameCurrency") != 4200 || p.getString("LastSavedKey") != "Slot2") bad |= 2;
        // The line is compared by its beginning and its end, which leaves the system's reason in
        // the brackets free to vary.
        const std::string head = "Preferences: the store file \"" + path + "\" cannot be written (";
        const std::string tail = "); its values were read, but nothing will be saved";
        bool said = false;
        for (const auto& l : childLog.captured())
            said |= l.level == LogLevel::Error && l.text.rfind(head, 0) == 0 && l.text.size() > tail.size() &&
                    l.text.compare(l.text.size() - tail.size(), tail.size(), tail) == 0;
        if (!said) bad |= 4;
        p.setInt("InGameCurrency", 1);  // stays in memory
        if (!p.flush()) bad |= 8;
        ::_exit(bad);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The rights come back before any assertion can return from the test, since TearDown has to
    // delete the contents of this folder.
    fs::permissions(dir, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop root here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened for writing, 2: values not read, 4: no error line, 8: flush";
    EXPECT_EQ(snapshotOf(path), before);
    EXPECT_TRUE(asideFiles().empty());
}

// Another connection to the store file in the middle of a write transaction (as a second
// process holding the store would be).
class WriteTransaction {
public:
    explicit WriteTransaction(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once and not at the first write. The table must
        // already exist, so a store has to have been opened on the path before. The row has type
        // 0, which the store later reads as an int.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO preferences VALUES('other', 0, 7)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    ~WriteTransaction() { commit(); }
    void commit() {
        // A second call does nothing, so the destructor can follow an explicit commit. The commit
        // is also what releases the lock.
        if (!db_) return;
        EXPECT_EQ(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(PreferencesFile, AFlushWaitsForAnotherWriterToFinish) {
    Preferences p(&log);
    ASSERT_TRUE(StoreHost::openFile(p, path));
    p.setInt("InGameCurrency", 1);
    WriteTransaction other(path);
    // The commit comes from another thread because flush blocks this one. The 700 ms have to stay
    // below Preferences::kLockWait, or the flush would give up first.
    std::thread finisher([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        other.commit();
    });
    const bool flushed = p.flush();
    // The thread uses `other`, so it has to end before that object is destroyed; destroying an
    // unjoined std::thread would also end the program.
    finisher.join();
    EXPECT_TRUE(flushed) << (log.captured().empty() ? "" : log.captured().back().text);
    StoreHost::closeFile(p);
    Preferences again;
    ASSERT_TRUE(StoreHost::openFile(again, path));
    EXPECT_EQ(again.getInt("InGameCurrency"), 1);
    EXPECT_EQ(again.getInt("other"), 7) << "the other writer's transaction is kept too";
}

TEST_F(PreferencesFile, AFlushBlockedForTooLongKeepsItsChangesForTheNextOne) {
    Preferences p(&log);
    ASSERT_TRUE(StoreHost::openFile(p, path));
    p.setInt("InGameCurrency", 2);
    p.setString("LastSavedKey", "Slot3");
    {
        WriteTransaction other(path);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(p.flush());
        const auto waited = std::chrono::steady_clock::now() - start;
        // The upper bound allows 1.5 s beyond the wait for a slow machine. The lower one makes
        // sure that the flush really waited and did not fail at the first refusal.
        EXPECT_GE(waited, Preferences::kLockWait) << "gave up early";
        EXPECT_LT(waited, Preferences::kLockWait + std::chrono::milliseconds(1500));
        EXPECT_TRUE(p.hasPendingChanges());
        ASSERT_FALSE(log.captured().empty());
        EXPECT_EQ(log.captured().back().text,
                  "Preferences: flush to \"" + path + "\" failed (database is locked); the changes stay pending");
    }
    // The block has ended and its transaction with it, so the same changes go through now without
    // being set again.
    EXPECT_TRUE(p.flush());
    EXPECT_FALSE(p.hasPendingChanges());
    StoreHost::closeFile(p);
    Preferences again;
    ASSERT_TRUE(StoreHost::openFile(again, path));
    EXPECT_EQ(again.getInt("InGameCurrency"), 2);
    EXPECT_EQ(again.getString("LastSavedKey"), "Slot3");
}

TEST_F(PreferencesFile, TwoBadFilesInARowKeepBothAside) {
    writeDamagedDatabase(path);
    {
        Preferences p(&log);
        ASSERT_TRUE(StoreHost::openFile(p, path));
    }
    // Files left from the fresh store must not be applied to the next damaged one. Removing a file
    // that is not there is no error.
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    // The path holds the new store from the first round, which this call fills and damages in its
    // turn. The second move may fall within the same second as the first, so a name made from the
    // time alone could collide.
    writeDamagedDatabase(path);
    Preferences p(&log);
    ASSERT_TRUE(StoreHost::openFile(p, path));
    EXPECT_EQ(asideFiles().size(), 2u) << "the second move must not overwrite the first";
}

TEST_F(PreferencesFile, AFileThatCannotBeCreatedKeepsTheStoreInMemory) {
    std::ofstream(dir / "plain-file") << "x";
    // The would-be parent folder is an ordinary file, so creating anything below it fails for
    // every user. A folder without write permission would not stop root.
    const std::string impossible = (dir / "plain-file" / "preferences.db").string();
    Preferences p(&log);
    EXPECT_FALSE(StoreHost::openFile(p, impossible));
    EXPECT_FALSE(p.fileBacked());
    EXPECT_EQ(p.movedAsidePath(), "");
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured()[0].text.rfind("Preferences: cannot create a store file at \"" + impossible + "\"", 0), 0u)
        << log.captured()[0].text;
    p.setInt("x", 1);
    EXPECT_EQ(p.getInt("x"), 1) << "the game goes on with an in-memory store";
    EXPECT_EQ(readAll(dir / "plain-file"), "x");
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    // A null value removes the variable for the lifetime of the object. The old value is kept in
    // an optional, so "was not set" and "was set to nothing" are restored differently.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the callers here pass
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PreferencesPath, FollowsTheDataDirectoryRules) {
    // Null means the variable is not set. XDG_DATA_HOME counts only as an absolute path; unset,
    // empty or relative, it gives way to .local/share under HOME. With neither variable there is
    // no path at all.
    struct Row {
        const char* xdg;
        const char* home;
        const char* expected;
    } rows[] = {
        {"/data/xdg", "/home/u", "/data/xdg/corvane/preferences.db"},
        {nullptr, "/home/u", "/home/u/.local/share/corvane/preferences.db"},
        {"", "/home/u", "/home/u/.local/share/corvane/preferences.db"},
        {"relative/dir", "/home/u", "/home/u/.local/share/corvane/preferences.db"},
        {nullptr, nullptr, ""},
    };
    for (const Row& r : rows) {
        // Both variables are put back at the end of each round, so no row sees the values of the
        // one before it.
        ScopedEnv xdg("XDG_DATA_HOME", r.xdg);
        ScopedEnv home("HOME", r.home);
        EXPECT_EQ(defaultPreferencesPath(), r.expected) << (r.xdg ? r.xdg : "(unset)");
    }
}

TEST(PreferencesService, AnEmptyPathKeepsTheStoreInMemory) {
    Log log;
    Preferences p(&log);
    p.setInt("x", 1);
    // An empty path is what defaultPreferencesPath gives when no folder is known. Opening it fails
    // with a logged message, and the store stays usable.
    EXPECT_FALSE(StoreHost::openFile(p, ""));
    EXPECT_FALSE(p.fileBacked());
    EXPECT_TRUE(
        log.contains("Preferences: no store file was given; running with an in-memory store, nothing will be saved"));
    p.setInt("y", 2);
    EXPECT_TRUE(p.flush());
    EXPECT_EQ(p.getInt("y"), 2);
}

TEST(PreferencesService, IsInstalledInMemory) {
    RuntimeSettings settings;
    settings.installServices = &installStoreServices;
    Runtime runtime(settings);
    auto* prefs = runtime.findService<Preferences>();
    ASSERT_NE(prefs, nullptr);
    // Installing the service does not open a file by itself; that takes a separate openFile call.
    // A runtime made in a test therefore leaves the player's own saves alone.
    EXPECT_FALSE(prefs->fileBacked());
    prefs->setInt("x", 1);
    EXPECT_TRUE(prefs->flush());
    EXPECT_EQ(prefs->getInt("x"), 1);
}

}  // namespace

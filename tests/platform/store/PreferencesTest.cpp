#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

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
        dir = fs::temp_directory_path() /
              ("corvane-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "preferences.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string readAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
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
    EXPECT_EQ(errors, 3) << "one line per key, however often it is misread";
    EXPECT_TRUE(log.contains("Preferences: \"CFPS_Shadows\" holds a string, not an int; the default is returned"));

    // Writing another type replaces the value and its type.
    p.setFloat("CFPS_VSync", 2.5f);
    EXPECT_EQ(p.getFloat("CFPS_VSync"), 2.5f);
    EXPECT_EQ(p.getInt("CFPS_VSync", 7), 7);
}

TEST_F(PreferencesFile, FlushedValuesComeBackOnTheNextRunExactly) {
    static const char raw[] = "quote \" backslash \\ nul \0 end \xC3\xA9";
    const std::string tricky(raw, sizeof raw - 1);
    {
        Preferences p(&log);
        ASSERT_TRUE(StoreHost::openFile(p, path));
        EXPECT_TRUE(p.fileBacked());
        p.setInt("InGameCurrency", -2147483647 - 1);
        p.setFloat("PosX_Pistol", 0.1f);
        p.setFloat("tiny", 1e-45f);
        p.setFloat("nan", std::nanf(""));
        p.setFloat("inf", -INFINITY);
        p.setString("Slot1", tricky);
        p.setString("gone", "x");
        ASSERT_TRUE(p.flush());
        p.deleteKey("gone");
        p.setInt("Pistol_1", 1);
        ASSERT_TRUE(p.flush());
    }
    Preferences p(&log);
    ASSERT_TRUE(StoreHost::openFile(p, path));
    EXPECT_EQ(p.getInt("InGameCurrency"), -2147483647 - 1);
    EXPECT_EQ(p.getFloat("PosX_Pistol"), 0.1f);
    EXPECT_EQ(p.getFloat("tiny"), 1e-45f);
    EXPECT_TRUE(std::isnan(p.getFloat("nan")));
    EXPECT_EQ(p.getFloat("inf"), -INFINITY);
    EXPECT_EQ(p.getString("Slot1"), tricky);
    EXPECT_FALSE(p.hasKey("gone"));
    EXPECT_EQ(p.getInt("Pistol_1"), 1);
    EXPECT_EQ(p.getString("InGameCurrency", "kept apart"), "kept apart") << "the type survives the file";

    p.deleteAll();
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
        Preferences p;
        if (!StoreHost::openFile(p, path)) ::_exit(2);
        for (int i = 1;; ++i) {
            p.setInt("counter", i);
            p.setString("text", "value " + std::to_string(i));
            p.setFloat("half", static_cast<float>(i) / 2.0f);
            if (!p.flush()) ::_exit(3);
            if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            p.setInt("unflushed", i);
            p.setInt("counter", -i);
        }
    }
    ::close(fds[1]);
    int acknowledged = 0;
    int got = 0;
    while (acknowledged < 40 && ::read(fds[0], &got, sizeof got) == sizeof got) acknowledged = got;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;
    ASSERT_EQ(acknowledged, 40);

    Preferences p(&log);
    ASSERT_TRUE(StoreHost::openFile(p, path));
    int counter = p.getInt("counter");
    EXPECT_GE(counter, acknowledged) << "an acknowledged flush was lost";
    EXPECT_EQ(p.getString("text"), "value " + std::to_string(counter)) << "a flush was torn";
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
        EXPECT_FALSE(other.hasKey("pending"));
        StoreHost::closeFile(other);
        StoreHost::closeFile(p);  // an orderly close flushes
    }
    Preferences p;
    ASSERT_TRUE(StoreHost::openFile(p, path));
    EXPECT_EQ(p.getInt("pending"), 2);
}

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
    bytes.replace(at, 4, "kind");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
void writeTruncatedDatabase(const std::string& path) {
    {
        Preferences p;
        ASSERT_TRUE(StoreHost::openFile(p, path));
        for (int i = 0; i < 2000; ++i) p.setString("key" + std::to_string(i), std::string(200, 'v'));
        ASSERT_TRUE(p.flush());
        StoreHost::closeFile(p);
    }
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    fs::resize_file(path, fs::file_size(path) / 2);
}
void makeDirectory(const std::string& path) { fs::create_directories(fs::path(path) / "inside"); }

class BadStoreFile : public PreferencesFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadStoreFile, IsMovedAsideWithATimestampAndTheGameStartsEmpty) {
    GetParam().make(path);
    ASSERT_TRUE(fs::exists(path));
    const bool wasDirectory = fs::is_directory(path);
    const std::string before = wasDirectory ? std::string() : readAll(path);

    RuntimeSettings settings;
    settings.installServices = &installStoreServices;
    Runtime runtime(settings);
    auto& prefs = runtime.service<Preferences>();
    EXPECT_TRUE(StoreHost::openFile(prefs, path));
    EXPECT_TRUE(prefs.fileBacked());
    EXPECT_EQ(prefs.size(), 0u);
    runtime.tick(1.0 / 60.0);

    // The old file is kept, byte for byte, under the announced name.
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].string(), prefs.movedAsidePath());
    EXPECT_NE(aside[0].filename().string().find(".corrupt-20"), std::string::npos);
    if (wasDirectory)
        EXPECT_TRUE(fs::exists(aside[0] / "inside"));
    else
        EXPECT_EQ(readAll(aside[0]), before);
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
    EXPECT_EQ(asideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, BadStoreFile,
                         ::testing::Values(BadFile{"Garbage", &writeGarbage},
                                           BadFile{"ForeignSchema", &writeForeignDatabase},
                                           BadFile{"Truncated", &writeTruncatedDatabase},
                                           BadFile{"Directory", &makeDirectory}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PreferencesFile, TwoBadFilesInARowKeepBothAside) {
    writeGarbage(path);
    {
        Preferences p(&log);
        ASSERT_TRUE(StoreHost::openFile(p, path));
    }
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    writeGarbage(path);
    Preferences p(&log);
    ASSERT_TRUE(StoreHost::openFile(p, path));
    EXPECT_EQ(asideFiles().size(), 2u) << "the second move must not overwrite the first";
}

TEST_F(PreferencesFile, AFileThatCannotBeCreatedKeepsTheStoreInMemory) {
    std::ofstream(dir / "plain-file") << "x";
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
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PreferencesPath, FollowsTheDataDirectoryRules) {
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
        ScopedEnv xdg("XDG_DATA_HOME", r.xdg);
        ScopedEnv home("HOME", r.home);
        EXPECT_EQ(defaultPreferencesPath(), r.expected) << (r.xdg ? r.xdg : "(unset)");
    }
}

TEST(PreferencesService, AnEmptyPathKeepsTheStoreInMemory) {
    Log log;
    Preferences p(&log);
    p.setInt("x", 1);
    EXPECT_FALSE(StoreHost::openFile(p, ""));
    EXPECT_FALSE(p.fileBacked());
    EXPECT_TRUE(log.contains(
        "Preferences: no store file was given; running with an in-memory store, nothing will be saved"));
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
    EXPECT_FALSE(prefs->fileBacked());
    prefs->setInt("x", 1);
    EXPECT_TRUE(prefs->flush());
    EXPECT_EQ(prefs->getInt("x"), 1);
}

}  // namespace

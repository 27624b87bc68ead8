/*
 * Runs whole levels through runLevel and checks the results: exit code, log text, summary, state
 * snapshot and saved preferences. Four small components give the levels something visible to do,
 * and the Runner fixture writes a level into a temporary folder and builds options that the tests
 * adjust. The expected times follow from 60 frames a second and physics steps of 0.02 s. Another
 * group starts the built corvane program through a shell, so that argument parsing and exit codes
 * are covered too; it is skipped when the program is absent.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GameRegistry.h"
#include "ProjectSettings.h"
#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/level/Runner.h"
#include "RunnerFolder.h"
#include "platform/Stats.h"
#include "platform/store/StoreHost.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Rolls the seeded dice every `every` seconds and logs the roll.
struct Dice : Component {
    float every = 0.5f;
    float timer = 0;
    int rolled = 0;
    void onCreate() override { runtime().service<Stats>().declare("rolls"); }
    void onFrame() override {
        timer += runtime().time().delta();
        // Thirty frame times of 1/60 s can add up to slightly less than 0.5. The small tolerance
        // keeps the roll on frame 30, where the tests look for the time 0.500, instead of letting
        // it slip to frame 31.
        if (timer + 1e-4f < every) return;
        // Subtracting the period instead of resetting to zero keeps any excess, so the rolls don't
        // drift: with 0.5 they fall at 0.5, 1.0, 1.5 and 2.0 s.
        timer -= every;
        ++rolled;
        runtime().log().info("rolled " + std::to_string(runtime().random().range(1, 7)));
        runtime().service<Stats>().add("rolls");
    }
    PLATFORM_TYPE(Dice) {
        FIELD(every);
        FIELD(timer, kRuntime);
        FIELD(rolled, kRuntime);
    }
};

// Logs the frame on which the Jump button goes down.
struct JumpLogger : Component {
    void onFrame() override {
        if (runtime().service<Input>().buttonDown("Jump"))
            runtime().log().info("Jump pressed on frame " + std::to_string(runtime().time().frameCount()));
    }
    PLATFORM_TYPE(JumpLogger) {}
};

// Counts the frames in the preferences store, as a game keeps its saves there.
struct Tally : Component {
    // Each frame overwrites the same key, so the value left at the end is the number of the last
    // frame: 15 for a run of 0.25 s.
    void onFrame() override { runtime().service<Preferences>().setInt("frames", runtime().time().frameCount()); }
    PLATFORM_TYPE(Tally) {}
};

// A designer-bound operation for a UI button to call.
struct Bell : Component {
    void Ring() { runtime().log().info("rang on frame " + std::to_string(runtime().time().frameCount())); }
    // Makes Ring reachable by name, which is how a button's onClick entry in the level text refers
    // to it.
    PLATFORM_TYPE(Bell) { OPERATION(Ring); }
};

// Several tests depend on these details: the name Table, the order of its components (BoxCollider
// at index 0, Dice at 1) and the roll period of 0.5 s. Adding an object also changes the object
// count in the summary.
constexpr const char* kLevel = R"({
  "geometry": [{"kind": "box", "name": "Floor", "center": [0, -0.5, 0], "size": [10, 1, 10]}],
  "objects": [
    {"name": "Table", "position": [1, 0.5, 2], "components": [
      {"type": "BoxCollider", "fields": {"size": [2, 1, 1]}},
      {"type": "Dice", "fields": {"every": 0.5}}]},
    {"name": "Jumper", "components": [{"type": "JumpLogger"}]}
  ]})";

class Runner : public RunnerFolder {
public:
    void SetUp() override {
        // The base class has to create the empty folder first, since write puts the level into it.
        RunnerFolder::SetUp();
        write("level.json", kLevel);
    }
    RunOptions options(double seconds = 2.0) {
        RunOptions o;
        o.level = (dir / "level.json").string();
        o.levelsDir = dir.string();  // no catalogue there
        o.seconds = seconds;
        // SQLite's in-memory database: no file is left behind, so a run can't read what an earlier
        // one saved.
        o.prefs = ":memory:";
        o.registerGame = [](Registry& r) {
            r.add<Dice>();
            r.add<JumpLogger>();
            r.add<Bell>();
            r.add<Tally>();
        };
        return o;
    }
};

TEST_F(Runner, PrintsTheLogWithSimulatedTimeAndASummary) {
    std::string out, err;
    ASSERT_EQ(run(options(2.0), out, err), 0) << err;
    EXPECT_EQ(out.find("[   0.500] rolled "), 0u) << out;
    EXPECT_NE(out.find("\n[   2.000] rolled "), std::string::npos) << out;
    EXPECT_NE(out.find("== summary ==\n"), std::string::npos);
    EXPECT_NE(out.find("\nlevel             level\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nsimulated seconds 2.000\n"), std::string::npos) << out;
    // 2.0 s at 60 frames a second make 120 frames, while fixed steps of 0.02 s make 100, so
    // physics doesn't run exactly once per frame.
    EXPECT_NE(out.find("\nframes            120\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nphysics steps     100\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nwall time         "), std::string::npos) << out;
    // The level's two objects, and the floor's stand-in under the "Level Geometry" root.
    EXPECT_NE(out.find("\nobjects           4\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nrolls             4\n"), std::string::npos) << out;
}

TEST_F(Runner, SameSeedSameOutputAndAnotherSeedDiffers) {
    RunOptions o = options(10.0);
    // The wall time differs from run to run, so the comparison of complete outputs below works
    // only with that line suppressed.
    o.quiet = true;
    o.seed = 7;
    std::string a, b, c, err;
    ASSERT_EQ(run(o, a, err), 0) << err;
    ASSERT_EQ(run(o, b, err), 0) << err;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.find("wall time"), std::string::npos);
    o.seed = 8;
    ASSERT_EQ(run(o, c, err), 0) << err;
    EXPECT_NE(a, c);  // the rolls come from the seeded generator
}

TEST_F(Runner, AnInputScriptDrivesTheRun) {
    RunOptions o = options(1.0);
    // A bare number is a time in seconds and a leading f marks a frame number: 0.5 s is frame 30,
    // and f45 is 45 / 60 = 0.750 s. The tap has to release the button before frame 45, or the
    // press would cause no new down edge to log.
    o.inputFile = write("jump.input", "0.5 tap Jump\nf45 press Jump\n");
    std::string out, err;
    ASSERT_EQ(run(o, out, err), 0) << err;
    EXPECT_NE(out.find("[   0.500] Jump pressed on frame 30\n"), std::string::npos) << out;
    EXPECT_NE(out.find("[   0.750] Jump pressed on frame 45\n"), std::string::npos) << out;
}

TEST_F(Runner, BadArgumentsAndBadDataExitWithCode2BeforeAnyFrame) {
    // Files that are not read as levels or scripts: not regular, or past the 64 MiB limit.
    fs::create_directories(dir / "scripts");
    // A plain open of a pipe for reading blocks until a writer appears. The runner has to notice
    // the file type without waiting, or this test would hang.
    ASSERT_EQ(::mkfifo((dir / "pipe.input").c_str(), 0600), 0);
    for (const char* name : {"huge.input", "huge.json"}) {
        std::ofstream(dir / name).put('#');
        // One byte over the limit: 64 * 1048576 + 1 = 67108865. The file must exist before it can
        // be resized, which is why a character is put into it first.
        fs::resize_file(dir / name, (std::uintmax_t{64} << 20) + 1);  // sparse: costs no disk
    }
    struct Case {
        const char* what;
        std::function<void(RunOptions&, Runner&)> change;
        const char* message;
    };
    // Each message is a fragment expected somewhere in the error text. Many also locate the fault,
    // by an object path such as Hall/Door or by a line, as in bad.input:2. In the dangling
    // reference, object A exists but has no child called Wheel. The bad catalogue case leaves the
    // level as a plain file path, so a faulty catalogue stops even a run that doesn't look its
    // level up by name.
    const Case cases[] = {
        {"unknown component", [](RunOptions& o, Runner& t) {
             o.level = t.write("bad.json", R"({"objects": [{"name": "Hall", "children": [{"name": "Door", "components": [{"type": "Portcullis"}]}]}]})");
         }, "bad.json: Hall/Door: Portcullis: unknown component type"},
        {"dangling reference", [](RunOptions& o, Runner& t) {
             o.level = t.write("dangling.json", R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider"}, {"type": "Dice"}]},
                 {"name": "B", "components": [{"type": "FixedJoint", "fields": {"connectedBody": "A/Wheel"}}]}]})");
         }, "dangling.json: B: FixedJoint.connectedBody: dangling reference: \"A/Wheel\" names no object"},
        {"unknown level", [](RunOptions& o, Runner&) { o.level = "atlantis"; }, "unknown level \"atlantis\""},
        {"zero fps", [](RunOptions& o, Runner&) { o.fps = 0; }, "--fps must be between"},
        {"negative seconds", [](RunOptions& o, Runner&) { o.seconds = -1; }, "--seconds must be between"},
        {"bad input script", [](RunOptions& o, Runner& t) { o.inputFile = t.write("bad.input", "1 tap Jump\n2 hop\n"); },
         "bad.input:2: unknown command \"hop\""},
        {"missing input script", [](RunOptions& o, Runner& t) { o.inputFile = (t.dir / "none.input").string(); },
         "cannot read the input script"},
        {"bad catalogue", [](RunOptions& o, Runner& t) { t.write("catalogue.json", R"({"scenes": [{"name": "x", "file": "../x.json"}]})"); (void)o; },
         "must be inside the catalogue's folder"},
        {"script is a directory", [](RunOptions& o, Runner& t) { o.inputFile = (t.dir / "scripts").string(); },
         "scripts: cannot read the input script: is a directory"},
        {"script is a device", [](RunOptions& o, Runner&) { o.inputFile = "/dev/zero"; },
         "/dev/zero: cannot read the input script: is not a regular file"},
        {"script is a pipe", [](RunOptions& o, Runner& t) { o.inputFile = (t.dir / "pipe.input").string(); },
         "pipe.input: cannot read the input script: is not a regular file"},
        {"script too large", [](RunOptions& o, Runner& t) { o.inputFile = (t.dir / "huge.input").string(); },
         "huge.input: cannot read the input script: is larger than the 64 MiB limit"},
        {"level too large", [](RunOptions& o, Runner& t) { o.level = (t.dir / "huge.json").string(); },
         "huge.json: cannot read the level file: is larger than the 64 MiB limit"},
        {"include is a directory", [](RunOptions& o, Runner& t) { o.level = t.write("inc.json", R"({"include": ["scripts"]})"); },
         "inc.json: include \"scripts\": cannot be read: is a directory"},
        {"include too large", [](RunOptions& o, Runner& t) { o.level = t.write("inc.json", R"({"include": ["huge.json"]})"); },
         "inc.json: include \"huge.json\": cannot be read: is larger than the 64 MiB limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunOptions o = options(1.0);
        c.change(o, *this);
        std::string out, err;
        EXPECT_EQ(run(o, out, err), 2);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(out.find("== summary =="), std::string::npos) << out;
        // Just one case writes a catalogue, but left in the folder it would be there for the later
        // cases too and could hide the faults they are about. Removing a file that isn't there is
        // no error.
        fs::remove(dir / "catalogue.json");
    }
}

TEST_F(Runner, FaultOutputIsEscapedAndStopsAfterAHundredLines) {
    // 150 unknown members, the first of them named with a terminal control sequence.
    std::string objects;
    for (int i = 0; i < 150; ++i)
        objects += std::string(i ? ", " : "") + R"({"name": "O)" + std::to_string(i) + R"(", "\u001b[2J)" + std::to_string(i) + R"(": 1})";
    RunOptions o = options(1.0);
    o.level = write("noisy.json", "{\"objects\": [" + objects + "]}");
    std::string out, err;
    ASSERT_EQ(run(o, out, err), 2);
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << "no raw control byte reaches the terminal";
    EXPECT_NE(err.find("noisy.json: O0: unknown member \"\\x1b[2J0\"\n"), std::string::npos) << err;
    EXPECT_NE(err.find("O99: unknown member"), std::string::npos) << err;
    // Objects count from 0, so the hundred printed faults are O0 to O99, and O100 is the first one
    // held back.
    EXPECT_EQ(err.find("O100: unknown member"), std::string::npos) << err;
    EXPECT_NE(err.find("\n... and 50 more\ncorvane: level \"noisy\" has faults (150); not started\n"), std::string::npos) << err;
    // 100 fault lines, the line with the number left out and the closing corvane line: 102 line
    // ends.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 102);

    // The same for an input script's faults.
    o = options(1.0);
    std::string script;
    for (int i = 0; i < 120; ++i) script += "1 hop\x07" + std::to_string(i) + "\n";
    o.inputFile = write("noisy.input", script);
    ASSERT_EQ(run(o, out, err), 2);
    EXPECT_EQ(err.find('\x07'), std::string::npos) << err;
    // Reads as hop, the escaped byte \x07 and then the index 0 of the first script line.
    EXPECT_NE(err.find("noisy.input:1: unknown command \"hop\\x070\""), std::string::npos) << err;
    EXPECT_NE(err.find("\n... and 20 more\n"), std::string::npos) << err;
}

TEST_F(Runner, StateOutIsJsonWithEveryDeclaredField) {
    RunOptions o = options(1.0);
    o.stateOut = (dir / "state.json").string();
    std::string out, err;
    ASSERT_EQ(run(o, out, err), 0) << err;
    std::ifstream in(o.stateOut);
    // With exceptions turned off, a bad file gives a discarded value, which the next line can
    // report as a failed check.
    nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << "not valid JSON";
    EXPECT_EQ(state["frame"], 60);
    const nlohmann::json* table = nullptr;
    // Looking the object up by its path avoids relying on the order of objects in the snapshot.
    // The pointer refers into state, which has to stay alive and unchanged while table is used.
    for (auto& obj : state["objects"])
        if (obj["path"] == "Table") table = &obj;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ((*table)["position"], nlohmann::json::parse("[1, 0.5, 2]"));
    EXPECT_EQ((*table)["active"], true);
    ASSERT_EQ((*table)["components"].size(), 2u);
    const auto& box = (*table)["components"][0];
    EXPECT_EQ(box["type"], "BoxCollider");
    EXPECT_EQ(box["fields"]["size"], nlohmann::json::parse("[2, 1, 1]"));
    // The level text doesn't set isTrigger, so this shows that fields left at their default are
    // written as well.
    EXPECT_EQ(box["fields"]["isTrigger"], false);
    const auto& dice = (*table)["components"][1];
    EXPECT_EQ(dice["type"], "Dice");
    EXPECT_EQ(dice["fields"]["every"], 0.5);
    EXPECT_EQ(dice["fields"]["rolled"], 2);  // run-time fields are in the snapshot too
}

TEST_F(Runner, AStateSnapshotThatIsNotWrittenInFullExitsWith2) {
    // On Linux /dev/full opens normally and fails only when data is written out, so the runner
    // must check the stream after writing. The second path fails already on opening, because its
    // folder doesn't exist.
    for (const std::string& target : {std::string("/dev/full"), (dir / "no such folder" / "state.json").string()}) {
        SCOPED_TRACE(target);
        RunOptions o = options(0.5);
        o.stateOut = target;
        std::string out, err;
        EXPECT_EQ(run(o, out, err), 2);
        EXPECT_EQ(err, "corvane: cannot write the state snapshot to " + target + "\n");
    }
}

// Another process holds a write transaction on the store for the whole run: the run's last
// flush fails, and the run says so instead of ending as if its saves were kept.
TEST_F(Runner, AStoreThatCannotBeSavedAtTheEndFailsTheRun) {
    write("level.json", R"({"objects": [{"name": "Counter", "components": [{"type": "Tally"}]}]})");
    const std::string store = (dir / "preferences.db").string();
    {
        // Opening the store once creates the file with its preferences table, which the DELETE
        // below needs. The block ends this object before the second connection starts.
        Preferences created;
        ASSERT_TRUE(StoreHost::openFile(created, store));
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write, and SQLite
    // allows one writer at a time, so the run can't write until the COMMIT further down.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM preferences", nullptr, nullptr, nullptr), SQLITE_OK);
    RunOptions o = options(0.25);
    o.prefs = store;
    std::string out, err;
    // The result is stored and the lock released before anything is checked, so a failing check
    // can't leave the transaction open.
    const int code = run(o, out, err);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err, "corvane: the preferences store " + store + " could not be saved; this run's changes are lost\n");
    EXPECT_NE(out.find("] error: Preferences: flush to \"" + store + "\" failed (database is locked)"), std::string::npos)
        << out;

    // Without the other writer the same run saves its count.
    ASSERT_EQ(run(o, out, err), 0) << err;
    Preferences saved;
    ASSERT_TRUE(StoreHost::openFile(saved, store));
    EXPECT_EQ(saved.getInt("frames"), 15);
}

TEST(SampleLevel, RunsFromTheCatalogueAndRepeatsExactly) {
    RunOptions o;
    o.level = "sample";
    o.levelsDir = std::string(CORVANE_SOURCE_DIR) + "/levels";
    o.inputFile = o.levelsDir + "/sample.input";
    o.seconds = 12;
    // With an in-memory store the second run starts from the same empty state as the first; saves
    // kept between them could change the output.
    o.prefs = ":memory:";
    o.quiet = true;
    o.registerGame = &Corvane::registerGameComponents;
    o.project = Corvane::projectSettings();
    std::ostringstream a, b, errA, errB;
    ASSERT_EQ(runLevel(o, a, errA), 0) << errA.str();
    ASSERT_EQ(runLevel(o, b, errB), 0) << errB.str();
    EXPECT_NE(a.str().find("\nlevel             sample\n"), std::string::npos) << a.str();
    EXPECT_EQ(a.str(), b.str());
}

// The program itself: CLI parsing, help and exit codes.
int shell(const std::string& command, std::string& output) {
    output.clear();
    // The program's error output is merged into the same pipe, since callers search one string for
    // normal text and error messages alike. In a command such as cd folder && program the
    // redirection applies to the last part only.
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    // pclose returns a wait status, not the exit code. A program killed by a signal gives -1 here,
    // a value that no caller expects, so a crash fails the check.
    int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CorvaneProgram, HelpExplainsEveryOptionAndBadArgumentsExitWith2) {
    const std::string exe = std::string(CORVANE_BINARY_DIR) + "/apps/corvane/corvane";
    if (!fs::exists(exe)) GTEST_SKIP() << "the corvane program is not built in " << exe;
    std::string out;
    EXPECT_EQ(shell(exe + " --help", out), 0);
    EXPECT_NE(out.find("play"), std::string::npos) << out;
    EXPECT_NE(out.find("levels"), std::string::npos) << out;
    EXPECT_EQ(shell(exe + " play --help", out), 0);
    for (const char* option : {"--input", "--seconds", "--fps", "--seed", "--prefs", "--state-out", "--quiet", "--verbose"})
        EXPECT_NE(out.find(option), std::string::npos) << option << " missing from:\n" << out;
    EXPECT_EQ(shell(exe + " play", out), 2) << out;
    EXPECT_EQ(shell(exe + " play sample --fps abc", out), 2) << out;
    EXPECT_EQ(shell(exe + " play no-such-level --prefs :memory:", out), 2) << out;
    // The option stands before the command here and after it in the folder test below, so both
    // positions have to work.
    EXPECT_EQ(shell(exe + " --levels " + CORVANE_SOURCE_DIR + "/levels levels", out), 0) << out;
    EXPECT_NE(out.find("sample"), std::string::npos) << out;
}

TEST(CorvaneProgram, SeedsOutsideSixtyFourBitsAreRefused) {
    const std::string exe = std::string(CORVANE_BINARY_DIR) + "/apps/corvane/corvane";
    if (!fs::exists(exe)) GTEST_SKIP() << "the corvane program is not built in " << exe;
    // 18446744073709551615 is 2^64 - 1, the largest accepted seed, and the next number up must be
    // refused instead of wrapping to 0. The two single quotes are shell syntax for an empty
    // argument.
    struct Case {
        const char* seed;
        int code;
    } cases[] = {
        {"0", 0}, {"18446744073709551615", 0}, {"-1", 2}, {"18446744073709551616", 2}, {"1e23", 2},
        {"0x10", 2}, {"+5", 2}, {"''", 2}, {"3.0", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        std::string out;
        EXPECT_EQ(shell(exe + " play sample --prefs :memory: --seconds 0 --quiet --seed " + c.seed, out), c.code) << out;
        // The message must open the output, and the check below ties it to exit code 2 in both
        // directions, so a 2 for some other reason fails the test.
        const bool refused = out.find("corvane: --seed must be a whole number from 0 to 18446744073709551615") == 0;
        EXPECT_EQ(refused, c.code == 2) << out;
    }
}

// Which levels folder the program lists without --levels: ./levels when it has a catalogue, else
// the one beside the program (the project's levels in the build tree, share/corvane/levels when
// installed); --levels wins over both.
TEST(CorvaneProgram, DefaultLevelsFolderIsTheCurrentOneElseTheOneBesideTheProgram) {
    const std::string exe = std::string(CORVANE_BINARY_DIR) + "/apps/corvane/corvane";
    if (!fs::exists(exe)) GTEST_SKIP() << "the corvane program is not built in " << exe;
    const fs::path root = fs::path(::testing::TempDir()) / ("levels_lookup_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "with/levels");
    fs::create_directories(root / "without/levels");  // a levels folder, but no catalogue in it
    std::ofstream(root / "with/levels/catalogue.json")
        << R"({"scenes": [{"name": "local", "buildIndex": 0, "file": "local.json"}]})";
    struct Case {
        const char* folder;
        std::string options;
        const char* listed;
        const char* absent;
    };
    const std::string project = std::string(" --levels ") + CORVANE_SOURCE_DIR + "/levels";
    for (const Case& c : {Case{"with", "", "local", "sample"}, Case{"without", "", "sample", "local"},
                          Case{"with", project, "sample", "local"}}) {
        std::string out;
        // The folder changes before the program starts, so its own path and the --levels path must
        // be absolute.
        const std::string cmd = "cd " + (root / c.folder).string() + " && " + exe + " levels" + c.options;
        EXPECT_EQ(shell(cmd, out), 0) << cmd << "\n" << out;
        EXPECT_NE(out.find(c.listed), std::string::npos) << cmd << "\n" << out;
        EXPECT_EQ(out.find(c.absent), std::string::npos) << cmd << "\n" << out;
    }
    fs::remove_all(root);
}

}  // namespace

TEST_F(Runner, AClickInTheScriptPressesTheNamedButtonOnItsFrame) {
    // Replaces the level from SetUp. The button's binding names object, component and operation,
    // so the click reaches Bell::Ring without any code joining the two.
    write("level.json", R"({"objects": [
      {"name": "Bell", "components": [{"type": "Bell"}]},
      {"name": "RingButton", "components": [
        {"type": "UiRect", "fields": {"size": [100, 50]}},
        {"type": "Button", "fields": {"onClick": [{"target": {"object": "Bell", "component": "Bell"},
                                                    "operation": "Ring"}]}}]}]})");
    RunOptions o = options(1.0);
    o.inputFile = write("click.input", "0.5 click RingButton\n");
    std::string out, err;
    ASSERT_EQ(run(o, out, err), 0) << err;
    EXPECT_NE(out.find("[   0.500] rang on frame 30\n"), std::string::npos) << out;
    // The second search starts one character after the first hit. It relies on the check above
    // having found one: without a hit, npos + 1 would wrap to 0 and this check would pass on its
    // own.
    EXPECT_EQ(out.find("rang on frame", out.find("rang on frame") + 1), std::string::npos) << "one click, one ring";
}

// The runner as a designer's and tester's tool: `check`, `schema`, exact frame counts, snapshots
// during the run, the screen size and console lines in input scripts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GameRegistry.h"
#include "ProjectSettings.h"
#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/level/Runner.h"
#include "RunnerFolder.h"
#include "platform/ui/Ui.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A counter a tester drives from the console, and a logger of what the UI thinks the screen is.
struct Counter : Component {
    int count = 0;
    float step = 1;
    // Add reads neither step nor limits; they serve the console's set lines, with limits showing
    // that a dotted path reaches a nested field.
    struct Limits {
        int most = 100;
        PLATFORM_TYPE(Limits) { FIELD(most); }
    } limits;
    void Add(int n) {
        count += n;
        runtime().log().info("count " + std::to_string(count));
    }
    void onStart() override {
        const Ui& ui = runtime().service<Ui>();
        runtime().log().info("screen " + std::to_string(ui.screenWidth()) + "x" + std::to_string(ui.screenHeight()));
    }
    PLATFORM_TYPE(Counter) {
        FIELD(count);
        FIELD(step);
        FIELD(limits);
        // Declaring Add here lets a console call find it by name; an undeclared name such as
        // Subtract is reported as a fault.
        OPERATION(Add);
    }
};

nlohmann::json readJson(const fs::path& p) {
    std::ifstream in(p);
    // With exceptions turned off, a missing or malformed file gives a discarded value instead of a
    // throw, so a test can name the file in its failure.
    return nlohmann::json::parse(in, nullptr, false);
}

class Tools : public RunnerFolder {
public:
    void SetUp() override {
        RunnerFolder::SetUp();
        // Lid sits 1 above Box and has its own scale, so its local and world transforms differ:
        // (1, 2, 3) + (0, 1, 0) gives the world position (1, 3, 3).
        write("level.json", R"({"objects": [{"name": "Box", "position": [1, 2, 3], "children": [
            {"name": "Lid", "position": [0, 1, 0], "scale": [2, 2, 2], "components": [{"type": "Counter"}]}]}]})");
    }
    RunOptions options() {
        RunOptions o;
        o.level = (dir / "level.json").string();
        o.levelsDir = dir.string();
        o.seconds = 1;
        o.prefs = ":memory:";
        o.quiet = true;
        // Counter is the one type this fixture adds, which is why the bad-line test can use Door
        // as an unknown component.
        o.registerGame = [](Registry& r) { r.add<Counter>(); };
        return o;
    }
};

TEST_F(Tools, FramesRunsAnExactCountAndSnapshotsAreWrittenAtTimesAndEveryNFrames) {
    RunOptions o = options();
    // The frame count wins over the one second set in options(), which would be 60 frames at 60
    // fps.
    o.frames = 7;
    o.stateOut = (dir / "state.json").string();
    o.stateAt = {0, 0.05};  // before the first frame, and after frame 3 at 60 fps
    // Every third frame means 3 and 6 here; 9 lies past the last frame, 7, so its file must not
    // exist.
    o.stateEvery = 3;
    std::string out, err;
    ASSERT_EQ(run(o, out, err), 0) << err;
    EXPECT_NE(out.find("\nframes            7\n"), std::string::npos) << out;
    // Names come from stateOut: a time with three decimals after -t, or a frame number after -f.
    // Frame 3 is reached by both schedules and gives a file for each; the plain name holds the end
    // state.
    const std::pair<const char*, int> files[] = {{"state-t0.000.json", 0}, {"state-t0.050.json", 3},
                                                 {"state-f3.json", 3},     {"state-f6.json", 6},
                                                 {"state.json", 7}};
    for (auto& [name, frame] : files) {
        nlohmann::json s = readJson(dir / name);
        ASSERT_FALSE(s.is_discarded()) << name;
        EXPECT_EQ(s["frame"], frame) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "state-f9.json"));
    // The dump carries each object's local transform beside the world one.
    nlohmann::json s = readJson(dir / "state.json");
    // The parent is listed before its child, so Lid has index 1; the path is asserted first
    // because the checks after it depend on that.
    const auto& lid = s["objects"][1];
    ASSERT_EQ(lid["path"], "Box/Lid");
    EXPECT_EQ(lid["position"], nlohmann::json::parse("[1, 3, 3]"));
    EXPECT_EQ(lid["localPosition"], nlohmann::json::parse("[0, 1, 0]"));
    EXPECT_EQ(lid["localRotation"], nlohmann::json::parse("[0, 0, 0]"));
    EXPECT_EQ(lid["localScale"], nlohmann::json::parse("[2, 2, 2]"));
}

TEST_F(Tools, TheScreenSizeReachesTheUi) {
    RunOptions o = options();
    o.frames = 1;
    std::string out, err;
    ASSERT_EQ(run(o, out, err), 0) << err;
    EXPECT_NE(out.find("] screen 1920x1080\n"), std::string::npos) << out;
    o.screenWidth = 1280;
    o.screenHeight = 720;
    ASSERT_EQ(run(o, out, err), 0) << err;
    EXPECT_NE(out.find("] screen 1280x720\n"), std::string::npos) << out;
}

TEST_F(Tools, ConsoleLinesCallSetAndScaleTimeAndLogWhatTheyDid) {
    RunOptions o = options();
    o.stateOut = (dir / "state.json").string();
    // The script also covers a trailing comment, a quoted path, two lines at the same time, a
    // dotted field, an explicit component index and a negative argument.
    o.inputFile = write("console.input",
                        "0.1 call Box/Lid Counter Add 5\n"
                        "0.2 set Box/Lid Counter step 2.5   # a comment\n"
                        "0.2 set \"Box/Lid\" Counter limits.most 7\n"
                        "0.3 call Box/Lid Counter[0] Add -2\n"
                        "0.5 timescale 0.5\n");
    std::string out, err;
    ASSERT_EQ(run(o, out, err), 0) << err;
    // Add's own line comes before the console's: the console logs a call after carrying it out.
    EXPECT_NE(out.find("[   0.100] count 5\n[   0.100] Console: call Box/Lid Counter Add 5\n"), std::string::npos) << out;
    // The echoed line ends at the value, so the trailing comment must have been dropped.
    EXPECT_NE(out.find("[   0.200] Console: set Box/Lid Counter step 2.5\n"), std::string::npos) << out;
    EXPECT_NE(out.find("[   0.300] count 3\n"), std::string::npos) << out;
    EXPECT_NE(out.find("[   0.500] Console: timescale 0.5\n"), std::string::npos) << out;
    nlohmann::json s = readJson(dir / "state.json");
    const auto& fields = s["objects"][1]["components"][0]["fields"];
    EXPECT_EQ(fields["count"], 3);
    EXPECT_EQ(fields["step"], 2.5);
    EXPECT_EQ(fields["limits"]["most"], 7);
    // Half a second at full speed and half at half speed.
    EXPECT_NEAR(s["time"].get<double>(), 0.75, 0.02);
}

TEST_F(Tools, ABadConsoleLineIsAScriptFaultWithFileAndLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each line has one fault, paired with a fragment of the expected message: missing arguments
    // and unreadable values first, then names, indexes and types that do not fit the level or the
    // component.
    const Case cases[] = {
        {"0.1 call Box/Lid Counter", "usage: <time> call OBJECT COMPONENT OPERATION [ARG]"},
        {"0.1 set Box/Lid Counter step", "usage: <time> set OBJECT COMPONENT FIELD VALUE"},
        {"0.1 set Box/Lid Counter step {oops", "is not a value in the level format"},
        {"0.1 timescale -1", "is not a time scale"},
        {"0.1 call Box/Nothing Counter Add 1", "\"Box/Nothing\" names no object"},
        {"0.1 call Box/Lid Door Add 1", "unknown component type \"Door\""},
        {"0.1 call Box/Lid Counter[1] Add 1", "has 1 of that Counter component, no index 1"},
        {"0.1 call Box/Lid Counter Subtract 1", "Counter has no operation \"Subtract\""},
        {"0.1 call Box/Lid Counter Add \"five\"", "takes an integer argument, got a string"},
        {"0.1 call Box/Lid Counter[x] Add 1", "write Type[N] for the N-th"},
        {"0.1 set Box/Lid Counter steps 1", "Counter has no field \"steps\""},
        {"0.1 set Box/Lid Counter step \"far\"", "step: wrong type: expected a number, got a string"},
    };
    for (const Case& c : cases) {
        RunOptions o = options();
        // The comment line in front puts the bad line second, so the expected :2: also shows that
        // comment lines are counted.
        o.inputFile = write("bad.input", std::string("# first line\n") + c.line + "\n");
        std::string out, err;
        EXPECT_EQ(run(o, out, err), 2) << c.line;
        // rfind from position 0 can match at the very start or not at all, so this asks that the
        // error begins with the file and line.
        EXPECT_EQ(err.rfind(o.inputFile + ":2: ", 0), 0u) << c.line << "\n" << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.line << "\n" << err;
        EXPECT_EQ(out.find("== summary =="), std::string::npos) << c.line;
    }
}

// The shipped catalogue and the designer's broken-level table, through `check`.
RunOptions gameOptions() {
    // Unlike the Counter runs, these use the game's own components and project settings, with the
    // levels of the source tree.
    RunOptions o;
    o.levelsDir = std::string(CORVANE_SOURCE_DIR) + "/levels";
    o.registerGame = &Corvane::registerGameComponents;
    o.project = Corvane::projectSettings();
    return o;
}

std::string data(const std::string& name) { return std::string(CORVANE_SOURCE_DIR) + "/tests/data/levels/" + name; }

TEST(CheckCommand, TheShippedCatalogueLoadsWithNothingButWarnings) {
    std::ostringstream out, err;
    EXPECT_EQ(checkLevels(gameOptions(), {}, true, out, err), 0) << out.str() << err.str();
    std::istringstream lines(out.str());
    // Each printed line must be a warning; printing nothing passes too.
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("warning: ", 0), 0u) << line;
}

TEST(CheckCommand, ALevelWithThreeFaultsPrintsThreeLinesAndExits2) {
    std::ostringstream out, err;
    EXPECT_EQ(checkLevels(gameOptions(), {data("three_faults.json")}, false, out, err), 2);
    const std::string file = data("three_faults.json");
    // Comparing the whole output fixes the number and order of the lines, and shows that checking
    // goes on after the first fault. The misspelt KnobRestrictoin is one of the faults under test
    // and must stay as it is.
    EXPECT_EQ(out.str(), file + ": Joystick: JoystickInput.KnobRestriction: must be positive, got 0\n" +
                             file + ": Camera: CameraController.weaponCamera: required reference is not set (a Ref<Camera>)\n" +
                             file + ": Spare Joystick: JoystickInput.KnobRestrictoin: unknown field (JoystickInput has no field \"KnobRestrictoin\")\n");
}

TEST(CheckCommand, EveryBrokenLevelIsRejectedAndNamesItsFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"broken_misspelt_field.json", "Joystick: JoystickInput.KnobRestrictoin: unknown field"},
        {"broken_enum_name.json", "Run Button: ButtonInput._ButtonType: unknown value \"Sprint\""},
        {"broken_string_for_number.json", "Joystick: JoystickInput.KnobRestriction: wrong type: expected a number, got a string"},
        {"broken_missing_reference.json", "Camera: CameraController.weaponCamera: required reference is not set"},
    };
    for (auto& [file, message] : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(checkLevels(gameOptions(), {data(file)}, false, out, err), 2) << file;
        EXPECT_NE(out.str().find(data(file) + ": " + message), std::string::npos) << out.str();
    }
    // A catalogue name and a file together; an unknown name is a fault of its own.
    std::ostringstream out, err;
    EXPECT_EQ(checkLevels(gameOptions(), {"sample", data("good_references.json")}, false, out, err), 0) << out.str();
    // This call appends to the text of the one before, so the message below is searched for rather
    // than compared whole.
    EXPECT_EQ(checkLevels(gameOptions(), {"sample", "no-such-level"}, false, out, err), 2);
    EXPECT_NE(out.str().find("unknown level \"no-such-level\""), std::string::npos) << out.str();
}

TEST(Schema, TheShippedSchemaIsTheOneTheRegisteredComponentsGive) {
    std::ostringstream out;
    ASSERT_EQ(printLevelSchema(gameOptions(), out), 0);
    // Binary mode keeps the line endings as stored, since the comparison is byte for byte.
    std::ifstream in(std::string(CORVANE_SOURCE_DIR) + "/levels/level.schema.json", std::ios::binary);
    std::stringstream shipped;
    shipped << in.rdbuf();
    // Testing the comparison with EXPECT_TRUE keeps a failure to the short message below instead
    // of printing both schemas.
    EXPECT_TRUE(shipped.str() == out.str())
        << "levels/level.schema.json is stale: regenerate it with `corvane schema > levels/level.schema.json`";
}

TEST(Schema, RequiredFieldsEnumsAndDefaultsComeFromTheDeclarations) {
    std::ostringstream out;
    ASSERT_EQ(printLevelSchema(gameOptions(), out), 0);
    nlohmann::json s = nlohmann::json::parse(out.str());
    EXPECT_EQ(s["$schema"], "https://json-schema.org/draft/2020-12/schema");
    const auto& defs = s["$defs"];
    // A required reference with no default must be given; an optional one may be null.
    EXPECT_EQ(defs["CameraController"]["required"], nlohmann::json::parse(R"(["weaponCamera"])"));
    EXPECT_EQ(defs["CameraController"]["properties"]["weaponCamera"], nlohmann::json::parse(R"({"$ref": "#/$defs/reference", "description": "Ref<Camera>"})"));
    // A list that must not be empty shows up as minItems 1.
    EXPECT_EQ(defs["Locomotion"]["properties"]["JumpSound"]["minItems"], 1);
    EXPECT_EQ(defs["Locomotion"]["properties"]["walkSpeed"]["type"], "number");
    // Just the presence of a default is checked, so tuning the speed does not break the test.
    EXPECT_TRUE(defs["Locomotion"]["properties"]["walkSpeed"].contains("default"));
    EXPECT_EQ(defs["JoystickInput"]["properties"]["KnobRestriction"]["default"], 2);
    // An enum field accepts a name or an integer: the first alternative lists the names, the
    // second is the number form, and the default is given by name.
    const auto& button = defs["ButtonInput"]["properties"]["_ButtonType"];
    EXPECT_EQ(button["anyOf"][0]["enum"][0], "Run");
    EXPECT_EQ(button["anyOf"][1]["type"], "integer");
    EXPECT_EQ(button["default"], "Run");
    // Run-time state is not level data.
    EXPECT_FALSE(defs["JoystickInput"]["properties"].contains("InputVector"));
}

}  // namespace

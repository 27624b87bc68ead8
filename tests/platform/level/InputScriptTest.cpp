/*
 * Follows an input script along its whole way: parseInputScript() turns text into events,
 * checkInputScript() finds touches out of order, formatInputScript() writes events back as text,
 * and InputScriptPlayer feeds them to the input service or its source. The calls share a list of
 * error strings, which joined() turns into a failure message. When a script is played, apply() for
 * a frame comes before the tick that runs it, so components see the event in that same frame.
 */
#include <gtest/gtest.h>

#include "LevelTestKit.h"
#include "platform/input/Input.h"
#include "platform/input/InputHost.h"
#include "platform/level/InputScript.h"

using namespace leveltest;

namespace {

// An empty list gives an empty string, so this can be added to a check that passes.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

// Every member of every event, so a script written back by formatInputScript() reads the same.
void expectSameEvents(const InputScript& again, const InputScript& s) {
    // Has to stop the helper on a mismatch, as the loop indexes both lists by the size of one.
    ASSERT_EQ(again.events.size(), s.events.size());
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        SCOPED_TRACE(i);
        const InputEvent& a = again.events[i];
        const InputEvent& e = s.events[i];
        EXPECT_EQ(a.kind, e.kind);
        EXPECT_EQ(a.name, e.name);
        EXPECT_EQ(a.frame, e.frame);
        EXPECT_DOUBLE_EQ(a.seconds, e.seconds);
        EXPECT_EQ(a.key, e.key);
        EXPECT_FLOAT_EQ(a.value, e.value);
        EXPECT_EQ(a.position, e.position);
        EXPECT_EQ(a.component, e.component);
        EXPECT_EQ(a.member, e.member);
        EXPECT_EQ(a.valueText, e.valueText);
    }
}

// Every line but the comment yields one event. A time is in seconds with or without the "s", and
// with an "f" in front it is a frame number, so f90 sets the frame instead of the seconds.
TEST(InputScript, ParsesEveryCommand) {
    InputScript s;
    std::vector<std::string> errors;
    ASSERT_TRUE(parseInputScript(R"(# a comment line
0.5   axis Vertical 1      # trailing comment
1.5s  axis "Mouse X" -0.25
f90   press Jump
2     release Jump
2.5   tap Reload
3     key LeftShift down
3.5   key LeftShift up
4     touch 1 began 100 200.5
4.1   touch 1 moved 120 200
4.2   touch 1 ended
4.3   touch 2 began 5 5
4.4   touch 2 canceled
5     mouse 960 540
6     click "Pause Button"
)",
                                 "walk.input", s, errors))
        << joined(errors);
    using K = InputEvent::Kind;
    ASSERT_EQ(s.events.size(), 14u);
    EXPECT_EQ(s.events[0].kind, K::Axis);
    EXPECT_EQ(s.events[0].name, "Vertical");
    EXPECT_FLOAT_EQ(s.events[0].value, 1.0f);
    // The quotes only hold the name together and are not part of it.
    EXPECT_EQ(s.events[1].name, "Mouse X");
    EXPECT_DOUBLE_EQ(s.events[1].seconds, 1.5);
    EXPECT_EQ(s.events[2].frame, 90);
    EXPECT_EQ(s.events[2].kind, K::Press);
    EXPECT_EQ(s.events[4].kind, K::Tap);
    EXPECT_EQ(s.events[5].key, KeyCode::LeftShift);
    EXPECT_EQ(s.events[6].kind, K::KeyUp);
    EXPECT_EQ(s.events[7].touchId, 1);
    EXPECT_EQ(s.events[7].position, Vec2(100, 200.5f));
    EXPECT_EQ(s.events[9].kind, K::TouchEnded);
    EXPECT_EQ(s.events[11].kind, K::TouchCanceled);
    EXPECT_EQ(s.events[12].kind, K::Mouse);
    EXPECT_EQ(s.events[13].kind, K::Click);
    EXPECT_EQ(s.events[13].name, "Pause Button");
    // Lines count from 1 and include comments: one comment and thirteen events come before the
    // click.
    EXPECT_EQ(s.events[13].line, 15);
    // The order of touches is fine here, as each one begins before it moves, ends or is canceled.
    EXPECT_TRUE(checkInputScript(s, 60, errors)) << joined(errors);

    // What a recording writes reads back to the same events.
    InputScript again;
    // Reading the written text back tests the formatter without fixing its exact layout.
    ASSERT_TRUE(parseInputScript(formatInputScript(s), "again.input", again, errors)) << joined(errors);
    expectSameEvents(again, s);
}

TEST(InputScript, FaultsNameTheFileAndLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each line has one fault, listed by the part of the message that names it. Frame 0 is refused
    // because frames count from 1, and 1e99 is written as a number but is still no usable mouse
    // position.
    const Case cases[] = {
        {"soon press Jump", "\"soon\" is not a time"},
        {"-1 press Jump", "\"-1\" is not a time"},
        {"f0 press Jump", "\"f0\" is not a time"},
        {"1", "a time needs a command after it"},
        {"1 jump", "unknown command \"jump\""},
        {"1 axis Vertical", "usage: <time> axis NAME VALUE"},
        {"1 axis Vertical fast", "\"fast\" is not a number"},
        {"1 key Hyper down", "unknown key \"Hyper\""},
        {"1 key W sideways", "a key goes \"down\" or \"up\""},
        {"1 touch x began 1 2", "\"x\" is not a touch id"},
        {"1 touch 0 hover 1 2", "unknown touch phase \"hover\""},
        {"1 touch 0 began 1", "usage: <time> touch ID began X Y"},
        {"1 press \"Jump", "unterminated quoted name"},
        {"1 press Ju\"mp", "a double quote inside a name"},
        {"1 axis \"Mouse X\"0.5", "a quoted name must be followed by a space"},
        {"1 mouse 1e99 0", "mouse position must be two numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        InputScript s;
        std::vector<std::string> errors;
        // The comment in front puts the bad line second, so the 2 in the message shows that
        // comment lines are counted.
        EXPECT_FALSE(parseInputScript(std::string("# header\n") + c.line + "\n", "bad.input", s, errors));
        ASSERT_EQ(errors.size(), 1u) << joined(errors);
        // rfind() from position 0 can match only at the start, so this checks the prefix.
        EXPECT_EQ(errors[0].rfind("bad.input:2: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

TEST(InputScript, TouchesMustBeginBeforeTheyMoveOrEnd) {
    InputScript s;
    std::vector<std::string> errors;
    // Parsing accepts these lines because each is correct by itself; only the check that follows
    // looks at how they relate.
    ASSERT_TRUE(
        parseInputScript("1 touch 3 moved 10 10\n2 touch 4 began 0 0\n2.5 touch 4 began 1 1\n", "t.input", s, errors));
    EXPECT_FALSE(checkInputScript(s, 60, errors));
    ASSERT_EQ(errors.size(), 2u) << joined(errors);
    EXPECT_EQ(errors[0], "t.input:1: touch 3 is not down");
    EXPECT_EQ(errors[1], "t.input:3: touch 4 began while already down");
}

// A frame of -1 means that the seconds count; otherwise the frame wins, as in the row with 7.
// Seconds times the frame rate is rounded up and is at least 1: 0.5 s at 60 is frame 30, 0.51 s
// gives 30.6 and so frame 31, and 0 s is frame 1. One sixtieth of a second must stay at frame 1.
TEST(InputScript, TimesMapToFrames) {
    struct Case {
        double seconds;
        std::int64_t frame;
        int fps;
        std::int64_t expected;
    } cases[] = {
        {0.0, -1, 60, 1},  {1.0, -1, 60, 60}, {0.5, -1, 60, 30},     {0.51, -1, 60, 31},
        {1.0, -1, 30, 30}, {0.0, 7, 60, 7},   {1.0 / 60, -1, 60, 1},
    };
    for (const auto& c : cases) {
        InputEvent e;
        e.seconds = c.seconds;
        e.frame = c.frame;
        EXPECT_EQ(eventFrame(e, c.fps), c.expected) << c.seconds << "s / f" << c.frame << " at " << c.fps;
    }
}

// Notes the frame at which the input service reports a press, a key and a touch.
struct InputWatcher : Component {
    // -1 stands for not seen yet, since real frames start at 1.
    std::int64_t jumpDown = -1, jumpUp = -1, keyDown = -1, touchBegan = -1;
    float vertical = 0;
    void onFrame() override {
        auto& in = runtime().service<Input>();
        auto f = static_cast<std::int64_t>(runtime().time().frameCount());
        if (in.buttonDown("Jump")) jumpDown = f;
        if (in.buttonUp("Jump")) jumpUp = f;
        if (in.keyDown(KeyCode::LeftShift)) keyDown = f;
        // Keeps the first frame in which a touch began, while the button and key fields above
        // would take the latest.
        for (auto& t : in.touches())
            if (t.phase == TouchPhase::Began && touchBegan < 0) touchBegan = f;
        // Read again each frame, so after the run it holds the value of the last one.
        vertical = in.axis("Vertical");
    }
};

TEST(InputScript, APlayerDrivesTheScriptedSourceAtTheRightFrame) {
    LevelWorld w;
    auto& watcher = w.rt->createObject("Watcher").addComponent<InputWatcher>();
    InputScript s;
    std::vector<std::string> errors;
    ASSERT_TRUE(
        parseInputScript("0.5 tap Jump\nf40 key LeftShift down\n1 touch 0 began 10 10\n0.1 axis Vertical 0.75\n",
                         "drive.input", s, errors))
        << joined(errors);
    // The rate must match the tick length used below, or times in seconds would fall on other
    // frames.
    InputScriptPlayer player(s, 60);
    auto& input = w.rt->service<Input>();
    // Starts at 1 like the frame count and runs past the last event, which is at frame 60, so the
    // player can report that it has finished.
    for (std::int64_t k = 1; k <= 70; ++k) {
        // Must come before the tick: the watcher reads the input during the tick, and an event
        // applied afterwards would be seen a frame late.
        player.apply(k, InputHost::source(input), nullptr, w.rt->log());
        w.rt->tick(1.0 / 60);
    }
    EXPECT_EQ(watcher.jumpDown, 30);
    EXPECT_EQ(watcher.jumpUp, 31);  // a tap is held for exactly one frame
    EXPECT_EQ(watcher.keyDown, 40);
    // 1 s at 60 frames a second is frame 60, although the line stands before the one for 0.1 s in
    // the script.
    EXPECT_EQ(watcher.touchBegan, 60);
    // The axis was set at 0.1 s, which is frame 6, and still reads the same at frame 70: a value
    // holds until another line changes it.
    EXPECT_FLOAT_EQ(watcher.vertical, 0.75f);
    EXPECT_TRUE(player.finished());
}

// A name the input configuration lacks would be fed to the game without any effect: the player
// warns once per name, with the first line that used it.
TEST(InputScript, NamesTheInputConfigurationLacksAreWarnedAboutOncePerName) {
    struct Case {
        const char* script;
        std::vector<std::string> warnings;
    } cases[] = {
        {"0.1 tap Jump\n0.2 press Reload\n0.3 release Reload\n0.4 axis Vertical 1\n0.5 axis \"Mouse X\" 2\n", {}},
        {"0.1 tap Jmup\n0.2 tap Jmup\n0.3 press Jmup\n",
         {"Input script line 1: no button \"Jmup\" in the input configuration"}},
        {"0.1 axis Vertcal 1\n0.2 axis Vertcal 0\n",
         {"Input script line 1: no axis \"Vertcal\" in the input configuration"}},
        {"0.1 press Fire\n0.2 release Fire\n0.3 release Aim\n",
         {"Input script line 1: no button \"Fire\" in the input configuration",
          "Input script line 3: no button \"Aim\" in the input configuration"}},
        // The same name as a button and as an axis is checked as each.
        {"0.1 axis Jump 1\n0.2 tap Jump\n0.3 tap Horizontal\n",
         {"Input script line 1: no axis \"Jump\" in the input configuration",
          "Input script line 3: no button \"Horizontal\" in the input configuration"}},
        {"0.1 key W down\n0.2 touch 0 began 1 1\n0.3 touch 0 ended\n0.4 mouse 5 5\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        LevelWorld w;
        InputConfig config;
        // Axes and buttons are separate lists, which is why Jump is known as a button but not as
        // an axis, and Horizontal the other way round.
        config.axes = {{"Horizontal"}, {"Vertical"}, {"Mouse X"}};
        config.buttons = {{"Jump"}, {"Reload"}};
        w.rt->service<Input>().setConfig(config);
        InputScript s;
        std::vector<std::string> errors;
        ASSERT_TRUE(parseInputScript(c.script, "names.input", s, errors)) << joined(errors);
        InputScriptPlayer player(s, 60);
        // Drops what was logged during setup, so only lines from playing the script are compared.
        w.rt->log().clearCaptured();
        // The latest event is at 0.5 s, which is frame 30, so 40 frames reach them all.
        for (std::int64_t k = 1; k <= 40; ++k) {
            // Passes the input service itself, which holds the configuration set above, where the
            // previous test passes only its source.
            player.apply(k, w.rt->service<Input>(), nullptr, w.rt->log());
            w.rt->tick(1.0 / 60);
        }
        std::vector<std::string> warnings;
        for (const auto& line : w.rt->log().captured())
            if (line.level == LogLevel::Warning) warnings.push_back(line.text);
        // The lists must be equal, so a case with no warnings fails on an extra one, and repeated
        // uses of a name must not add a second.
        EXPECT_EQ(warnings, c.warnings);
    }
}

}  // namespace

namespace {

// The value of a call or set is kept as the text that was written, quotes and inner spaces
// included, while the spaces and comment after it are dropped. A call without an argument has an
// empty value.
TEST(InputScript, ConsoleLinesKeepTheirValueInTheLevelSyntaxAndReadBack) {
    InputScript s;
    std::vector<std::string> errors;
    ASSERT_TRUE(parseInputScript(R"(1 call Player CorvaneFPSController HealthkitPickup 25
2 call "Rooms/Hall Door" Door Select {"object": "Rooms/Hall"}   # a trailing comment
3 set Lamp Light color "#FF8800"
4 set Player Health Health.currentHealth 10
5 call Menu GameOver RestartThisScene
6 timescale 0.25
)",
                                 "console.input", s, errors))
        << joined(errors);
    using K = InputEvent::Kind;
    ASSERT_EQ(s.events.size(), 6u);
    EXPECT_EQ(s.events[0].kind, K::Call);
    EXPECT_EQ(s.events[0].member, "HealthkitPickup");
    EXPECT_EQ(s.events[0].valueText, "25");
    // The quotes keep the space from ending the name, and the slash stays as part of the path.
    EXPECT_EQ(s.events[1].name, "Rooms/Hall Door");
    EXPECT_EQ(s.events[1].component, "Door");
    EXPECT_EQ(s.events[1].valueText, R"({"object": "Rooms/Hall"})");
    EXPECT_EQ(s.events[2].kind, K::Set);
    EXPECT_EQ(s.events[2].valueText, R"("#FF8800")");  // a '#' inside a JSON string is no comment
    // A dotted member stays in one piece; the parser does not split it.
    EXPECT_EQ(s.events[3].member, "Health.currentHealth");
    EXPECT_EQ(s.events[4].valueText, "");
    EXPECT_EQ(s.events[5].kind, K::TimeScale);
    EXPECT_FLOAT_EQ(s.events[5].value, 0.25f);

    InputScript again;
    // Works only if the formatter puts the quotes back around "Rooms/Hall Door", as the name would
    // otherwise break at its space.
    ASSERT_TRUE(parseInputScript(formatInputScript(s), "again.input", again, errors)) << joined(errors);
    expectSameEvents(again, s);
}

}  // namespace

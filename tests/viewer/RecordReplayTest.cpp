// A play-through in the viewer, driven by a script and by window input, recorded and replayed
// by the headless runner.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "ViewerRun.h"
#include "platform/level/InputScript.h"

using namespace viewertest;
using platform::InputEvent;
using platform::KeyCode;

namespace {

// Queues a key event as the window would deliver it. SDL copies the event into its queue, so the
// local may go out of scope. Only the key symbol is set, not the scancode.
void pushKey(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// Carries both the pointer's position and its movement, which SDL reports separately; the two need
// not agree here.
void pushMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

void pushButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// Window input on top of the desktop script: a strafe right, the mouse turned, a held key
// repeating (ignored), a click.
void windowInput(std::int64_t frame) {
    // D goes down once and comes up at frame 100; the event at 41 carries SDL's repeat flag.
    if (frame == 40) pushKey(SDLK_d, true);
    if (frame == 41) pushKey(SDLK_d, true, true);
    if (frame == 100) pushKey(SDLK_d, false);
    // Thirty moves of (7, -2) add up to 210 right and 60 up, as SDL's y grows downwards.
    if (frame >= 120 && frame < 150) pushMotion(640 + static_cast<int>(frame), 360, 7, -2);
    if (frame == 160) pushButton(true, 700, 300);
    if (frame == 163) pushButton(false, 700, 300);
}

// Looks for an event of this kind at exactly this frame. KeyCode::None stands for any key, for
// events that have none or whose key doesn't matter.
bool has(const platform::InputScript& s, InputEvent::Kind kind, std::int64_t frame, KeyCode key = KeyCode::None) {
    return std::any_of(s.events.begin(), s.events.end(), [&](const InputEvent& e) {
        return e.kind == kind && e.frame == frame && (key == KeyCode::None || e.key == key);
    });
}

TEST(RecordReplay, TheRecordedPlayThroughReplaysHeadlessToTheSameLogAndState) {
    const std::string recording = scratch("played.input").string();
    viewer::ViewerOptions v;
    v.run = sampleRun("sample.input", 9);
    v.run.verbose = true;
    v.record = recording;
    // Called with the frame number, so each pushed event belongs to a known frame and can be
    // looked up there in the recording.
    v.beforeEvents = windowInput;
    RunResult viewed = runViewer(v, "recorded-viewer.json");
    ASSERT_EQ(viewed.code, 0) << viewed.errors;

    platform::InputScript played;
    std::vector<std::string> errors;
    ASSERT_TRUE(platform::loadInputScript(recording, played, errors)) << (errors.empty() ? "" : errors[0]);
    // The window's input is there at the frames it came, once each; the script's own events too.
    EXPECT_TRUE(has(played, InputEvent::Kind::KeyDown, 40, KeyCode::D));
    EXPECT_TRUE(has(played, InputEvent::Kind::KeyUp, 100, KeyCode::D));
    EXPECT_TRUE(has(played, InputEvent::Kind::KeyDown, 160, KeyCode::Mouse0));
    EXPECT_TRUE(has(played, InputEvent::Kind::KeyUp, 163, KeyCode::Mouse0));
    EXPECT_TRUE(has(played, InputEvent::Kind::Mouse, 120));
    // Counts over the whole recording, so a second press from the repeat at frame 41 would show at
    // whatever frame it landed.
    EXPECT_EQ(
        std::count_if(played.events.begin(), played.events.end(),
                      [](const InputEvent& e) { return e.kind == InputEvent::Kind::KeyDown && e.key == KeyCode::D; }),
        1);
    EXPECT_TRUE(has(played, InputEvent::Kind::Tap, 90));  // "1.5 tap Jump"

    // No script is named: the recording has to supply the script's events as well as the window's.
    platform::RunOptions replay = sampleRun("", 9);
    replay.verbose = true;
    replay.inputFile = recording;
    RunResult headless = runHeadless(replay, "recorded-replay.json");
    ASSERT_EQ(headless.code, 0) << headless.errors;
    EXPECT_EQ(headless.log, viewed.log);
    EXPECT_EQ(headless.state, viewed.state);

    // The window's input changed the play-through: the script alone ends elsewhere.
    platform::RunOptions scriptOnly = sampleRun("sample.input", 9);
    scriptOnly.verbose = true;
    RunResult alone = runHeadless(scriptOnly, "script-only.json");
    // Without this difference, the equal states above could also come from a recording that had
    // lost the window's input.
    EXPECT_NE(alone.state, viewed.state);
}

TEST(RecordReplay, MouseAsTouchRecordsTouchesThatReplayTheSame) {
    const std::string recording = scratch("touched.input").string();
    viewer::ViewerOptions v;
    v.run = sampleRun("", 4);
    v.record = recording;
    // F3 turns the mouse into a finger; a drag on the look area (the right half of the screen).
    v.beforeEvents = [](std::int64_t frame) {
        // The switch is made well before the drag, so the press at frame 30 already counts as a
        // finger.
        if (frame == 10) pushKey(SDLK_F3, true);
        if (frame == 11) pushKey(SDLK_F3, false);
        if (frame == 30) pushButton(true, 900, 400);
        // Moves run from frame 31 to 59, 4 pixels each, x going from 904 to 1016; the release at
        // 1020 continues the same line.
        if (frame > 30 && frame < 60) pushMotion(900 + 4 * static_cast<int>(frame - 30), 400, 4, 0);
        if (frame == 60) pushButton(false, 1020, 400);
    };
    RunResult viewed = runViewer(v, "touched-viewer.json");
    ASSERT_EQ(viewed.code, 0) << viewed.errors;
    platform::InputScript played;
    std::vector<std::string> errors;
    ASSERT_TRUE(platform::loadInputScript(recording, played, errors));
    EXPECT_TRUE(has(played, InputEvent::Kind::TouchBegan, 30));
    EXPECT_TRUE(has(played, InputEvent::Kind::TouchMoved, 45));
    EXPECT_TRUE(has(played, InputEvent::Kind::TouchEnded, 60));
    // The same press and drag must not be recorded a second time as mouse input, or the replay
    // would get both.
    EXPECT_FALSE(has(played, InputEvent::Kind::KeyDown, 30, KeyCode::Mouse0));
    EXPECT_FALSE(has(played, InputEvent::Kind::Mouse, 30));
    EXPECT_FALSE(has(played, InputEvent::Kind::Axis, 31));  // the drag is no mouse look

    platform::RunOptions replay = sampleRun("", 4);
    replay.inputFile = recording;
    RunResult headless = runHeadless(replay, "touched-replay.json");
    ASSERT_EQ(headless.code, 0) << headless.errors;
    // The finger exists only in the viewer's window, so equal results mean the recorded touches
    // alone carry the drag.
    EXPECT_EQ(headless.log, viewed.log);
    EXPECT_EQ(headless.state, viewed.state);
}

}  // namespace

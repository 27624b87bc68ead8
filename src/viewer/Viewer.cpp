/*
 * Runs a level through platform::runLevel with hooks that put a window, live input and a side
 * panel around it. Before each frame the session reads SDL events and passes them to the runtime's
 * input. After the frame it either draws and waits until the next one is due or, offscreen, goes
 * straight on and takes one screenshot at the end. Viewer keys and window events leave their
 * requests in SessionControls, which the session acts on around the frames.
 */
#include "viewer/Viewer.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "platform/Runtime.h"
#include "platform/input/DesktopInput.h"
#include "platform/input/Input.h"
#include "platform/input/InputHost.h"
#include "platform/level/InputScript.h"
#include "platform/level/LevelLoader.h"
#include "platform/render/Camera.h"
#include "platform/ui/Ui.h"
#include "viewer/FrameDrawer.h"
#include "viewer/InputRecorder.h"
#include "viewer/Panel.h"
#include "viewer/Screenshot.h"
#include "viewer/SdlKeys.h"
#include "viewer/Window.h"

namespace viewer {

namespace {

constexpr int kExitNoWindow = 3;

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Desktop buttons count left, right, middle from 0, while SDL's order is left, middle, right;
// other buttons give -1, which the event code drops.
int desktopButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Carries the state shared by the hooks. open must come first, because events and drawing use
// window_; then beforeTick and afterTick alternate, and finish comes last. The options are held by
// reference and must outlive the session.
class Session {
public:
    Session(const ViewerOptions& o, const platform::InputScript& script)
        : o_(o), offscreen_(!o.screenshot.empty()), recorder_(script, o.run.fps) {
        view_.overlays = o.overlays;
        view_.freeFly = o.freeFly;
        view_.freeCamera = o.freeCamera;
        showPanel_ = o.panel && !offscreen_;
        // Offscreen runs have no pointer to grab: mouse motion is look input as soon as the game
        // locks the cursor.
        captured_ = offscreen_;
        // 2.5 seconds at 50 fps give 125, the frame number at which an offscreen run takes its
        // screenshot.
        frames_ = static_cast<std::int64_t>(std::llround(o.run.seconds * o.run.fps));
    }

    void open() {
        window_ = std::make_unique<Window>("corvane-view", o_.width, o_.height, offscreen_);
        drawer_ = std::make_unique<FrameDrawer>();
    }

    void levelLoaded(platform::Runtime& rt, const platform::LevelLoadResult& res) {
        geometry_ = res.geometry;
        if (!o_.select.empty()) panel_.select(rt, o_.select);
        // If this method runs again for a later load, a second sink would put each line into log_
        // twice.
        if (!sinkAdded_) {
            sinkAdded_ = true;
            const bool verbose = o_.run.verbose;
            rt.log().addSink([this, &rt, verbose](const platform::LogLine& line) {
                if (line.level == platform::LogLevel::Verbose && !verbose) return;
                const char* level = line.level == platform::LogLevel::Warning ? "warning: "
                                    : line.level == platform::LogLevel::Error ? "error: " : "";
                log_.push_back(fmt::format("[{:8.3f}] {}{}", rt.time().unscaledNow(), level, line.text));
                while (log_.size() > kPanelLogLines) log_.pop_front();
            });
        }
    }

    // The order matters: beforeEvents may push events that pumpEvents should still read, and those
    // must reach desktop_ before apply, or they would miss this frame and its entry in the
    // recording.
    void beforeTick(platform::Runtime& rt, std::int64_t k) {
        if (o_.beforeEvents) o_.beforeEvents(k);
        pumpEvents(rt);
        updateMouseLook(rt);
        desktop_.setMouseAsTouch(controls_.mouseAsTouch);
        if (auto* input = rt.findService<platform::Input>()) recorder_.frame(k, desktop_.apply(platform::InputHost::source(*input)));
        // The schedule starts at the first frame, so time spent loading does not count as being
        // late.
        if (due_ == 0) due_ = wallSeconds();
        tickStart_ = wallSeconds();
        stepsBefore_ = rt.time().physicsStepCount();
    }

    // Returns whether the run goes on. Offscreen it answers at once; interactively it holds the
    // simulation back in the loop below until the next frame is due, a step is requested or the
    // user quits.
    bool afterTick(platform::Runtime& rt, std::int64_t k) {
        figures_.frame = k;
        figures_.tickMs = (wallSeconds() - tickStart_) * 1000.0;
        figures_.stepsInTick = static_cast<int>(rt.time().physicsStepCount() - stepsBefore_);
        figures_.recording = !o_.record.empty();
        sceneRequests(rt);
        if (offscreen_) {
            // A quit request counts as the last frame too, so a run that stops early still gets
            // its screenshot.
            if (k >= frames_ || rt.quitRequested()) screenshot(rt);
            else if (o_.drawEveryFrame) draw(rt);
            return !controls_.quit;
        }
        // At 50 fps and speed 2 the next frame is due 1 / 50 / 2 = 0.01 s after the previous due
        // time. The floor of 0.05 avoids a division by zero and limits the wait to 20 times the
        // normal one. Adding to due_ rather than to the current time keeps small delays from
        // piling up.
        due_ += 1.0 / o_.run.fps / std::max(0.05f, controls_.speed);
        bool drawn = false;
        for (;;) {
            if (controls_.quit) return false;
            if (controls_.paused) {
                if (controls_.stepRequested) {
                    controls_.stepRequested = false;
                    // The stepped frame is due now; paused stays set, so the loop comes back here
                    // after that one frame.
                    due_ = wallSeconds();
                    return true;
                }
                // Drawing and event reading go on during a pause, since the panel and the keys are
                // the way out of it.
                draw(rt);
                std::this_thread::sleep_for(std::chrono::milliseconds(12));
                pumpEvents(rt);
                sceneRequests(rt);
                continue;
            }
            double now = wallSeconds();
            // Draws at most once per simulated frame while running. A late frame skips drawing
            // unless more than 1/30 s has passed since the last one, so the simulation can catch
            // up without the picture freezing.
            if (!drawn && (now < due_ || now - lastDraw_ > 1.0 / 30.0)) {
                draw(rt);
                drawn = true;
                now = wallSeconds();
            }
            if (now >= due_) {
                // A lag of 0.1 s is kept and made up by returning without a wait; one of 0.3 s,
                // for example after a pause, is dropped.
                if (now - due_ > 0.25) due_ = now;  // far behind (a slow machine): do not race to catch up
                return true;
            }
            // Sleeps last 4 ms at most by request, so that input and a quit are noticed soon.
            std::this_thread::sleep_for(std::chrono::duration<double>(std::min(due_ - now, 0.004)));
            pumpEvents(rt);
        }
    }

    bool finish(std::ostream& err) {
        bool ok = true;
        if (!o_.record.empty()) {
            std::string why;
            if (!recorder_.write(o_.record, why)) {
                err << "corvane-view: " << why << "\n";
                ok = false;
            }
        }
        if (offscreen_ && !shot_) {
            err << "corvane-view: no frame was drawn, so there is no screenshot\n";
            ok = false;
        } else if (shotFailed_) {
            err << "corvane-view: cannot write the screenshot to " << o_.screenshot << "\n";
            ok = false;
        }
        return ok;
    }

private:
    const ViewerOptions& o_;
    const bool offscreen_;
    std::int64_t frames_ = 0;
    // Members are destroyed in reverse order, so drawer_ goes while window_ and its GL context
    // still exist.
    std::unique_ptr<Window> window_;
    std::unique_ptr<FrameDrawer> drawer_;
    platform::StaticGeometry geometry_;
    platform::DesktopInputSource desktop_;
    InputRecorder recorder_;
    ViewState view_;
    SessionControls controls_;
    SessionFigures figures_;
    Panel panel_;
    std::deque<std::string> log_;
    // captured_ says that the mouse is given to the game; relative_ remembers the mouse mode last
    // set in SDL.
    bool sinkAdded_ = false, showPanel_ = false, captured_ = false, relative_ = false;
    bool shot_ = false, shotFailed_ = false;
    bool pointerKnown_ = false, pointerDown_ = false;
    platform::Vec2 pointer_;  // UI screen pixels
    double due_ = 0, tickStart_ = 0, lastDraw_ = 0, lastFly_ = 0;
    std::uint64_t stepsBefore_ = 0;

    // Window pixels (origin top-left) to the UI's screen (origin bottom-left).
    platform::Vec2 toUi(const platform::Runtime& rt, int x, int y) const {
        // With a 1280x720 window and a 1920x1080 UI, pixel (640, 180) becomes (960, 810). Without
        // a Ui service the result stays in window units.
        int w = 1, h = 1;
        SDL_GetWindowSize(window_->sdl(), &w, &h);
        auto* ui = rt.findService<platform::Ui>();
        float uw = ui ? static_cast<float>(ui->screenWidth()) : static_cast<float>(w);
        float uh = ui ? static_cast<float>(ui->screenHeight()) : static_cast<float>(h);
        return {static_cast<float>(x) * uw / static_cast<float>(std::max(1, w)),
                static_cast<float>(h - y) * uh / static_cast<float>(std::max(1, h))};
    }

    void sceneRequests(platform::Runtime& rt) {
        if (controls_.restartRequested) {
            // Cleared even when the active scene is not in the catalogue; the request is then
            // dropped, not retried.
            controls_.restartRequested = false;
            if (rt.catalogue().byName(rt.activeSceneName())) rt.loadScene(rt.activeSceneName());
        }
        if (!controls_.loadRequested.empty()) {
            rt.loadScene(controls_.loadRequested);
            controls_.loadRequested.clear();
        }
    }

    void updateMouseLook(platform::Runtime& rt) {
        auto* ui = rt.findService<platform::Ui>();
        const bool look = captured_ && !view_.freeFly && ui && ui->cursorLocked();
        desktop_.setMouseLook(look);
        if (!offscreen_ && look != relative_) {
            SDL_SetRelativeMouseMode(look ? SDL_TRUE : SDL_FALSE);
            relative_ = look;
        }
    }

    // Keys for the viewer itself; the game never sees them.
    bool viewerKey(platform::Runtime& rt, SDL_Keycode k) {
        switch (k) {
            case SDLK_F1: showPanel_ = !showPanel_; captured_ = !showPanel_; return true;
            case SDLK_F2:
                // Free flight starts at the main camera's pose so the view does not jump; without
                // a main camera it resumes at its last place.
                view_.freeFly = !view_.freeFly;
                if (view_.freeFly)
                    if (auto* cam = platform::Camera::main(rt.world())) view_.freeCamera.placeAt(cam->object().position(), cam->object().rotation());
                return true;
            case SDLK_F3: controls_.mouseAsTouch = !controls_.mouseAsTouch; return true;
            case SDLK_F4: captured_ = !captured_; return true;
            case SDLK_F5: controls_.restartRequested = true; return true;
            case SDLK_F6: controls_.paused = !controls_.paused; return true;
            // Pausing as well makes a running game halt after the requested frame.
            case SDLK_F7: controls_.stepRequested = true; controls_.paused = true; return true;
            case SDLK_F9: view_.overlays.navMesh = !view_.overlays.navMesh; return true;
            case SDLK_F10: view_.overlays.agentPaths = !view_.overlays.agentPaths; return true;
            case SDLK_F11: view_.overlays.triggers = !view_.overlays.triggers; return true;
            case SDLK_F12: view_.overlays.debugShapes = !view_.overlays.debugShapes; return true;
            default: return false;
        }
    }

    void pumpEvents(platform::Runtime& rt) {
        const bool imgui = ImGui::GetCurrentContext() != nullptr;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (imgui && showPanel_) ImGui_ImplSDL2_ProcessEvent(&e);
            // In relative mode the mouse belongs to the game, so the panel's claim to it is
            // ignored.
            const bool panelMouse = showPanel_ && imgui && ImGui::GetIO().WantCaptureMouse && !relative_;
            const bool panelKeys = showPanel_ && imgui && ImGui::GetIO().WantCaptureKeyboard;
            switch (e.type) {
                case SDL_QUIT: controls_.quit = true; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        // Releases made while another window has the focus do not arrive here, so
                        // held keys would otherwise stay down.
                        desktop_.releaseAll();
                        captured_ = false;
                    }
                    break;
                case SDL_KEYDOWN:
                    // Repeats are dropped first; otherwise holding F6 would flip the pause over
                    // and over.
                    if (e.key.repeat || viewerKey(rt, e.key.keysym.sym)) break;
                    if (!panelKeys && !view_.freeFly) desktop_.keyDown(keyFromSdl(e.key.keysym.sym));
                    break;
                // Forwarded even when the panel or free flight has the keyboard, so a key pressed
                // before they took over does not stay down.
                case SDL_KEYUP: desktop_.keyUp(keyFromSdl(e.key.keysym.sym)); break;
                case SDL_MOUSEBUTTONDOWN: {
                    int b = desktopButton(e.button.button);
                    if (panelMouse || b < 0) break;
                    if (!captured_ && !offscreen_) {
                        captured_ = true;
                        // A click that takes the mouse back for mouse look is not a shot.
                        auto* ui = rt.findService<platform::Ui>();
                        if (ui && ui->cursorLocked() && !controls_.mouseAsTouch && !view_.freeFly) break;
                    }
                    pointerDown_ = b == 0;
                    if (!view_.freeFly) desktop_.mouseButtonDown(b, toUi(rt, e.button.x, e.button.y));
                    break;
                }
                case SDL_MOUSEBUTTONUP: {
                    int b = desktopButton(e.button.button);
                    if (b == 0) pointerDown_ = false;
                    if (b >= 0) desktop_.mouseButtonUp(b, toUi(rt, e.button.x, e.button.y));
                    break;
                }
                case SDL_MOUSEMOTION:
                    pointer_ = toUi(rt, e.motion.x, e.motion.y);
                    pointerKnown_ = true;
                    if (view_.freeFly) {
                        if (e.motion.state & SDL_BUTTON_RMASK)
                            view_.freeCamera.turn(static_cast<float>(e.motion.xrel) * 0.2f, static_cast<float>(e.motion.yrel) * 0.2f);
                        break;
                    }
                    if (panelMouse) break;
                    // SDL counts y downwards and the UI upwards, hence the changed sign.
                    desktop_.mouseMoved(pointer_, {static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
                    break;
                default: break;
            }
        }
    }

    void fly() {
        double now = wallSeconds();
        // The cap of 0.1 s keeps a stall from throwing the camera far ahead.
        float dt = lastFly_ > 0 ? static_cast<float>(std::min(0.1, now - lastFly_)) : 0.0f;
        // Updated even with free flight off, so switching it on does not begin with a large time
        // step.
        lastFly_ = now;
        if (!view_.freeFly) return;
        const Uint8* k = SDL_GetKeyboardState(nullptr);
        platform::Vec3 move{static_cast<float>(k[SDL_SCANCODE_D] - k[SDL_SCANCODE_A]),
                            static_cast<float>(k[SDL_SCANCODE_E] - k[SDL_SCANCODE_Q]),
                            static_cast<float>(k[SDL_SCANCODE_W] - k[SDL_SCANCODE_S])};
        view_.freeCamera.fly(move, k[SDL_SCANCODE_LSHIFT] != 0, dt);
    }

    void render(platform::Runtime& rt, bool withPanel) {
        const double start = wallSeconds();
        const int w = window_->width(), h = window_->height();
        HudTarget hud{static_cast<float>(w), static_cast<float>(h), pointer_, pointerKnown_, pointerDown_};
        std::function<void()> panel;
        if (withPanel) panel = [&] { panel_.draw(rt, view_, controls_, figures_, log_); };
        drawer_->draw(rt, geometry_, view_, hud, w, h, panel);
        figures_.drawMs = (wallSeconds() - start) * 1000.0;
        figures_.framesPerSecond = ImGui::GetIO().Framerate;
    }

    void draw(platform::Runtime& rt) {
        fly();
        render(rt, showPanel_);
        window_->swap();
        lastDraw_ = wallSeconds();
    }

    void screenshot(platform::Runtime& rt) {
        if (shot_) return;
        render(rt, o_.panelInScreenshot);
        // Read before the swap, because the back buffer's content is undefined afterwards.
        Pixels px = readFramebuffer(window_->width(), window_->height());
        shot_ = true;
        shotFailed_ = !writePng(o_.screenshot, px);
        window_->swap();
    }
};

}  // namespace

// Checks the input script and the size before opening a window, returning 2 if either is bad, then
// runs the level with the session's hooks wrapped around the caller's.
int runViewer(const ViewerOptions& options, std::ostream& out, std::ostream& err) {
    // The runner checks the script again; the recorder needs its events.
    platform::InputScript script;
    if (!options.run.inputFile.empty()) {
        std::vector<std::string> errors;
        if (!platform::loadInputScript(options.run.inputFile, script, errors)) {
            for (auto& e : errors) err << e << "\n";
            return 2;
        }
    }
    if (options.width < 64 || options.height < 64 || options.width > 8192 || options.height > 8192) {
        err << "corvane-view: --size must be between 64x64 and 8192x8192\n";
        return 2;
    }
    Session session(options, script);
    try {
        session.open();
    } catch (const std::exception& e) {
        err << "corvane-view: " << e.what() << "\n";
        return kExitNoWindow;
    }
    // Only this copy gets new hooks. They call the caller's through user; going through run
    // instead would make them call themselves without end.
    platform::RunOptions run = options.run;
    // The caller's own hooks (tests, tools) run after the session's.
    const platform::RunOptions& user = options.run;
    run.onLevelLoaded = [&](platform::Runtime& rt, const platform::LevelLoadResult& res) {
        session.levelLoaded(rt, res);
        if (user.onLevelLoaded) user.onLevelLoaded(rt, res);
    };
    run.beforeTick = [&](platform::Runtime& rt, std::int64_t k) {
        session.beforeTick(rt, k);
        if (user.beforeTick) user.beforeTick(rt, k);
    };
    run.afterTick = [&](platform::Runtime& rt, std::int64_t k) {
        bool go = session.afterTick(rt, k);
        // The caller's hook runs even when the session wants to stop, and either of them can end
        // the run.
        if (user.afterTick && !user.afterTick(rt, k)) go = false;
        return go;
    };
    int code = platform::runLevel(run, out, err);
    // A nonzero code from the run is passed on unchanged, and finish, with its recording, is then
    // skipped.
    if (code == 0 && !session.finish(err)) code = 2;
    return code;
}

}  // namespace viewer

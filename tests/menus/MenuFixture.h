#pragma once
// Menu scenes in a few lines: the "Fader" and "AudioManager" resources (music "Main Menu", the
// click sound, and two hover entries of one name), a scene catalogue whose scenes the tests
// build with their own functions, and helpers to run frames and count sounds.
#include <functional>
#include <map>
#include <string>

#include "menus/MainMenuAudioManager.h"
#include "menus/MainMenuFader.h"
#include "platform/Runtime.h"
#include "platform/audio/Audio.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiHost.h"
#include "support/StandardRuntime.h"

namespace menutest {

using testsupport::kFrame;

class MenuFixture {
public:
    platform::Runtime rt{testsupport::standardSettings()};
    // Scene name -> what builds it (inside the load's batch).
    std::map<std::string, std::function<void()>> scenes;

    MenuFixture() {
        using namespace platform;
        rt.log().setCapture(true);
        SceneObject& fader = rt.createObject("Fader", &rt.resources());
        auto& f = fader.addComponent<Corvane::MainMenuFader>();
        SceneObject& black = rt.createObject("BlackFader", &fader);
        black.addComponent<CanvasGroup>().setAlpha(1.0f);
        f.BlackFader = &black.addComponent<Image>();

        SceneObject& audio = rt.createObject("AudioManager", &rt.resources());
        auto& m = audio.addComponent<Corvane::MainMenuAudioManager>();
        m.audioDatas = {entry("Main Menu", 1.0f, 1.0f, 3.0f), entry("Button Click", 0.9f, 1.1f),
                        entry("Button Hover", 0.5f, 0.8f), entry("Button Hover", 1.2f, 1.5f)};
        rt.setSceneBuilder([this](Runtime&, const SceneEntry& e) {
            auto it = scenes.find(e.name);
            if (it == scenes.end()) return false;
            rt.beginBatch();
            it->second();
            rt.endBatch();
            return true;
        });
    }

    // Adds a catalogue scene built by `build`.
    void scene(const std::string& name, std::function<void()> build) {
        rt.catalogue().add({name, static_cast<int>(scenes.size()), name + ".json"});
        scenes[name] = std::move(build);
    }
    void load(const std::string& name) {
        rt.loadSceneNow(*rt.catalogue().byName(name));
    }

    static Corvane::AudioData entry(std::string name, float minPitch, float maxPitch, float length = 0.2f) {
        Corvane::AudioData d;
        d.ClipName = name;
        d.AudioClip = testsupport::makeClip(name, length);
        d.minPitch = minPitch;
        d.maxPitch = maxPitch;
        return d;
    }

    // An event system of the scene, on its own object.
    platform::EventSystem& eventSystem() {
        return rt.createObject("EventSystem").addComponent<platform::EventSystem>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.tick(kFrame);
    }
    platform::Audio& audio() { return rt.service<platform::Audio>(); }
    platform::Preferences& prefs() { return rt.service<platform::Preferences>(); }
    platform::Ui& ui() { return rt.service<platform::Ui>(); }
    // Plays of the clip (from its start) since the last clearEvents.
    int plays(const std::string& clip) { return audio().countOf(platform::AudioEvent::Kind::Play, clip); }
    // A click on the active button of that name, as the input script's "click" makes it.
    bool click(const std::string& name) { return platform::UiHost::press(ui(), name); }
};

}  // namespace menutest

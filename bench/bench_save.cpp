// Saving and loading the player's record the way a save point and a resumed level do: through the
// JSON serializer and the SQLite preferences store, flush included. Goal: at most 1 ms each for
// a record of 5 weapon slots and 3 throwables. The first three measure a record shaped like the
// player's; BM_PlayerSaverSave and BM_PlayerSaverLoad the game's own PlayerSaver in a level
// (gathering the live slots, and re-binding the loaded ones by name).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "persistence/SaveLevel.h"
#include "platform/json/JsonSerializer.h"
#include "platform/json/SaveFixture.h"
#include "platform/store/Preferences.h"
#include "platform/store/StoreHost.h"

using namespace platform;
using namespace savetest;
namespace fs = std::filesystem;

namespace {

// The fixture's scene grown to 5 weapon slots and 3 throwables.
struct FullSave : SaveScene {
    fs::path dir = fs::temp_directory_path() / ("corvane-bench-save-" + std::to_string(::getpid()));
    std::string file = (dir / "preferences.db").string();

    FullSave() {
        while (saver.PlayerWeapons.size() < 5) {
            SlotRecord copy = saver.PlayerWeapons[saver.PlayerWeapons.size() % 2];
            copy.Weapon_ID = static_cast<int>(saver.PlayerWeapons.size());
            copy.WeaponName += std::to_string(copy.Weapon_ID);
            saver.PlayerWeapons.push_back(copy);
        }
        while (saver.PlayerThrowables.size() < 3) saver.PlayerThrowables.push_back(saver.PlayerThrowables[0]);
        fs::remove_all(dir);
    }
    ~FullSave() { fs::remove_all(dir); }
};

void save(Preferences& prefs, Saver& saver, const std::string& slot) {
    prefs.setString(slot, toJson(saver));
    prefs.setString("LastSavedKey", slot);
    prefs.setString(slot + "_LoadedScene", "Level 1");
    prefs.flush();
}

// The record in the store file, as an earlier run left it.
void saveToFile(FullSave& scene) {
    Preferences prefs;
    StoreHost::openFile(prefs, scene.file);
    save(prefs, scene.saver, "Slot1");
}

void BM_SavePlayerRecord(benchmark::State& state) {
    FullSave scene;
    Preferences prefs;
    if (!StoreHost::openFile(prefs, scene.file)) {
        state.SkipWithError("cannot open the store file");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        scene.saver.PlayerCurrentHealth = ++n;  // a real change each time, so each flush writes
        save(prefs, scene.saver, "Slot1");
    }
    state.counters["bytes"] = static_cast<double>(prefs.getString("Slot1").size());
}
BENCHMARK(BM_SavePlayerRecord)->Unit(benchmark::kMicrosecond);

// The record as a resumed level reads it: from the open store into the player's saver.
void BM_LoadPlayerRecord(benchmark::State& state) {
    FullSave scene;
    saveToFile(scene);
    Preferences prefs;
    StoreHost::openFile(prefs, scene.file);
    Saver& target = scene.runtime.createObject("Loaded Player").addComponent<Saver>();
    for (auto _ : state) {
        std::string slot = prefs.getString("LastSavedKey");
        if (!fromJson(prefs.getString(slot), target)) {
            state.SkipWithError("the saved record did not read back");
            return;
        }
        benchmark::DoNotOptimize(target.PlayerWeapons.data());
    }
}
BENCHMARK(BM_LoadPlayerRecord)->Unit(benchmark::kMicrosecond);

// A cold start: opening the store file (as the next run does) and reading the record.
void BM_OpenStoreAndLoad(benchmark::State& state) {
    FullSave scene;
    saveToFile(scene);
    Saver& target = scene.runtime.createObject("Loaded Player").addComponent<Saver>();
    for (auto _ : state) {
        Preferences prefs;
        StoreHost::openFile(prefs, scene.file);
        if (!fromJson(prefs.getString(prefs.getString("LastSavedKey")), target)) {
            state.SkipWithError("the saved record did not read back");
            return;
        }
    }
}
BENCHMARK(BM_OpenStoreAndLoad)->Unit(benchmark::kMicrosecond);

// The test level grown to 5 weapon slots (two more firearms) and 3 throwable kinds, its store in
// a file.
struct FullPlayer {
    fs::path dir = fs::temp_directory_path() / ("corvane-bench-saver-" + std::to_string(::getpid()));
    savetests::SaveLevel level{options()};

    savetests::SaveLevelOptions options() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        savetests::SaveLevelOptions o;
        o.storeFile = (dir / "preferences.db").string();
        o.extra = [](savetests::SaveLevel& l) {
            for (const char* name : {"Shotgun", "Sniper"}) {
                testsupport::WeaponDesign design{name, Corvane::WeaponType::Shooter, {0.2f, -0.2f, 0.4f}, {}};
                l.slots.addWeapon(l.rt, design);
                l.slots.handler->Weapons.push_back(l.slots.entryFor(l.slots.weapons.size() - 1));
                l.helper->ShooterWeapons.emplace_back(l.slots.shooter(l.slots.weapons.size() - 1));
            }
            for (const char* kind : {"Smoke", "Flash"}) {
                SceneObject& arm = l.rt.createObject(std::string(kind) + " Arm", l.slots.weaponCamera.get());
                auto& throwing = arm.addComponent<Corvane::WeaponThrowable>();
                throwing.ItemName = kind;
                l.helper->ThrowableItems.emplace_back(&throwing);
                Corvane::Throwables entry = l.throwables->AllThrowables[0];
                entry.ItemName = kind;
                entry.Throwable = &throwing;
                l.throwables->AllThrowables.push_back(entry);
            }
        };
        return o;
    }
    FullPlayer() {
        level.rt.log().setCapture(false);
        level.untilArmed();
    }
    ~FullPlayer() { fs::remove_all(dir); }
};

void BM_PlayerSaverSave(benchmark::State& state) {
    FullPlayer scene;
    auto& level = scene.level;
    if (level.slots.handler->Weapons.size() != 5 || level.throwables->AllThrowables.size() != 3) {
        state.SkipWithError("the level does not carry 5 weapons and 3 throwables");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        level.display->currentHealth = 1 + (++n % 100);  // a real change each time
        level.saver->SavePlayerData("Slot1");
    }
    state.counters["bytes"] = static_cast<double>(level.prefs().getString("Slot1").size());
}
BENCHMARK(BM_PlayerSaverSave)->Unit(benchmark::kMicrosecond);

// From the stored text to re-bound weapon slots and throwables, as the player's enable does.
void BM_PlayerSaverLoad(benchmark::State& state) {
    FullPlayer scene;
    auto& level = scene.level;
    level.saver->SavePlayerData("Slot1");
    for (auto _ : state) {
        level.saver->SlotKey = "Slot1";
        if (!level.saver->SetPlayerData()) {
            state.SkipWithError("the saved record did not read back");
            return;
        }
        benchmark::DoNotOptimize(level.slots.handler->Weapons.data());
    }
    if (level.slots.handler->Weapons.size() != 5 || level.throwables->AllThrowables.size() != 3)
        state.SkipWithError("the load lost weapons or throwables");
}
BENCHMARK(BM_PlayerSaverLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Saving and loading the player's record the way a save point and a resumed level do: through the
// JSON serializer and the SQLite preferences store, flush included. Goal: at most 1 ms each for
// a record of 5 weapon slots and 3 throwables.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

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

}  // namespace

BENCHMARK_MAIN();

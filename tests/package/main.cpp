// depot: plays the depot level headless with the game's components and our crate, like
// `corvane play depot --seconds 2 --prefs :memory: --quiet`, and checks that both took part.
#include <iostream>
#include <sstream>
#include <string>

#include "AmmoCrate.h"
#include "GameRegistry.h"
#include "ProjectSettings.h"
#include "platform/Reflection.h"
#include "platform/level/Runner.h"

int main(int argc, char** argv) {
    platform::RunOptions run;
    run.level = "depot";
    run.levelsDir = argc > 1 ? argv[1] : DEPOT_LEVELS_DIR;
    run.seconds = 2.0;
    run.prefs = ":memory:";
    run.quiet = true;
    run.registerGame = [](platform::Registry& registry) {
        Corvane::registerGameComponents(registry);
        registry.add<Depot::AmmoCrate>();
    };
    run.project = Corvane::projectSettings();

    std::ostringstream out;
    int code = platform::runLevel(run, out, std::cerr);
    std::cout << out.str();
    if (code != 0) return code;
    // The level starts the game's manager with a reserve of 10; the crate brings 5 each half second.
    for (const char* line : {"crate 1: reserve 15", "crate 4: reserve 30"}) {
        if (out.str().find(line) == std::string::npos) {
            std::cerr << "depot: missing log line \"" << line << "\"\n";
            return 1;
        }
    }
    return 0;
}

// The designer's commands of the runner: `corvane check` and `corvane schema`.
#include <filesystem>
#include <ostream>

#include "platform/Runtime.h"
#include "platform/level/Catalogue.h"
#include "platform/level/FaultOutput.h"
#include "platform/level/LevelLoader.h"
#include "platform/level/LevelSchema.h"
#include "platform/level/Runner.h"

namespace platform {

namespace fs = std::filesystem;

// Unknown names and faulty levels do not stop the check: every file collected is loaded and its
// faults go to out, while wrong usage goes to err. The result is 0 only if each name was found and
// each load was ok, otherwise 2.
int checkLevels(const RunOptions& o, const std::vector<std::string>& levels, bool all, std::ostream& out,
                std::ostream& err) {
    const std::string cataloguePath =
        (fs::path(o.levelsDir.empty() ? "levels" : o.levelsDir) / "catalogue.json").string();
    std::error_code ec;
    SceneCatalogue catalogue;
    // The error-code overload makes a missing or unreadable path false instead of throwing. Having
    // no catalogue is an error only with all, since levels can also be given as files.
    const bool haveCatalogue = fs::is_regular_file(cataloguePath, ec);
    if (haveCatalogue) {
        std::vector<std::string> errors;
        if (!loadCatalogueFile(cataloguePath, catalogue, errors)) {
            level::printFaults(out, errors);
            return 2;
        }
    } else if (all) {
        err << "corvane: --all needs a scene catalogue; none at " << cataloguePath << "\n";
        return 2;
    }
    if (!all && levels.empty()) {
        err << "corvane: name the levels to check, or give --all\n";
        return 2;
    }
    std::vector<std::string> files;
    // Levels named besides all are appended after these, so one that is also in the catalogue is
    // checked twice.
    if (all)
        for (const SceneEntry& e : catalogue.entries())
            files.push_back(sceneFilePath(fs::path(cataloguePath).parent_path().string(), e));
    bool ok = true;
    for (const std::string& name : levels) {
        // A catalogue name wins over a file that has the same path.
        if (const SceneEntry* e = catalogue.byName(name))
            files.push_back(sceneFilePath(fs::path(cataloguePath).parent_path().string(), *e));
        else if (fs::is_regular_file(name, ec))
            files.push_back(name);
        else {
            out << "corvane: unknown level \"" << level::printableText(name)
                << "\": not in the scene catalogue and not a level file\n";
            ok = false;
        }
    }
    LevelLoadOptions load;
    load.checkOnly = true;
    for (const std::string& file : files) {
        // A fresh runtime per level, so one level's resources or layer names cannot hide another's faults.
        auto rt = makeRunRuntime(o);
        LevelLoadResult res = loadLevelFile(*rt, file, load);
        level::printFaults(out, res.warnings, "warning: ");
        level::printFaults(out, res.errors);
        ok = ok && res.ok;
    }
    out << std::flush;
    return ok ? 0 : 2;
}

int printLevelSchema(const RunOptions& o, std::ostream& out) {
    auto rt = makeRunRuntime(o);
    out << levelSchemaJson(*rt) << std::flush;
    // The stream is tested after the flush, so a failed write gives 2.
    return out ? 0 : 2;
}

}  // namespace platform

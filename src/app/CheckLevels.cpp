/*
 * Turns the reports the level library already holds into one line of text each and folds them into
 * a single exit status.
 */
#include "app/CheckLevels.h"

#include <fmt/format.h>

#include <ostream>

#include "game/flow/LevelContext.h"
#include "shell/LevelLibrary.h"

namespace app {

int CheckLevels(const shell::LevelLibrary& levels, std::ostream& out) {
    int status = 0;
    for (const game::LevelDirectory::FileReport& report : levels.Reports()) {
        if (report.context == nullptr) {
            out << report.error << '\n';
            status = 1;
            // Goes on to the next report, so one refused file doesn't hide the rest; status stays
            // 1 even if later files pass.
            continue;
        }
        const game::LevelContext& level = *report.context;
        const float speed = level.PlayerSpeed();
        const float distance = level.DistanceToGoal();
        // Time is distance over speed, rounded for print: 300 units at speed 7 give 42.86, shown
        // as 43 s.
        out << fmt::format(
            "{0}: ok: {1} zombies, {2} wake volumes, {3} drum cans; {4:.0f} units to the goal, "
            "{5:.0f} s at speed {6:g}\n",
            report.fileName, level.Zombies().size(), level.WakeVolumes().size(),
            level.DrumCans().size(), static_cast<double>(distance),
            static_cast<double>(distance / speed), static_cast<double>(speed));
    }
    // With no reports the loop never runs, and status would otherwise stay 0.
    if (levels.Reports().empty()) {
        out << levels.Directory() << ": no level files (level1.json, level2.json, ...)\n";
        status = 1;
    }
    return status;
}

}  // namespace app

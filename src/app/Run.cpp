#include "app/Run.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>

#include "app/CheckLevels.h"
#include "app/GameRun.h"
#include "app/Options.h"
#include "app/ReplayCompatibility.h"
#include "app/ScratchDirectory.h"
#include "content/Scenes.h"
#include "platform/core/Log.h"
#include "shell/LevelLibrary.h"
#include "tools/ReplayReader.h"

namespace app {

namespace {

// The recording `options` name, ready to play, or why it cannot be (written to `err`).
std::optional<tools::Replay> ReadReplay(const Options& options, std::ostream& err) {
    const std::string& path = options.replayPath;
    std::string error;
    std::optional<tools::Replay> replay = tools::ReplayReader::ReadFile(path, error);
    if (!replay) {
        err << "stormrunner: cannot play \"" << path << "\": " << error << '\n';
        return std::nullopt;
    }
    if (const std::string mismatch = ReplayMismatch(*replay, options.levels);
        !mismatch.empty() && !options.replayAnyway) {
        err << "stormrunner: \"" << path << "\" " << mismatch
            << " (--replay-anyway plays it all the same)\n";
        return std::nullopt;
    }
    if (!content::Scenes(options.levels).contains(replay->startScene)) {
        err << "stormrunner: \"" << path << "\" starts in an unknown scene \""
            << tools::Replay::Shown(replay->startScene) << "\"\n";
        return std::nullopt;
    }
    return replay;
}

// A replay plays in `scratch`, from the save it recorded: never from the progress of the data
// directory it is run with, and never writing that directory's save (by default the player's
// own). False, with the reason on `err`, when the start cannot be put there.
bool PlaceStartSave(const tools::Replay& replay, const Options& options,
                    const ScratchDirectory& scratch, std::ostream& err) {
    std::string error = scratch.Problem();
    if (scratch.Path().empty() || !replay.RestoreStartSave(scratch.Path(), error)) {
        err << "stormrunner: cannot play \"" << options.replayPath
            << "\": no scratch directory for it: " << error << '\n';
        return false;
    }
    if (replay.startSaveKind == tools::Replay::EStartSave::Unknown) {
        platform::Log::Warning(
            "\"{0}\" does not hold the save it started from (it was recorded before replays kept "
            "it, or that save could not be read): it plays from a fresh save, and may not play "
            "as it was recorded",
            options.replayPath);
    }
    if (!options.dataDirectory.empty()) {
        platform::Log::Warning(
            "--data-dir \"{0}\" is left alone: a replay plays in a scratch directory of its own, "
            "from the save it recorded",
            options.dataDirectory);
    }
    return true;
}

// A refused level file is an error of its own; the other levels still load and the game runs.
void ReportRefusedLevels(const shell::LevelLibrary& levels) {
    for (const game::LevelDirectory::FileReport& report : levels.Reports()) {
        if (report.context == nullptr) {
            platform::Log::Error("{0}", report.error);
        }
    }
}

}  // namespace

int Run(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.checkLevels) {
        return CheckLevels(options.levels, out);
    }
    Options run = options;
    std::optional<tools::Replay> replay;
    std::optional<ScratchDirectory> scratch;
    if (!options.replayPath.empty()) {
        replay = ReadReplay(options, err);
        if (!replay || !PlaceStartSave(*replay, options, scratch.emplace(), err)) {
            return 2;
        }
        run.dataDirectory = scratch->Path();
        // The recorded run again, no longer than it was.
        run.seed = replay->seed;
        run.startScene = replay->startScene;
        const int64_t length = replay->frameCount;
        run.frames = options.frames < 0
                         ? static_cast<int>(std::min<int64_t>(length, INT32_MAX))
                         : static_cast<int>(std::min<int64_t>(options.frames, length));
    }
    ReportRefusedLevels(options.levels);
    if ((options.untilClears || options.untilDeaths || options.autoplaySwitches) &&
        !options.autoplay && !options.autoplayIdle) {
        return UsageError(err,
                          options.untilClears   ? "--until-clears"
                          : options.untilDeaths ? "--until-deaths"
                                                : "--autoplay-switches",
                          "needs --autoplay or --autoplay-idle");
    }
    return RunGame(run, std::move(replay), out, err);
}

int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    const std::variant<Options, int> parsed = ParseOptions(argc, argv, out, err);
    if (const int* status = std::get_if<int>(&parsed)) {
        return *status;
    }
    return Run(std::get<Options>(parsed), out, err);
}

}  // namespace app

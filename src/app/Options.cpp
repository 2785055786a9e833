#include "app/Options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <system_error>

#include "platform/render/RenderSystem.h"

namespace app {

namespace {

// Every option's value: an empty one ('') is a mistake, never a request for a default.
CLI::Validator NotEmpty() {
    return CLI::Validator(
        [](const std::string& text) { return text.empty() ? "must not be empty" : ""; }, "");
}

// A whole number from `min` to `max` (of the option's type), said so plainly when it is not:
// the parser's own range checks print their bounds as doubles, hundreds of digits long.
template <typename Number>
CLI::Validator WholeNumber(Number min, Number max, std::string what = "a whole number") {
    return CLI::Validator(
        [=](const std::string& text) {
            Number value{};
            const bool whole =
                CLI::detail::lexical_cast(text, value) && value >= min && value <= max;
            return whole
                       ? std::string()
                       : fmt::format("must be {0} from {1} to {2}, not {3}", what, min, max, text);
        },
        "");
}

// Creates the data directory when missing and proves that files can be made in it; the reason it
// cannot serve, or an empty text.
std::string PrepareDataDirectory(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        return "cannot create \"" + path + "\": " + error.message();
    }
    const std::filesystem::path probe = std::filesystem::path(path) / ".stormrunner-write-test";
    if (FILE* file = std::fopen(probe.c_str(), "wb")) {
        std::fclose(file);
        std::filesystem::remove(probe, error);
        return {};
    }
    return "cannot write in \"" + path + "\": " + std::strerror(errno);
}

// Whether a screenshot can be written to `path`, asked before any frame runs; the reason it
// cannot, or an empty text. An existing file is opened without being changed.
std::string CheckWritableFile(const std::string& path) {
    std::error_code error;
    const bool existed = std::filesystem::exists(path, error);
    FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        return "cannot write \"" + path + "\": " + std::strerror(errno);
    }
    std::fclose(file);
    if (!existed) {
        std::filesystem::remove(path, error);
    }
    return {};
}

std::string Joined(const std::map<std::string, platform::SceneManager::Builder>& scenes) {
    std::string names;
    for (const auto& [name, builder] : scenes) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

// The checks that need the values parsed, in the order they are made; the exit status of the
// first that fails, or nullopt.
std::optional<int> CheckParsed(const Options& options, std::ostream& err) {
    if (!options.dataDirectory.empty()) {
        if (const std::string problem = PrepareDataDirectory(options.dataDirectory);
            !problem.empty()) {
            return UsageError(err, "--data-dir", problem);
        }
    }
    if (!options.screenshot.empty()) {
        if (const std::string problem = CheckWritableFile(options.screenshot); !problem.empty()) {
            return UsageError(err, "--screenshot", problem);
        }
    }
    // The window and the offscreen image start at the default size; insets must leave some of it.
    // Summed wide: two insets near the largest int must not wrap round to a small sum.
    const std::vector<int>& insets = options.safeAreaInsets;
    const auto sum = [&insets](std::size_t a, std::size_t b) {
        return int64_t{insets[a]} + int64_t{insets[b]};
    };
    if (!insets.empty() && (sum(0, 1) >= platform::RenderSystem::DefaultScreenWidth ||
                            sum(2, 3) >= platform::RenderSystem::DefaultScreenHeight)) {
        return UsageError(
            err, "--safe-area-insets",
            fmt::format("{0},{1},{2},{3} leave no safe area on the {4} x {5} screen", insets[0],
                        insets[1], insets[2], insets[3], platform::RenderSystem::DefaultScreenWidth,
                        platform::RenderSystem::DefaultScreenHeight));
    }
    return std::nullopt;
}

}  // namespace

int UsageError(std::ostream& err, std::string_view option, std::string_view message) {
    err << option << ": " << message << "\nRun with --help for more information.\n";
    return 2;
}

std::variant<Options, int> ParseOptions(int argc, const char* const* argv, std::ostream& out,
                                        std::ostream& err) {
    Options options;
    // The scenes of the levels read, for --scene to check its name against.
    std::map<std::string, platform::SceneManager::Builder> scenes;
    CLI::App app{"Stormrunner: run the path, strike the zombies, reach the goal."};
    app.set_version_flag("--version", std::string("stormrunner ") + STORMRUNNER_VERSION);
    app.add_flag("--check-levels", options.checkLevels,
                 "Check every level file, print a line per file and exit (status 1 when one is "
                 "refused)");
    // Runs even when the option is not given (then with the default folder), and before the
    // options below are checked, so that --scene knows the level scenes. Only that default
    // may be empty: an empty value given is a mistake.
    // (The parser hands the callback the default as if it were given, so ask the arguments.)
    const bool levelsGiven =
        std::any_of(argv + std::min(argc, 1), argv + argc, [](const char* arg) {
            return std::string_view(arg) == "--levels" ||
                   std::string_view(arg).starts_with("--levels=");
        });
    app.add_option_function<std::string>(
           "--levels",
           [&options, &scenes, levelsGiven](const std::string& directory) {
               if (directory.empty() && levelsGiven) {
                   throw CLI::ValidationError("--levels", "must not be empty");
               }
               std::error_code error;
               if (!directory.empty() && !std::filesystem::is_directory(directory, error)) {
                   throw CLI::ValidationError("--levels", "\"" + directory + "\" is not a folder");
               }
               options.levels = shell::LevelLibrary::Load(directory);
               scenes = content::Scenes(options.levels);
           },
           "Load the level files (level1.json, level2.json, ...) from DIR instead of the game's "
           "assets/levels")
        ->type_name("DIR")
        ->default_str("")
        ->force_callback();
    app.add_flag("--autoplay", options.autoplay,
                 "Let the autopilot play: it taps, aims and strikes through the same touch input "
                 "as a finger, and presses the panels' buttons");
    app.add_flag("--autoplay-idle", options.autoplayIdle,
                 "Let the autopilot tap to start and press the panels' buttons, but never strike");
    app.add_flag("--autoplay-switches", options.autoplaySwitches,
                 "With the autopilot: before each level's first tap, open the settings panel, flip "
                 "one of its switches (a different one each level) and close it");
    app.add_option("--until-clears", options.untilClears,
                   "With the autopilot: quit once K levels are cleared and their rewards saved "
                   "(status 1 if --frames runs out first)")
        ->type_name("K")
        ->check(WholeNumber(1, INT32_MAX));
    app.add_option("--until-deaths", options.untilDeaths,
                   "With the autopilot: quit once the player has died K times and the level has "
                   "been loaded again (status 1 if --frames runs out first)")
        ->type_name("K")
        ->check(WholeNumber(1, INT32_MAX));
    CLI::Option* headlessFlag =
        app.add_flag("--headless", options.headless,
                     "Run without a window, sound device or real time (fixed 1/60 s frames)");
    app.add_option("--screenshot", options.screenshot,
                   "Render offscreen in fixed 1/60 s frames (no display needed) and write the last "
                   "frame before exit to FILE as a PNG")
        ->type_name("FILE")
        ->check(NotEmpty())
        ->excludes(headlessFlag);
    app.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(NotEmpty())
        ->check(CLI::Validator(
            [](const std::string& text) {
                int value = 0;
                const bool whole = CLI::detail::lexical_cast(text, value) && value >= 0;
                return whole ? std::string() : "must be a whole number of frames, 0 or more";
            },
            "FRAMES"));
    app.add_option("--scene", options.startScene, "Start in this scene instead of the boot scene")
        ->type_name("NAME")
        ->check(NotEmpty())
        ->check(CLI::Validator(
            [&scenes](const std::string& name) {
                return scenes.contains(name)
                           ? std::string()
                           : "no scene is called \"" + name + "\"; known scenes: " + Joined(scenes);
            },
            "NAME"));
    app.add_option("--data-dir", options.dataDirectory,
                   "Keep the save file and other game data in DIR instead of the user's data "
                   "directory")
        ->type_name("DIR")
        ->check(NotEmpty())
        ->check(CLI::Validator(
            [](const std::string& path) {
                std::error_code error;
                const bool usable = !std::filesystem::exists(path, error) ||
                                    std::filesystem::is_directory(path, error);
                return usable ? std::string() : "\"" + path + "\" exists and is not a directory";
            },
            "DIR"));
    app.add_option("--seed", options.seed, "Seed of every random draw, to reproduce a run exactly")
        ->type_name("N")
        ->check(NotEmpty())
        ->check(WholeNumber(uint32_t{0}, UINT32_MAX));
    app.add_option("--safe-area-insets", options.safeAreaInsets,
                   "Pretend the screen has a notch or bars: pixels left out of the safe area at "
                   "the left, right, top and bottom edges, as L,R,T,B")
        ->type_name("L,R,T,B")
        ->delimiter(',')
        ->expected(4)
        ->check(NotEmpty())
        ->check(WholeNumber(0, INT32_MAX, "a whole number of pixels"));
    app.add_flag("--verbose", options.verbose,
                 "Also print the engine's own lines (audio backend, scene loads, SDK calls)");
    app.add_flag("--debug-console", options.debugConsole,
                 "Keep the development overlay: F1 or the middle mouse button shows the log, FPS, "
                 "memory and timings");
    CLI::Option* recordOption =
        app.add_option("--record", options.recordPath,
                       "Record the run (its seed, version, level files and every input) to FILE")
            ->type_name("FILE")
            ->check(NotEmpty());
    CLI::Option* replayOption =
        app.add_option("--replay", options.replayPath,
                       "Play a recorded run back in fixed 1/60 s frames, ignoring live input, and "
                       "exit where the recording ended")
            ->type_name("FILE")
            ->check(NotEmpty())
            ->excludes(recordOption)
            ->excludes("--autoplay")
            ->excludes("--autoplay-idle")
            ->excludes("--autoplay-switches")
            ->excludes("--seed")
            ->excludes("--scene");
    app.add_flag("--replay-anyway", options.replayAnyway,
                 "Play a replay recorded by another version or with other level files")
        ->needs(replayOption);
    app.add_option("--digest-every", options.digestEvery,
                   "Print the game state's digest (\"digest FRAME HEX\") every N frames, from "
                   "the first")
        ->type_name("N")
        ->check(WholeNumber(1, INT32_MAX));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version exit 0; every bad option or value is a usage error, status 2.
        const int status = app.exit(error, out, err);
        return status == 0 ? 0 : 2;
    }
    if (const std::optional<int> status = CheckParsed(options, err)) {
        return *status;
    }
    return options;
}

}  // namespace app

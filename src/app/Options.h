#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/Scenes.h"
#include "shell/LevelLibrary.h"

namespace app {

// What the command line asks of one run of the game.
struct Options {
    bool checkLevels = false;  // check the level files and exit
    bool headless = false;
    std::string screenshot;  // render offscreen and write the last frame here, when not empty
    int frames = -1;         // -1: until the game, the player or a signal ends the run
    std::string startScene = content::BootSceneName;
    std::string dataDirectory;  // empty: the platform's
    std::optional<uint32_t> seed;
    std::vector<int> safeAreaInsets;  // empty, or left, right, top and bottom
    bool verbose = false;
    bool debugConsole = false;

    bool autoplay = false;
    bool autoplayIdle = false;
    bool autoplaySwitches = false;
    std::optional<int32_t> untilClears;
    std::optional<int32_t> untilDeaths;

    std::string recordPath;
    std::string replayPath;
    bool replayAnyway = false;
    int digestEvery = 0;  // 0: no digest lines

    // The level files of --levels (or the game's own), read while the command line is checked:
    // --scene may name one of their scenes.
    shell::LevelLibrary levels;
};

// Reads the command line (argv[0] is the program) and checks what it names: the data directory
// is made if missing and must take files, a screenshot's file must be writable, the safe-area
// insets must leave some of the screen. Answers the options to run with, or the exit status when
// the program is to end at once: 0 after --help or --version (their text on `out`), 2 after a
// usage error (its message on `err`).
std::variant<Options, int> ParseOptions(int argc, const char* const* argv, std::ostream& out,
                                        std::ostream& err);

// Writes a usage error found after parsing the way the parser writes its own, and answers its
// exit status, 2.
int UsageError(std::ostream& err, std::string_view option, std::string_view message);

}  // namespace app

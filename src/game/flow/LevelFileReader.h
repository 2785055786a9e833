#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/flow/LevelContext.h"

namespace game {

// Reads and checks one level file (JSON; docs/levels.md describes it). A file is taken whole or
// refused whole: any problem gives one line naming the file, the field and what is wrong with it,
// and no level. Sizes are bounded (file, nesting, list lengths, coordinates), so no file can make
// the game run out of memory or time.
class LevelFileReader {
public:
    static constexpr int32_t FormatVersion = 1;               // the "format" this game reads
    static constexpr std::size_t MaxFileBytes = 1024 * 1024;  // larger files are refused unread

    // What one level may hold: what a phone can step and draw in a frame, with every one of them
    // at its most at once (bench/WorstLevelBench.cpp measures that level).
    static constexpr std::size_t MaxPathPoints = 256;
    static constexpr std::size_t MaxZombies = 64;
    static constexpr std::size_t MaxWakeVolumes = 64;
    static constexpr std::size_t MaxDrumCans = 64;
    static constexpr std::size_t MaxScenery = 256;
    static constexpr int32_t MaxBuildingsInRow = 64;
    static constexpr int32_t MaxBuildings = 1024;  // town blocks of all rows together

    struct Result {
        std::shared_ptr<const LevelContext> level;  // null when refused
        std::string error;  // "<file>: <field>: <problem>" when refused, else empty
    };

    // `text` is the file's content; `level` and `fileName` name it in the level and messages.
    static Result Read(std::string_view text, int32_t level, std::string_view fileName);
    // Reads the file at `path` (at most MaxFileBytes of it) and then as above.
    static Result ReadFile(const std::string& path, int32_t level);
};

}  // namespace game

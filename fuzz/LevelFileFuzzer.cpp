// libFuzzer target of the level-file reader. Every input must either be refused with one line
// naming the file, or give a level that keeps the promises the level builder relies on.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/flow/LevelFileReader.h"
#include "platform/core/Log.h"

namespace {

// Uses abort rather than assert, so the checks still run in builds that define NDEBUG.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckLevel(const game::LevelContext& level) {
    const game::LevelContext::Area& ground = level.Ground();
    Require(level.PathPoints().size() >= 2);
    // A NaN distance fails this comparison too, so it aborts just as a negative one does.
    Require(level.DistanceToGoal() >= 0.0f);
    Require(level.DistanceToGoal() <= level.MovePath().Length());
    for (const auto& point : level.PathPoints()) {
        Require(ground.Contains(point));
    }
    for (const auto& zombie : level.Zombies()) {
        Require(ground.Contains(zombie.position));
    }
    for (const auto& can : level.DrumCans()) {
        Require(ground.Contains(can.position));
    }
    for (const auto& volume : level.WakeVolumes()) {
        Require(!volume.zombies.empty());
        // The indices point into Zombies(), so one equal to its size is already out of range: with
        // 3 zombies, 0 to 2 pass and 3 aborts.
        for (const std::size_t index : volume.zombies) {
            Require(index < level.Zombies().size());
        }
    }
    Require(level.CameraOffset().y > 0.0f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const game::LevelFileReader::Result result =
        game::LevelFileReader::Read(input, 1, "level1.json");
    // The outcomes exclude each other: a level comes with an empty error, a null level with a
    // message.
    if (result.level != nullptr) {
        Require(result.error.empty());
        CheckLevel(*result.level);
    } else {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the name is the one passed to Read.
        Require(result.error.rfind("level1.json: ", 0) == 0);
        Require(result.error.find('\n') == std::string::npos);
    }
    return 0;
}

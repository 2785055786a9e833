#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace tools {

// A recorded run: what it started from and every input that reached the game, frame by frame.
// The file layout is described in docs/replays.md; ReplayWriter writes it, ReplayReader reads it.
struct Replay {
    static constexpr char Magic[4] = {'S', 'R', 'R', 'P'};
    static constexpr uint16_t FormatVersion = 1;
    // Bounds the reader holds every file to, so that no count in a file makes it allocate much.
    static constexpr std::size_t MaxTextLength = 255;
    static constexpr std::size_t MaxLevels = 999;
    static constexpr std::size_t MaxEventsPerFrame = 4096;
    // Hours of play even for a finger that never lifts (a move a frame), and what they take in
    // memory stays well under a hundred megabytes.
    static constexpr std::size_t MaxEvents = 1'000'000;
    static constexpr std::size_t MaxFileBytes = 32u << 20;
    // The frame count that marks the record ending a run that stopped normally.
    static constexpr uint16_t EndMark = 0xFFFF;

    struct Level {
        std::string fileName;
        uint64_t hash = 0;  // of the file's bytes (HashBytes)
        bool operator==(const Level&) const = default;
    };
    struct Frame {
        int64_t number = 0;  // 0 for the run's first frame
        std::vector<platform::InputEvent> events;
    };

    uint32_t seed = 0;
    std::string gameVersion;
    std::string startScene;
    std::vector<Level> levels;
    std::vector<Frame> frames;  // only frames with input, in increasing order
    int64_t frameCount = 0;     // frames the run lasted (up to its last whole record)
    bool complete = false;      // the run ended normally, not by a crash or a kill

    // 64-bit FNV-1a: the level files' content hash.
    static uint64_t HashBytes(const std::string& bytes);
};

}  // namespace tools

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
    // A day of play: some 5.5 million frames of six bytes.
    static constexpr std::size_t MaxFileBytes = 32u << 20;
    // More fingers than any touch screen tracks (phones follow ten). Every finger down costs
    // the input system some work for each finger that goes down after it, so this bound keeps
    // a frame's cost in proportion to its events.
    static constexpr std::size_t MaxFingersDown = 32;
    // The frame count that marks the record ending a run that stopped normally.
    static constexpr uint16_t EndMark = 0xFFFF;
    static constexpr std::size_t EndRecordBytes = 6;
    // How far the end record may lie beyond the last frame record. Every frame has a record,
    // so a run's end is the frame after its last; the first recordings wrote a record only
    // every 60 frames when nothing happened, and ten seconds leaves room for those.
    static constexpr int64_t MaxFramesAfterLastRecord = 600;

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
    // A text from a file as it may be shown in a one-line message: every byte outside
    // printable ASCII as '?'.
    static std::string Shown(const std::string& text);

    // The level files `fileNames` of `directory` by name and content hash, as a header keeps
    // them. Each is read as the level loader reads it: a regular file of at most the size a
    // level file may have (anything else, a link to a device or a named pipe among them, is
    // never read in full and never waited for); one that cannot be read has hash 0.
    static std::vector<Level> HashLevelFiles(const std::string& directory,
                                             const std::vector<std::string>& fileNames);
    // Why this recording would not play the game of `levels` (the level files that game has)
    // as it was recorded: a level file of either side that the other lacks or has with other
    // content. Empty when every one of them matches.
    std::string LevelMismatch(const std::vector<Level>& levels) const;
};

}  // namespace tools

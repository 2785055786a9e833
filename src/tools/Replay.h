#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace tools {

// A recorded run: what it started from and every input that reached the game, frame by frame.
// The file layout is described in docs/replays.md; ReplayWriter writes it, ReplayReader reads it.
struct Replay {
    static constexpr char Magic[4] = {'S', 'R', 'R', 'P'};
    // Version 2 added the start save; version 1 files are still read (their start is unknown).
    static constexpr uint16_t FormatVersion = 2;
    static constexpr uint16_t OldestFormatVersion = 1;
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
    // The save file the game keeps in its data directory (SaveDataManager's), and the most of it
    // a recording keeps: a save is a few hundred bytes; a larger one is not the game's.
    static constexpr std::string_view SaveFileName = "svf.sv";
    static constexpr std::size_t MaxStartSaveBytes = 64 * 1024;

    // The save file the run started from, which decides where it starts (the saved level) and
    // all it pays or unlocks. A replay plays from it, never from the player's own save.
    enum class EStartSave : uint8_t {
        Fresh = 0,     // there was none: the run started from the default record
        Recorded = 1,  // its bytes are startSave
        Unknown = 2,   // not recorded: a version 1 file, or a save that could not be read
    };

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
    EStartSave startSaveKind = EStartSave::Unknown;
    std::string startSave;      // the save file's bytes, when Recorded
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

    // Takes the start save from the save file of data directory `directory` as it is now (before
    // the run reads it): Fresh without a directory or a file, Unknown when the file cannot be
    // read whole (not a regular file, larger than MaxStartSaveBytes).
    void TakeStartSave(const std::optional<std::string>& directory);
    // Puts the start save in `directory`, the fresh data directory a replay plays in: the save
    // file when Recorded, nothing otherwise. False with the reason when it cannot be written.
    bool RestoreStartSave(const std::string& directory, std::string& error) const;
};

}  // namespace tools

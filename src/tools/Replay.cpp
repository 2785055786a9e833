/*
 * Gathers what a recorded run depended on: the level files' content hashes and the save it started
 * from. HashLevelFiles makes the list that LevelMismatch compares by name and hash, so both sides
 * must be hashed the same way. TakeStartSave copies the save into memory, and RestoreStartSave
 * writes that copy into another directory.
 */
#include "tools/Replay.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "game/flow/LevelFileReader.h"
#include "platform/files/BoundedFileReader.h"

namespace tools {

namespace {

// The result points into `levels`, so it holds only while that vector is neither changed nor
// destroyed.
const Replay::Level* Named(const std::vector<Replay::Level>& levels, const std::string& fileName) {
    const auto found = std::find_if(levels.begin(), levels.end(), [&](const Replay::Level& level) {
        return level.fileName == fileName;
    });
    return found != levels.end() ? &*found : nullptr;
}

}  // namespace

uint64_t Replay::HashBytes(const std::string& bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        // Without the cast a negative char would be sign-extended: 0xFF would flip all 64 bits of
        // the hash instead of the low eight.
        hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
    }
    return hash;
}

std::string Replay::Shown(const std::string& text) {
    std::string shown = text;
    for (char& c : shown) {
        // Where char is signed, bytes from 0x80 up are negative and caught by the first test;
        // where it is unsigned, by the second.
        if (c < 0x20 || c > 0x7e) {
            c = '?';
        }
    }
    return shown;
}

std::vector<Replay::Level> Replay::HashLevelFiles(const std::string& directory,
                                                  const std::vector<std::string>& fileNames) {
    std::vector<Level> levels;
    levels.reserve(fileNames.size());
    for (const std::string& fileName : fileNames) {
        const platform::BoundedFileReader::Result file = platform::BoundedFileReader::Read(
            (std::filesystem::path(directory) / fileName).string(),
            game::LevelFileReader::MaxFileBytes);
        levels.push_back({.fileName = fileName, .hash = file ? HashBytes(file.bytes) : 0});
    }
    return levels;
}

std::string Replay::LevelMismatch(const std::vector<Level>& here) const {
    for (const Level& recorded : levels) {
        const Level* level = Named(here, recorded.fileName);
        if (level == nullptr || level->hash != recorded.hash) {
            return "was recorded with another " + Shown(recorded.fileName);
        }
    }
    // The first pass has compared the contents; this one finds extra files: recorded {a} against
    // {a, b} here gets past the first and is reported for b.
    for (const Level& level : here) {
        if (Named(levels, level.fileName) == nullptr) {
            return "was recorded without " + Shown(level.fileName);
        }
    }
    return {};
}

void Replay::TakeStartSave(const std::optional<std::string>& directory) {
    // Reset first, so that a second call keeps no bytes of an earlier save.
    startSave.clear();
    startSaveKind = EStartSave::Fresh;
    if (!directory) {
        return;
    }
    platform::BoundedFileReader::Result file = platform::BoundedFileReader::Read(
        (std::filesystem::path(*directory) / SaveFileName).string(), MaxStartSaveBytes);
    if (file) {
        startSaveKind = EStartSave::Recorded;
        startSave = std::move(file.bytes);
    } else if (file.problem != platform::FileProblem::Missing) {
        startSaveKind = EStartSave::Unknown;
    }
}

bool Replay::RestoreStartSave(const std::string& directory, std::string& error) const {
    if (startSaveKind != EStartSave::Recorded) {
        return true;
    }
    const std::string path = (std::filesystem::path(directory) / SaveFileName).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr &&
                   std::fwrite(startSave.data(), 1, startSave.size(), file) == startSave.size();
    if (file != nullptr) {
        // fwrite may only fill a buffer, so the write counts once fclose has flushed it; fclose
        // stands first in the && so that the file is closed even after a failed write.
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
    }
    return written;
}

}  // namespace tools

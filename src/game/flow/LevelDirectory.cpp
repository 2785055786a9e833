/*
 * Turns a folder of level files into reports, then into the level sequence the game plays. Load
 * picks files by name, has each candidate read on its own and sorts the outcomes, refused ones
 * included. ToGameContext takes such a list and keeps just the entries that carry a context, so a
 * refused file leaves a gap rather than shifting later levels.
 */
#include "game/flow/LevelDirectory.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "game/flow/LevelFileReader.h"
#include "platform/files/AssetDirectory.h"

namespace game {

namespace {

// The level number of "level<N>.json" (N from 1 to MaxLevel, no leading zeros); 0 for a file
// named like a level file but not quite; -1 for any other file.
int32_t LevelNumberOf(const std::string& name) {
    constexpr std::string_view prefix = "level";
    constexpr std::string_view suffix = ".json";
    if (name.size() < prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return -1;
    }
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The order of these tests matters: for "level.json" there are no digits, from_chars reports
    // an error, and front() is not reached on an empty string. "level7.json" gives 7, while
    // "level07.json", "level7a.json" and "level1000.json" give 0.
    const bool canonical = error == std::errc() && end == digits.data() + digits.size() &&
                           digits.front() != '0' && number >= 1 &&
                           number <= LevelDirectory::MaxLevel;
    return canonical ? number : 0;
}

}  // namespace

std::vector<LevelDirectory::FileReport> LevelDirectory::Load(const std::string& directory) {
    std::vector<FileReport> reports;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened fills `error` instead of
    // throwing.
    std::filesystem::directory_iterator entries(directory, error);
    if (error) {
        reports.push_back({.fileName = directory,
                           .level = 0,
                           .context = nullptr,
                           .error = directory + ": (folder): cannot be read: " + error.message()});
        return reports;
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        const int32_t level = LevelNumberOf(name);
        if (level < 0) {
            continue;
        }
        if (level == 0) {
            reports.push_back({.fileName = name,
                               .level = 0,
                               .context = nullptr,
                               .error = name + ": (file name): is not a level number; level "
                                               "files are named level1.json to level999.json"});
            continue;
        }
        LevelFileReader::Result result = LevelFileReader::ReadFile(entry.path().string(), level);
        reports.push_back({.fileName = name,
                           .level = level,
                           .context = std::move(result.level),
                           .error = std::move(result.error)});
    }
    // Directory iteration has no specified order. Misnamed files carry level 0 and so come first,
    // by name among themselves.
    std::sort(reports.begin(), reports.end(), [](const FileReport& a, const FileReport& b) {
        return a.level != b.level ? a.level < b.level : a.fileName < b.fileName;
    });
    return reports;
}

GameContext::Settings LevelDirectory::ToGameContext(const std::vector<FileReport>& reports) {
    GameContext::Settings settings;
    int32_t highest = 0;
    for (const FileReport& report : reports) {
        if (report.context != nullptr) {
            highest = std::max(highest, report.level);
        }
    }
    // One slot more than the highest level, so that the level number is the index: levels 1, 2 and
    // 5 give six slots, with 0, 3 and 4 null.
    settings.levelContexts.resize(static_cast<std::size_t>(highest) + 1);
    for (const FileReport& report : reports) {
        if (report.context != nullptr) {
            settings.levelContexts[static_cast<std::size_t>(report.level)] = report.context;
        }
    }
    // Otherwise the default loop end stays, so the loop is not set to end before it starts.
    if (highest > settings.loopStartLevel) {
        settings.loopEndLevel = highest;
    }
    return settings;
}

std::string LevelDirectory::DefaultDirectory() {
    return platform::AssetDirectory::Find("levels");
}

}  // namespace game

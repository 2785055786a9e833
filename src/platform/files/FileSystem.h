#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The game's private files directory and whole-file writes into it.
//
// The directory is, in this order: the one named with SetDataDirectoryOverride (the command
// line's --data-dir); on Android the app's internal storage; elsewhere the per-user data
// directory of the game that SDL chooses (for example ~/.local/share/stormrunner on Linux).
class FileSystem {
public:
    // Names the directory to use instead of the platform's; an empty path returns to the
    // platform's. Set it before the first read of the directory: callers may keep the answer.
    static void SetDataDirectoryOverride(std::string path);

    // The absolute path of the directory, without a trailing separator, created when missing;
    // nullopt when the platform has none or it cannot be created.
    static std::optional<std::string> InternalFilesDirectory();

    // Replaces the file at `path` with exactly `content`, all or nothing (AtomicFileWriter).
    static bool WriteFileAtomically(const std::string& path, std::string_view content);
};

}  // namespace platform

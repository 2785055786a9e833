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

    // Moves the file (or directory) at `path` out of the way, beside it, to AsidePath(path,
    // label), or, when an earlier copy has that name (the same time stamp), to that name with
    // "-1", "-2"... after it: never over an earlier copy. Then removes the oldest such copies
    // beyond the newest `keep`. The new path, or nullopt when nothing was moved (the entry is
    // then untouched).
    static std::optional<std::string> MoveAside(const std::string& path, std::string_view label,
                                                int keep);
    // Where MoveAside would put `path` before looking for earlier copies: `path`, ".", `label`,
    // "-" and the entry's own modification time in UTC to the nanosecond, as
    // 20261224-130300-123456789, so that copies sort by age. Empty when `path` cannot be
    // examined.
    static std::string AsidePath(const std::string& path, std::string_view label);
};

}  // namespace platform

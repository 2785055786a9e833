#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

// Files of outside input that are not regular files, as a player or a mistake may put them
// where the game reads and writes. Each answers false where the platform cannot make it (the
// browser build has no named pipes); the test then skips that case.

// A named pipe with no one at either end: opening it for reading or writing the ordinary way
// would wait for ever.
inline bool MakeNamedPipe(const std::string& path) {
    return ::mkfifo(path.c_str(), S_IRUSR | S_IWUSR) == 0;
}

// A link to a device that gives bytes without end (reading) and takes them all (writing).
inline bool LinkToZeroDevice(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_character_file("/dev/zero", error)) {
        return false;
    }
    std::filesystem::create_symlink("/dev/zero", path, error);
    return !error;
}

}  // namespace testing_support

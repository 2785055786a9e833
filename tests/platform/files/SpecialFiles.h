#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

// Things that are not regular files, as a mistake may leave them where the game reads and
// writes. Each answers false where this machine cannot make one, and the test then skips that
// case. (The browser's file layer cannot tell them from files: tests/desktop-only.txt keeps
// their tests to the desktop.)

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

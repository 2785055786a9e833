/*
 * Makes the directory on construction and removes it on destruction; a filesystem failure is kept
 * as text, with the path left empty.
 */
#include "app/ScratchDirectory.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace app {

ScratchDirectory::ScratchDirectory() {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        _problem = "no temporary directory: " + error.message();
        return;
    }
    std::string pattern = (temporary / "stormrunner-replay-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so the buffer must be writable and holds the
    // real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        _problem =
            "cannot make a directory in \"" + temporary.string() + "\": " + std::strerror(errno);
        return;
    }
    _path = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    if (!_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
}

}  // namespace app

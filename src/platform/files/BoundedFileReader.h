#pragma once

#include <cstddef>
#include <string>

#include "platform/files/FileProblem.h"

namespace platform {

// Reads a whole file of outside input (a level file, a replay, the save file, a queue the game
// keeps): only a regular file, opened without waiting (RegularFile), and never more than
// `maxBytes` of it, however large it claims to be or grows while it is read. So a link to
// /dev/zero, a named pipe or a huge file costs a line, not the memory or a hang.
class BoundedFileReader {
public:
    struct Result {
        FileProblem problem = FileProblem::None;
        std::string bytes;   // the whole file, when it was read
        std::string reason;  // why not, as a clause: "it is a directory, not a regular file"
        std::string error;   // the same as one line naming the file: cannot read "PATH": REASON

        explicit operator bool() const { return problem == FileProblem::None; }
    };

    static Result Read(const std::string& path, std::size_t maxBytes);
};

}  // namespace platform

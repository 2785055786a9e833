#pragma once

#include <cstdint>
#include <string>

#include "platform/files/FileProblem.h"

namespace platform {

// A regular file opened without ever waiting: the open does not block (a named pipe with no
// one at its other end would otherwise hold it for ever), and whatever the path turns out to
// be once opened (fstat) is refused unless it is a regular file. Links are followed, since a
// player may link a file on purpose; what they lead to is what is checked. Closed on
// destruction.
class RegularFile {
public:
    enum class Mode {
        Read,    // reading only
        Append,  // created when missing (readable by the user only), written at its end, and
                 // readable too
    };

    RegularFile(const std::string& path, Mode mode);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return _descriptor >= 0; }
    int Descriptor() const { return _descriptor; }
    // Its size when it was opened.
    uint64_t Size() const { return _size; }
    // Why it is not open, FileProblem::None when it is.
    FileProblem Problem() const { return _problem; }
    // The reason as a clause, such as "it is a named pipe (FIFO), not a regular file" or the
    // system's "Permission denied"; empty when open.
    const std::string& Reason() const { return _reason; }

private:
    void Refuse(FileProblem problem, std::string reason);

    int _descriptor = -1;
    uint64_t _size = 0;
    FileProblem _problem = FileProblem::None;
    std::string _reason;
};

}  // namespace platform

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// A file of text lines that keeps at most a set number of bytes, such as a queue of events
// waiting to be sent: a line that would take it beyond its limit first drops the oldest lines,
// down to three quarters of the limit, so that it is rewritten only now and then. Only a
// regular file is written (RegularFile: a named pipe or a device in its place is refused
// without waiting), or created; a link to one is followed and stays a link.
class BoundedLineFile {
public:
    BoundedLineFile(std::string path, std::size_t maxBytes);

    // Appends `line` and a newline. False, with one line naming the file and the reason in
    // `error`, when the file cannot be written or the line alone is longer than the limit.
    bool Append(std::string_view line, std::string& error) const;

private:
    // Replaces the file (of `size` bytes, open as `descriptor`) with its newest lines and `line`.
    bool Rewrite(int descriptor, std::size_t size, std::string_view line, std::string& error) const;

    std::string _path;
    std::size_t _maxBytes;
};

}  // namespace platform

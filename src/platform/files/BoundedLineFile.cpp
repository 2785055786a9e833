/*
 * Appends lines to a file and rewrites it when the next line would not fit. Append opens the file,
 * checks the size and either writes at the end or hands the open descriptor to Rewrite. Rewrite
 * reads back the newest part, drops the oldest lines and replaces the whole file through
 * AtomicFileWriter.
 */
#include "platform/files/BoundedLineFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/files/AtomicFileWriter.h"
#include "platform/files/RegularFile.h"

namespace platform {
namespace {

// A write may take only part of the bytes, so the view shrinks by what was taken until nothing is
// left.
bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

BoundedLineFile::BoundedLineFile(std::string path, std::size_t maxBytes)
    : _path(std::move(path)), _maxBytes(maxBytes) {}

bool BoundedLineFile::Append(std::string_view line, std::string& error) const {
    // The newline counts towards the limit, and this check precedes the open, so a line that can
    // never fit creates no file.
    if (line.size() + 1 > _maxBytes) {
        error = fmt::format(
            "cannot write \"{0}\": a line of {1} bytes is more than the {2} it "
            "may hold",
            _path, line.size() + 1, _maxBytes);
        return false;
    }
    const RegularFile file(_path, RegularFile::Mode::Append);
    if (!file.IsOpen()) {
        error = fmt::format("cannot write \"{0}\": {1}", _path, file.Reason());
        return false;
    }
    const auto size = static_cast<std::size_t>(file.Size());
    if (size + line.size() + 1 > _maxBytes) {
        return Rewrite(file.Descriptor(), size, line, error);
    }
    std::string bytes(line);
    bytes.push_back('\n');
    // The line and its newline are in one buffer, so they normally reach the file in one write.
    if (!WriteAll(file.Descriptor(), bytes)) {
        error = fmt::format("cannot write \"{0}\": {1}", _path, std::strerror(errno));
        return false;
    }
    return true;
}

bool BoundedLineFile::Rewrite(int descriptor, std::size_t size, std::string_view line,
                              std::string& error) const {
    // With a limit of 1000, a file of 950 bytes and a line of 99, target is 750, keep is 650 and
    // from is 300. A line larger than the target leaves keep at 0: the new file is then that line
    // alone, above three quarters but within the limit.
    const std::size_t target = _maxBytes - _maxBytes / 4;
    const std::size_t keep = target > line.size() + 1 ? target - line.size() - 1 : 0;
    const std::size_t from = size > keep ? size - keep : 0;
    std::string content(size - from, '\0');
    std::size_t filled = 0;
    while (filled < content.size()) {
        const ssize_t got = ::pread(descriptor, content.data() + filled, content.size() - filled,
                                    static_cast<off_t>(from + filled));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = fmt::format("cannot read \"{0}\": {1}", _path, std::strerror(errno));
            return false;
        }
        // The file became shorter since its size was taken; what could be read is kept.
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    // The first of the lines kept may have been cut: it goes too.
    if (from > 0) {
        // With no newline in the part kept, it is all the tail of one cut line and goes entirely.
        const std::size_t end = content.find('\n');
        content.erase(0, end == std::string::npos ? content.size() : end + 1);
    }
    content.append(line);
    content.push_back('\n');
    // The new content goes beside the file the path leads to, so a link stays a link.
    std::error_code resolved;
    std::filesystem::path real = std::filesystem::canonical(_path, resolved);
    // When the path cannot be resolved, the name as given is the target.
    AtomicFileWriter writer(resolved ? _path : real.string());
    if (!writer.Write(content) || !writer.Commit()) {
        error = fmt::format("cannot write \"{0}\": {1}", _path, std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace platform

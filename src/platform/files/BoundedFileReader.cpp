/*
 * Reads a regular file into memory while holding it to a byte limit. The size found at opening is
 * checked first, then the loop counts the bytes that really arrive, so a size that is wrong or
 * changes does not get past the limit. A refusal returns a fresh result that carries no bytes,
 * even when part of the file was already read.
 */
#include "platform/files/BoundedFileReader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fmt/format.h>

#include "platform/files/RegularFile.h"

namespace platform {
namespace {

BoundedFileReader::Result Refused(const std::string& path, FileProblem problem,
                                  std::string reason) {
    BoundedFileReader::Result result;
    result.problem = problem;
    result.error = fmt::format("cannot read \"{0}\": {1}", path, reason);
    result.reason = std::move(reason);
    return result;
}

}  // namespace

BoundedFileReader::Result BoundedFileReader::Read(const std::string& path, std::size_t maxBytes) {
    const RegularFile file(path, RegularFile::Mode::Read);
    if (!file.IsOpen()) {
        return Refused(path, file.Problem(), file.Reason());
    }
    if (file.Size() > maxBytes) {
        return Refused(
            path, FileProblem::TooLarge,
            fmt::format("it is {0} bytes, more than the {1} it may have", file.Size(), maxBytes));
    }
    Result result;
    // One byte beyond the limit tells a file that grew since it was opened.
    const std::size_t most = maxBytes + 1;
    // A size of 100 under a limit of 1000 gives 101 bytes: the spare one lets the next read report
    // the end without growing the buffer.
    result.bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(file.Size()) + 1, most));
    std::size_t filled = 0;
    while (true) {
        // A read into no space would return 0 and pass for the end of the file, so a full buffer
        // grows first.
        if (filled == result.bytes.size()) {
            if (filled == most) {
                return Refused(
                    path, FileProblem::TooLarge,
                    fmt::format("it holds more than the {0} bytes it may have", maxBytes));
            }
            // A full buffer of 101 bytes grows to 4298, or to `most` when that is less.
            result.bytes.resize(std::min(most, filled * 2 + 4096));
        }
        const ssize_t got =
            ::read(file.Descriptor(), result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Refused(path, FileProblem::Failed, std::strerror(errno));
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    result.bytes.resize(filled);
    return result;
}

}  // namespace platform

/*
 * Opens a path and keeps it only when the opened descriptor proves to be a regular file. The type
 * is read from the descriptor after the open, so the name cannot come to mean something else in
 * between. The object ends up with either a descriptor and size, or a problem and its reason; the
 * destructor closes a kept descriptor.
 */
#include "platform/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {
namespace {

std::string NotRegularReason(mode_t mode) {
    const char* what = S_ISDIR(mode)    ? "a directory"
                       : S_ISFIFO(mode) ? "a named pipe (FIFO)"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "something other than a file";
    return std::string("it is ") + what + ", not a regular file";
}

}  // namespace

RegularFile::RegularFile(const std::string& path, Mode mode) {
    // Append also opens for reading, because BoundedLineFile reads the old lines back through the
    // same descriptor. O_NONBLOCK keeps the open of a named pipe from waiting for its other end.
    const int flags = (mode == Mode::Read ? O_RDONLY : O_RDWR | O_APPEND | O_CREAT) | O_NONBLOCK |
                      O_CLOEXEC | O_NOCTTY;
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), flags, S_IRUSR | S_IWUSR);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        // Saved at once, because the stat below may change errno.
        const int error = errno;
        // A pipe with no reader or a socket refuses a non-blocking open with ENXIO, which says
        // nothing to a player: name what is there instead.
        struct stat info {};
        if (error == ENXIO && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            Refuse(FileProblem::NotRegular, NotRegularReason(info.st_mode));
        } else if (error == EISDIR) {
            // Opening a directory for writing fails here; for reading it succeeds and is refused
            // by the type check further down.
            Refuse(FileProblem::NotRegular, NotRegularReason(S_IFDIR));
        } else {
            Refuse(error == ENOENT ? FileProblem::Missing : FileProblem::Failed,
                   std::strerror(error));
        }
        return;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        const int error = errno;
        ::close(descriptor);
        Refuse(FileProblem::Failed, std::strerror(error));
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(descriptor);
        Refuse(FileProblem::NotRegular, NotRegularReason(info.st_mode));
        return;
    }
    _descriptor = descriptor;
    // The size at opening only: the file may still grow or shrink, so readers must count for
    // themselves.
    _size = static_cast<uint64_t>(info.st_size);
}

RegularFile::~RegularFile() {
    if (_descriptor >= 0) {
        ::close(_descriptor);
    }
}

void RegularFile::Refuse(FileProblem problem, std::string reason) {
    _problem = problem;
    _reason = std::move(reason);
}

}  // namespace platform

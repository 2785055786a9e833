/*
 * Takes an exclusive lock on one file in a directory and keeps its descriptor open while the
 * object lives. The constructor opens the file, checks its type and then tries the lock; only
 * success stores the descriptor, and otherwise an opened one is closed at the end. In the browser
 * build nothing is opened and the state is Held from the start.
 */
#include "platform/files/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

#if defined(__EMSCRIPTEN__)

DirectoryLock::DirectoryLock(const std::string& directory)
    : _path(directory + "/" + FileName), _state(EState::Held) {}

#else

DirectoryLock::DirectoryLock(const std::string& directory) : _path(directory + "/" + FileName) {
    // Not through a link and never waiting: the file only carries the lock.
    int descriptor = -1;
    do {
        descriptor = ::open(_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                            S_IRUSR | S_IWUSR);
    } while (descriptor < 0 && errno == EINTR);
    struct stat info {};
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0) {
        // The state is already Failed by default, so only the reason is set.
        _reason = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        _reason = "it is not a regular file";
    } else {
        int locked = -1;
        do {
            locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked == 0) {
            _state = EState::Held;
            _descriptor = descriptor;
            return;
        }
        // Another holder is an expected answer, not a failure, so the reason stays empty.
        if (errno == EWOULDBLOCK) {
            _state = EState::InUse;
        } else {
            _reason = std::strerror(errno);
        }
    }
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

#endif

DirectoryLock::~DirectoryLock() {
    if (_descriptor >= 0) {
        ::close(_descriptor);  // the lock goes with the last descriptor of the open file
    }
}

}  // namespace platform

/*
 * Carries out the steps of a whole-file replacement with plain system calls, and chooses which set
 * of them is in use. Current returns the installed set or, without one, the system's.
 */
#include "platform/files/FileOperations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

class SystemFileOperations final : public FileOperations {
public:
    int OpenForWriting(const std::string& path) override {
        // Never through a link, never waiting on a named pipe, and only ever a regular file:
        // what is written here is renamed over a save.
        const int fd =
            ::open(path.c_str(),
                   O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                   S_IRUSR | S_IWUSR);
        struct stat info {};
        // The type is checked on the open descriptor, not the name, so it describes exactly what
        // will be written.
        if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
            ::close(fd);
            // Set after the close, which may change errno itself.
            errno = EINVAL;
            return -1;
        }
        return fd;
    }
    // One system call with no retry: a short count or an interruption is left to the caller.
    long Write(int fd, const char* data, std::size_t size) override {
        return static_cast<long>(::write(fd, data, size));
    }
    bool Flush(int fd) override { return ::fsync(fd) == 0; }
    bool Close(int fd) override { return ::close(fd) == 0; }
    bool Rename(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0;
    }
    bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }
    // A rename changes the directory, not the file, so flushing the file alone does not make the
    // new name durable.
    bool FlushDirectory(const std::string& directory) override {
        const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        const bool flushed = ::fsync(fd) == 0;
        ::close(fd);
        return flushed;
    }
};

FileOperations* installed = nullptr;

}  // namespace

FileOperations& FileOperations::System() {
    static SystemFileOperations system;
    return system;
}

// Decided at each call: a writer that already holds the reference is not switched by a later
// Install.
FileOperations& FileOperations::Current() {
    return installed != nullptr ? *installed : System();
}

void FileOperations::Install(FileOperations* operations) {
    installed = operations;
}

}  // namespace platform

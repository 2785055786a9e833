#include "platform/files/AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace platform {
namespace {

bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes a rename inside `directory` durable. Some file systems cannot flush a directory; the
// rename has happened and is visible by then, so that is not reported as a failed write.
void FlushDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string DirectoryOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string path)
    : _path(std::move(path)), _temporaryPath(TemporaryPath(_path)) {}

AtomicFileWriter::~AtomicFileWriter() {
    if (_written) {
        ::unlink(_temporaryPath.c_str());
    }
}

std::string AtomicFileWriter::TemporaryPath(const std::string& path) {
    return path + ".tmp";
}

bool AtomicFileWriter::RemoveLeftover(const std::string& path) {
    const std::string temporary = TemporaryPath(path);
    std::error_code error;
    const std::filesystem::file_type type =
        std::filesystem::symlink_status(temporary, error).type();
    if (type != std::filesystem::file_type::regular &&
        type != std::filesystem::file_type::symlink) {
        return false;
    }
    return ::unlink(temporary.c_str()) == 0;
}

bool AtomicFileWriter::Write(std::string_view content) {
    _written = false;
    const int fd =
        ::open(_temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return false;
    }
    const bool flushed = WriteAll(fd, content) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!flushed || !closed) {
        ::unlink(_temporaryPath.c_str());
        return false;
    }
    _written = true;
    return true;
}

bool AtomicFileWriter::Commit() {
    if (!_written) {
        return false;
    }
    if (std::rename(_temporaryPath.c_str(), _path.c_str()) != 0) {
        return false;  // the destructor removes the temporary file
    }
    _written = false;
    FlushDirectory(DirectoryOf(_path));
    return true;
}

}  // namespace platform

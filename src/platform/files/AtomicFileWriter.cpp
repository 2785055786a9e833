#include "platform/files/AtomicFileWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "platform/files/FileSystem.h"

namespace platform {
namespace {

bool WriteAll(FileOperations& operations, int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const long written = operations.Write(fd, data, left);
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

// Whatever sits at the temporary path and is not a regular file is nobody's save, and it would
// stop every save for good (a directory, a link the open does not follow) or make the open
// write into it (a named pipe, a device). A directory may hold something, so it is moved aside;
// anything else goes.
void ClearTheWay(const std::string& temporary) {
    struct stat info {};
    if (::lstat(temporary.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return;
    }
    if (S_ISDIR(info.st_mode)) {
        constexpr int KeptDirectoryCount = 5;
        FileSystem::MoveAside(temporary, "in-the-way", KeptDirectoryCount);
    } else {
        ::unlink(temporary.c_str());
    }
}

std::string DirectoryOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string path, FileOperations& operations)
    : _operations(operations), _path(std::move(path)), _temporaryPath(TemporaryPath(_path)) {}

AtomicFileWriter::~AtomicFileWriter() {
    if (_written) {
        _operations.Remove(_temporaryPath);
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
    ClearTheWay(_temporaryPath);
    const int fd = _operations.OpenForWriting(_temporaryPath);
    if (fd < 0) {
        return false;
    }
    const bool flushed = WriteAll(_operations, fd, content) && _operations.Flush(fd);
    const bool closed = _operations.Close(fd);
    if (!flushed || !closed) {
        _operations.Remove(_temporaryPath);
        return false;
    }
    _written = true;
    return true;
}

bool AtomicFileWriter::Commit() {
    if (!_written) {
        return false;
    }
    if (!_operations.Rename(_temporaryPath, _path)) {
        return false;  // the destructor removes the temporary file
    }
    _written = false;
    // Some file systems cannot flush a directory; the rename has happened and is visible by
    // then, so that is not reported as a failed write.
    _operations.FlushDirectory(DirectoryOf(_path));
    return true;
}

}  // namespace platform

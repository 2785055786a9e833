#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The file operations a whole-file replacement is made of, one call each, as the system gives
// them: every failure returns false (or -1) with errno set. The system's own set is System();
// a test installs another in its place to make the disk fail or the process stop at any step.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    // Creates or truncates the regular file `path` for writing, readable by the user only,
    // without following a link or waiting. A descriptor or -1 (also when `path` is a link, a
    // named pipe, a device or a directory).
    virtual int OpenForWriting(const std::string& path) = 0;
    // Writes at most `size` bytes; the count written (possibly fewer) or -1.
    virtual long Write(int fd, const char* data, std::size_t size) = 0;
    // Flushes what was written to `fd` to the disk.
    virtual bool Flush(int fd) = 0;
    virtual bool Close(int fd) = 0;
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool Remove(const std::string& path) = 0;
    // Makes the entries of `directory` (a rename into it) durable.
    virtual bool FlushDirectory(const std::string& directory) = 0;

    static FileOperations& System();
    // The set whole-file writes use: System() unless a test installed another.
    static FileOperations& Current();
    // Makes `operations` the current set (nullptr: the system's again). The caller keeps it
    // alive while it is installed.
    static void Install(FileOperations* operations);
};

}  // namespace platform

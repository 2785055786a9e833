#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileOperations.h"

namespace testing_support {

// The system's file operations with a model of what the disk holds for good beside them, so
// that a test can fail any step with an error of its choice, or stop the process after any step
// and then see the directory as a power cut would leave it.
//
// The model follows what the system promises and no more: a file's content is on the disk as
// of its last Flush, and the entries of a directory (created, renamed, removed files) as of its
// last FlushDirectory. Files that existed before their first use here count as on the disk.
class FaultInjectingFileOperations final : public platform::FileOperations {
public:
    enum class Step { Open, Write, Flush, Close, Rename, Remove, FlushDirectory };

    // Installs itself as the current set; the destructor puts the system's back.
    FaultInjectingFileOperations();
    ~FaultInjectingFileOperations() override;
    FaultInjectingFileOperations(const FaultInjectingFileOperations&) = delete;
    FaultInjectingFileOperations& operator=(const FaultInjectingFileOperations&) = delete;

    // The next `count` steps of kind `step` (all later ones with count 0) fail with `error`
    // and change nothing.
    void Fail(Step step, int error, int count = 0);
    // After `steps` more steps the process counts as stopped: every later step fails with EIO
    // and changes nothing, as if it never ran.
    void StopAfter(int steps);
    // Writes take at most `bytes` at a time, so a content is written in several steps.
    void LimitWritesTo(std::size_t bytes) { _writeLimit = bytes; }

    // The steps that ran so far, in order.
    const std::vector<Step>& Steps() const { return _steps; }
    // Puts on the disk what a power cut now would leave of every file these operations touched:
    // unflushed content and unflushed directory entries are lost.
    void DropUnflushed();

private:
    struct File {
        std::string written;
        std::string flushed;
    };

    bool Begin(Step step);
    int Adopt(const std::string& path);

    int OpenForWriting(const std::string& path) override;
    long Write(int fd, const char* data, std::size_t size) override;
    bool Flush(int fd) override;
    bool Close(int fd) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    bool FlushDirectory(const std::string& directory) override;

    platform::FileOperations& _system = platform::FileOperations::System();
    std::map<Step, std::pair<int, int>> _failures;  // step -> (errno, count left; 0: all)
    std::optional<int> _stepsLeft;
    std::size_t _writeLimit = 0;
    std::vector<Step> _steps;

    std::vector<File> _files;
    std::map<std::string, std::optional<int>> _entries;         // name -> file, as seen now
    std::map<std::string, std::optional<int>> _flushedEntries;  // name -> file, on the disk
    std::map<int, int> _open;                                   // descriptor -> file
};

}  // namespace testing_support

/*
 * Passes file operations on to the system while keeping a model of what a power cut would leave.
 * Every operation first asks Begin, which may refuse it with a chosen errno; one that gets through
 * runs for real and is then entered in the model. Names map to indices in _files, once as seen now
 * and once as on the disk: Flush makes content last, FlushDirectory makes names last.
 * DropUnflushed writes the lasting state back over the real files.
 */
#include "support/FaultInjectingFileOperations.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testing_support {

FaultInjectingFileOperations::FaultInjectingFileOperations() {
    platform::FileOperations::Install(this);
}

FaultInjectingFileOperations::~FaultInjectingFileOperations() {
    platform::FileOperations::Install(nullptr);
}

void FaultInjectingFileOperations::Fail(Step step, int error, int count) {
    _failures[step] = {error, count};
}

void FaultInjectingFileOperations::StopAfter(int steps) {
    _stepsLeft = steps;
}

// Decides whether a step runs. The stop is checked first, then a planned failure; only a step that
// passes both uses up the budget and is recorded. After StopAfter(2), two steps take the budget
// from 2 to 1 to 0, and the third fails with EIO.
bool FaultInjectingFileOperations::Begin(Step step) {
    if (_stepsLeft && *_stepsLeft <= 0) {
        errno = EIO;
        return false;
    }
    const auto failure = _failures.find(step);
    if (failure != _failures.end()) {
        errno = failure->second.first;
        // A count that starts at 0 is not counted down, so that failure stays. A count of 1 drops
        // to 0 here and is erased, and the next step of the kind can run.
        if (failure->second.second > 0 && --failure->second.second == 0) {
            _failures.erase(failure);
        }
        return false;
    }
    if (_stepsLeft) {
        --*_stepsLeft;
    }
    _steps.push_back(step);
    return true;
}

// Returns the index in _files for a name, or -1 when it has no file. An existing file is read into
// the model on first use.
int FaultInjectingFileOperations::Adopt(const std::string& path) {
    const auto known = _entries.find(path);
    if (known != _entries.end()) {
        return known->second.value_or(-1);
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        // Remembered as absent on both sides, so a file renamed to this name later is lost in a
        // power cut until its directory is flushed.
        _entries[path] = std::nullopt;
        _flushedEntries[path] = std::nullopt;
        return -1;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    _files.push_back({content, content});
    const int file = static_cast<int>(_files.size()) - 1;
    _entries[path] = file;
    _flushedEntries[path] = file;
    return file;
}

int FaultInjectingFileOperations::OpenForWriting(const std::string& path) {
    if (!Begin(Step::Open)) {
        return -1;
    }
    const int fd = _system.OpenForWriting(path);
    if (fd < 0) {
        return fd;
    }
    int file = Adopt(path);
    if (file < 0) {
        _files.push_back({});
        file = static_cast<int>(_files.size()) - 1;
        _entries[path] = file;
    }
    // Only `written` is emptied; `flushed` is left alone until the next Flush.
    _files[static_cast<std::size_t>(file)].written.clear();
    _open[fd] = file;
    return fd;
}

long FaultInjectingFileOperations::Write(int fd, const char* data, std::size_t size) {
    if (!Begin(Step::Write)) {
        return -1;
    }
    // Makes a short write: with a limit of 4, ten bytes take steps of 4, 4 and 2 if the caller
    // goes on with the rest.
    if (_writeLimit > 0 && size > _writeLimit) {
        size = _writeLimit;
    }
    const long written = _system.Write(fd, data, size);
    if (written > 0 && _open.contains(fd)) {
        _files[static_cast<std::size_t>(_open[fd])].written.append(
            data, static_cast<std::size_t>(written));
    }
    return written;
}

bool FaultInjectingFileOperations::Flush(int fd) {
    if (!Begin(Step::Flush) || !_system.Flush(fd)) {
        return false;
    }
    if (_open.contains(fd)) {
        File& file = _files[static_cast<std::size_t>(_open[fd])];
        file.flushed = file.written;
    }
    return true;
}

bool FaultInjectingFileOperations::Close(int fd) {
    if (!Begin(Step::Close)) {
        // A stopped process still lets go of its descriptors.
        _system.Close(fd);
        _open.erase(fd);
        return false;
    }
    // Forgotten because the system may give the same number to another file later, whose writes
    // would then go to the wrong entry.
    _open.erase(fd);
    return _system.Close(fd);
}

bool FaultInjectingFileOperations::Rename(const std::string& from, const std::string& to) {
    if (!Begin(Step::Rename)) {
        return false;
    }
    // Both names are taken in before the real rename, which removes `from` and replaces what `to`
    // held.
    Adopt(from);
    Adopt(to);
    if (!_system.Rename(from, to)) {
        return false;
    }
    // Only the current names change. Until FlushDirectory, the model of the disk still has both
    // names as they were.
    _entries[to] = _entries[from];
    _entries[from] = std::nullopt;
    return true;
}

bool FaultInjectingFileOperations::Remove(const std::string& path) {
    if (!Begin(Step::Remove)) {
        return false;
    }
    Adopt(path);
    if (!_system.Remove(path)) {
        return false;
    }
    _entries[path] = std::nullopt;
    return true;
}

bool FaultInjectingFileOperations::FlushDirectory(const std::string& directory) {
    if (!Begin(Step::FlushDirectory)) {
        return false;
    }
    // The model is of a disk that can flush a directory, even where the one under the test
    // cannot (the writer goes on without it there).
    const bool flushed = _system.FlushDirectory(directory);
    for (const auto& [name, file] : _entries) {
        // Paths are compared as written: for a file named "dir/x", neither "dir/" nor "./dir"
        // would match. Absent names are copied too, which makes a removal last.
        if (std::filesystem::path(name).parent_path() == std::filesystem::path(directory)) {
            _flushedEntries[name] = file;
        }
    }
    return flushed;
}

// Rewrites the real files and leaves the model as it is. After a rename over an older file with no
// directory flush, the target gets its old flushed content back, and the source returns if its
// entry was on the disk.
void FaultInjectingFileOperations::DropUnflushed() {
    for (const auto& entry : _entries) {
        const std::string& name = entry.first;
        const auto flushed = _flushedEntries.find(name);
        std::error_code error;
        std::filesystem::remove(name, error);
        if (flushed != _flushedEntries.end() && flushed->second.has_value()) {
            std::ofstream out(name, std::ios::binary | std::ios::trunc);
            out << _files[static_cast<std::size_t>(flushed->second.value())].flushed;
        }
    }
}

}  // namespace testing_support

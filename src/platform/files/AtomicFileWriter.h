#pragma once

#include <string>
#include <string_view>

#include "platform/files/FileOperations.h"

namespace platform {

// Replaces one file with new content as a whole. The content goes to a temporary file beside the
// target (same directory, so the rename below never crosses file systems), is flushed to the
// disk, and only Commit renames it over the target and then flushes the directory entry. Until
// Commit the target is untouched, so a crash or power loss at any moment leaves either the old
// file or the new one: never a mix, a cut-off file, or an empty one.
class AtomicFileWriter {
public:
    // Every file operation goes through `operations`.
    explicit AtomicFileWriter(std::string path,
                              FileOperations& operations = FileOperations::Current());
    // Removes the temporary file when it was written but not committed.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Makes `content` the whole of the temporary file and flushes it to the disk. False when the
    // file cannot be created, written or flushed (nothing is left behind then).
    bool Write(std::string_view content);
    // Renames the written temporary file over the target. False when nothing was written or the
    // rename fails (the target then keeps its old content).
    bool Commit();

    // Where the content waits between Write and Commit: `path` followed by ".tmp". A temporary
    // file left there by an interrupted write is simply replaced by the next Write; anything
    // else there (a named pipe, a link, a device) is removed first, and a directory is moved
    // aside (FileSystem::MoveAside, as ".tmp.in-the-way-<time>"), so none of them ever blocks
    // a save or stops saves for good.
    static std::string TemporaryPath(const std::string& path);
    // Removes the temporary file that a write to `path` interrupted by a crash left behind (a
    // directory there is not ours and stays). True when one was removed.
    static bool RemoveLeftover(const std::string& path);

private:
    FileOperations& _operations;
    std::string _path;
    std::string _temporaryPath;
    bool _written = false;
};

}  // namespace platform

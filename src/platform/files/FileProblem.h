#pragma once

namespace platform {

// Why a file of outside input was not read or written (RegularFile, BoundedFileReader).
enum class FileProblem : int {
    None,        // it was read or written
    Missing,     // nothing by that name
    NotRegular,  // a directory, a named pipe, a device or a socket: never read or written
    TooLarge,    // more bytes than the reader's limit
    Failed,      // the system refused it (rights, an I/O error...)
};

}  // namespace platform

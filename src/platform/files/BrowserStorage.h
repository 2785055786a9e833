#pragma once

namespace platform {

// The files directory of the browser build: a folder of the page's in-memory file system that
// the page mounts on the browser's IndexedDB and fills from it before the game starts. Persist
// copies what was written since the last call back to IndexedDB; the copy finishes later, and a
// failure is written to the error output. On the desktop the directory is a real folder and Persist
// has nothing to do.
class BrowserStorage {
public:
    static constexpr const char* Directory = "/persistent";

    static void Persist();
};

}  // namespace platform

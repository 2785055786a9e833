#include "platform/files/BrowserStorage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The copy ends after the save has returned, so its failure is told where the game's error lines
// go, in their words.
// clang-format off
EM_JS(void, stormrunner_sync_storage, (), {
    FS.syncfs(false, function(error) {
        if (error) {
            err("savedata file write failed: the browser's storage refused the copy (" + error + ")");
        }
    });
});
// clang-format on

namespace platform {

void BrowserStorage::Persist() {
    stormrunner_sync_storage();
}

}  // namespace platform

#else

namespace platform {

void BrowserStorage::Persist() {}

}  // namespace platform

#endif

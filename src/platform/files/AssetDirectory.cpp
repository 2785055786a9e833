/*
 * Resolves an asset folder by trying the executable's directory before the compiled-in path, so a
 * copy beside the program wins over the source tree.
 */
#include "platform/files/AssetDirectory.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace platform {

namespace {

std::string ExecutableDirectory() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return {};
    }
    // SDL hands over ownership of the buffer, so it is copied before being freed.
    std::string directory = base;
    SDL_free(base);
    return directory;
}

}  // namespace

std::string AssetDirectory::Find(std::string_view name) {
    const std::string executable = ExecutableDirectory();
    const std::string candidates[] = {executable.empty() ? "" : executable + "/assets",
                                      STORMRUNNER_ASSET_DIR};
    for (const std::string& assets : candidates) {
        if (assets.empty()) {
            continue;
        }
        const std::filesystem::path folder = std::filesystem::path(assets) / name;
        // With an error code, a missing or unreadable path counts as not found instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_directory(folder, error)) {
            return folder.lexically_normal().string();
        }
    }
    return {};
}

}  // namespace platform

#include "platform/files/FileSystem.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#ifdef __ANDROID__
#include <SDL_system.h>
#endif

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/files/AtomicFileWriter.h"

namespace platform {
namespace {

std::string& DataDirectoryOverride() {
    static std::string path;
    return path;
}

// The platform's own answer, or an empty text when it has none.
std::string PlatformDirectory() {
#ifdef __ANDROID__
    const char* path = SDL_AndroidGetInternalStoragePath();
    return path != nullptr ? std::string(path) : std::string();
#else
    char* path = SDL_GetPrefPath("", "stormrunner");
    if (path == nullptr) {
        return {};
    }
    std::string text(path);
    SDL_free(path);
    return text;
#endif
}

}  // namespace

void FileSystem::SetDataDirectoryOverride(std::string path) {
    DataDirectoryOverride() = std::move(path);
}

std::optional<std::string> FileSystem::InternalFilesDirectory() {
    const std::string& chosen = DataDirectoryOverride();
    const std::string text = chosen.empty() ? PlatformDirectory() : chosen;
    if (text.empty()) {
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::path directory = std::filesystem::absolute(text, error);
    if (error) {
        return std::nullopt;
    }
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory, error)) {
        return std::nullopt;
    }
    // Callers append "/name"; a trailing separator (SDL adds one) would double it.
    std::string result = directory.lexically_normal().string();
    while (result.size() > 1 && result.back() == '/') {
        result.pop_back();
    }
    return result;
}

bool FileSystem::WriteFileAtomically(const std::string& path, std::string_view content) {
    AtomicFileWriter writer(path);
    return writer.Write(content) && writer.Commit();
}

}  // namespace platform

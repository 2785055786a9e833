/*
 * Finds the directory for the game's files, replaces files in it and moves unwanted entries aside
 * under a dated name. A chosen directory goes before the platform's and is looked up again at each
 * call. MoveAside builds its name with AsidePath, finds a free variant, renames, and only then
 * thins out the older copies, so a failed move deletes nothing.
 */
#include "platform/files/FileSystem.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#ifdef __ANDROID__
#include <SDL_system.h>
#endif

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/files/AtomicFileWriter.h"
#include "platform/files/BrowserStorage.h"

namespace platform {
namespace {

std::string& DataDirectoryOverride() {
    static std::string path;
    return path;
}

// The platform's own answer, or an empty text when it has none.
std::string PlatformDirectory() {
#if defined(__ANDROID__)
    const char* path = SDL_AndroidGetInternalStoragePath();
    return path != nullptr ? std::string(path) : std::string();
#elif defined(__EMSCRIPTEN__)
    return BrowserStorage::Directory;
#else
    char* path = SDL_GetPrefPath("", "stormrunner");
    if (path == nullptr) {
        return {};
    }
    std::string text(path);
    // SDL allocated the text, so it is copied first and then released with SDL's own function.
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
    // A relative override is resolved against the working directory of this moment, so the answer
    // holds if that changes later.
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
    // The length check leaves the root, "/", as it is.
    while (result.size() > 1 && result.back() == '/') {
        result.pop_back();
    }
    return result;
}

bool FileSystem::WriteFileAtomically(const std::string& path, std::string_view content) {
    AtomicFileWriter writer(path);
    if (!writer.Write(content) || !writer.Commit()) {
        return false;
    }
    // Only after the commit, so that the browser's copy takes the new content. That copy ends
    // later, and its outcome is not part of the result.
    BrowserStorage::Persist();
    return true;
}

std::string FileSystem::AsidePath(const std::string& path, std::string_view label) {
    struct stat info {};
    std::tm utc{};
    // lstat examines a link itself, so a link is stamped with its own time, not its target's.
    if (::lstat(path.c_str(), &info) != 0 || ::gmtime_r(&info.st_mtim.tv_sec, &utc) == nullptr) {
        return {};
    }
    // tm_year counts from 1900 and tm_mon from 0: 126 and 11 give 202612.
    return fmt::format("{0}.{1}-{2:04}{3:02}{4:02}-{5:02}{6:02}{7:02}-{8:09}", path, label,
                       utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                       utc.tm_sec, info.st_mtim.tv_nsec);
}

std::optional<std::string> FileSystem::MoveAside(const std::string& path, std::string_view label,
                                                 int keep) {
    // A copy of an earlier run may carry the same stamp (a file restored with its time, a clock
    // set back): the number after it keeps both, and still sorts the later one after it.
    constexpr int MostCopiesOfOneStamp = 1000;
    const std::string stamped = AsidePath(path, label);
    std::error_code error;
    std::string aside = stamped;
    // rename would replace an existing file, so a free name is sought first. symlink_status does
    // not follow links, so even a link to nothing counts as taken.
    for (int copy = 1; !aside.empty() && std::filesystem::symlink_status(aside, error).type() !=
                                             std::filesystem::file_type::not_found;
         ++copy) {
        // After "-999" the name becomes empty, which ends the loop and gives up before anything is
        // moved.
        aside = copy < MostCopiesOfOneStamp ? fmt::format("{0}-{1}", stamped, copy) : "";
    }
    if (aside.empty()) {
        return std::nullopt;
    }
    std::filesystem::rename(path, aside, error);
    if (error) {
        return std::nullopt;
    }
    // The stamps have one width, so the names sort by age.
    const std::filesystem::path target(path);
    const std::string prefix = target.filename().string() + "." + std::string(label) + "-";
    std::vector<std::filesystem::path> copies;
    // A bare file name has no parent path; its copies are then in the working directory.
    for (const auto& entry : std::filesystem::directory_iterator(
             target.has_parent_path() ? target.parent_path() : ".", error)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            copies.push_back(entry.path());
        }
    }
    std::sort(copies.begin(), copies.end());
    // Signed, so that fewer copies than `keep` give a negative number and the loop does not run.
    // Five copies with a `keep` of 3 remove the first two; a `keep` below 1 counts as 1.
    const auto excess = static_cast<std::ptrdiff_t>(copies.size()) - std::max(keep, 1);
    for (std::ptrdiff_t i = 0; i < excess; ++i) {
        // remove_all, because a copy may be a directory with content.
        std::filesystem::remove_all(copies[static_cast<std::size_t>(i)], error);
    }
    return aside;
}

}  // namespace platform

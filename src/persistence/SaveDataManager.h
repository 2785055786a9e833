#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "persistence/SaveData.h"
#include "toolkit/KivSingletonComponent.h"

namespace persistence {

// Owns the current SaveData for the whole run and keeps it in one file, svf.sv in the internal
// files directory, in the layout of SaveFileCodec. The static operations act on the live
// instance and do nothing (or answer null) without one.
//
// A save replaces the file as a whole (AtomicFileWriter), so an interrupted save leaves the old
// file, and the unfinished copy it leaves is removed at the next start. The file is read whole
// but never beyond MaxFileBytes (BoundedFileReader), so a huge file, a device or a named pipe in
// its place costs a warning, not the memory or a hang. A file that exists but cannot be read
// into a record gives a default record (with a warning when it cannot be read at all), and a
// record of another version is reset to the defaults; either file is moved aside, with a warning
// that names the copy, when the first save is about to replace it: to
// svf.sv.unreadable-<its modification time> or svf.sv.other-version-<its modification time>
// (FileSystem::MoveAside); the newest five copies of each kind are kept.
class SaveDataManager final : public toolkit::KivSingletonComponent<SaveDataManager> {
public:
    static constexpr int32_t CurrentSaveDataVersion = 0;

    // The current record; null before Initialize and without a live instance. Valid until the
    // record is replaced (Initialize, a version reset, DeleteSaveData): read it again rather
    // than keeping it across frames.
    static persistence::SaveData* SaveData();

    // Once at system start: builds the save path, then (with a live instance) loads the file, or
    // makes a default record, and resets a record whose version is not the current one.
    static void Initialize();
    // Writes the current record to the file; a failure is logged.
    static void Save();
    // True when the latest Save of this run failed: the file then holds older progress than the
    // record in memory, until a save succeeds. False before any save and once the manager that
    // saved is gone. Asked every frame, so it neither searches nor logs (Instance would, each
    // frame of a scene without a manager).
    static bool LastSaveFailed();

    ~SaveDataManager() override;
    // Replaces the current record with a default one, without writing or removing the file.
    static void DeleteSaveData();

    // Selects the encrypted layout (true, the default) or the plain one for saving and loading.
    static void SetEnableEncrypt(bool enabled);

private:
    friend class SaveDataManagerTestAccess;

    static constexpr std::string_view SavePathExtension = ".sv";
    static constexpr std::string_view UnreadableFileLabel = "unreadable";
    static constexpr std::string_view OtherVersionFileLabel = "other-version";
    static constexpr int KeptFileCount = 5;  // copies of each kind moved aside
    // Far above any real save (a few hundred bytes), far below what would hurt to read.
    static constexpr std::size_t MaxFileBytes = 64 * 1024;

    void UpdateSaveData();
    bool ExecSave();
    void ExecLoad(const std::string& path);
    // Moves a loaded file that the record does not stand for (unreadable, another version) out
    // of the way of the next save, and names the copy in a warning; false when it is still in
    // the way.
    bool KeepLoadedFile();

    // Empty until Initialize; then the internal files directory followed by "/svf" and ".sv".
    static inline std::string SavePath;
    static inline bool EnableEncrypt = true;

    // The manager of the latest Save, cleared by its destructor, so never left dangling.
    static inline const SaveDataManager* LastSaver = nullptr;

    std::unique_ptr<persistence::SaveData> _currentSaveData;
    // The label under which the loaded file is to be kept at the first save; empty when the
    // record stands for the file (or there was none).
    std::string_view _keepLoadedFileAs;
    bool _lastSaveFailed = false;
};

}  // namespace persistence

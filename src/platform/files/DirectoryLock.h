#pragma once

#include <string>

namespace platform {

// Holds a directory for one process at a time: an exclusive lock (flock) on the file
// stormrunner.lock in it, taken without waiting and held until the object is destroyed. The
// kernel releases it when the process ends, by a crash or a kill too, so a lock is never left
// behind; the file itself stays, empty, and means nothing without the lock. Two locks of one
// directory exclude each other within one process as well.
//
// In the browser the page's tabs share one store and no other program reaches it: the page lets
// one tab play (web/index.html), and the lock here is always taken.
class DirectoryLock {
public:
    static constexpr const char* FileName = "stormrunner.lock";

    enum class EState {
        Held,    // this object holds the directory
        InUse,   // another holder has it
        Failed,  // no lock file could be made or locked there (see Reason)
    };

    explicit DirectoryLock(const std::string& directory);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    EState State() const { return _state; }
    // The lock file's path.
    const std::string& Path() const { return _path; }
    // Why the lock was not taken, as a clause (the system's words); empty when held or in use.
    const std::string& Reason() const { return _reason; }

private:
    std::string _path;
    int _descriptor = -1;
    EState _state = EState::Failed;
    std::string _reason;
};

}  // namespace platform

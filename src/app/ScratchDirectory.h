#pragma once

#include <string>

namespace app {

// A fresh, empty directory of the run's own under the system's temporary directory, removed with
// all it holds when the run ends: a replay plays in one, so that it writes nobody's save.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // Empty when it could not be made; Problem() then says why.
    const std::string& Path() const { return _path; }
    const std::string& Problem() const { return _problem; }

private:
    std::string _path;
    std::string _problem;
};

}  // namespace app

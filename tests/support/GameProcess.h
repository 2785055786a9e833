#pragma once

#include <string>

namespace testing_support {

struct GameRun {
    int status;          // exit status, -1 when the game did not exit normally
    std::string output;  // standard output and standard error together
};

// Runs the game binary of this build with `arguments` (a shell word list) and waits for it.
GameRun RunGame(const std::string& arguments);

}  // namespace testing_support

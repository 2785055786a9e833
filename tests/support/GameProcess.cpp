/*
 * Runs the game binary through the shell, merges its two output streams and turns the wait status
 * into an exit code.
 */
#include "support/GameProcess.h"

#include <sys/wait.h>

#include <cstdio>

namespace testing_support {

GameRun RunGame(const std::string& arguments) {
    const std::string command = std::string(STORMRUNNER_BINARY) + " " + arguments + " 2>&1";
    GameRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    // Read to the end first, since pclose closes the pipe.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        run.output.append(buffer, n);
    }
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace testing_support

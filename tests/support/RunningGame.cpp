/*
 * Spawns the binary with its two output streams tied to one pipe and gathers what it prints in
 * _output. The waiting calls pull from the pipe only until their condition holds, while Wait
 * drains it to the end and then reaps the process. Reads block, so a waiting call has no time
 * limit of its own.
 */
#include "support/RunningGame.h"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace testing_support {

RunningGame::RunningGame(const std::vector<std::string>& arguments) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return;
    }
    std::vector<std::string> words{STORMRUNNER_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        // These pointers lead into `words`, which must neither grow nor die before the spawn.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        _pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    _pipe = ends[0];
}

RunningGame::~RunningGame() {
    if (_pid > 0) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    if (_pipe >= 0) {
        ::close(_pipe);
    }
}

bool RunningGame::ReadSome() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(_pipe, buffer, sizeof buffer);
        if (n > 0) {
            _output.append(buffer, static_cast<std::size_t>(n));
            return true;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Either end of file or a real error. End of file can arrive only because the constructor
        // closed the parent's own copy of the write end.
        return false;
    }
}

// Searches all output gathered so far, so a fragment that was already read returns true at once.
bool RunningGame::WaitForOutput(const std::string& fragment) {
    while (_output.find(fragment) == std::string::npos) {
        if (_pipe < 0 || !ReadSome()) {
            return false;
        }
    }
    return true;
}

bool RunningGame::WaitForLines(std::size_t count) {
    while (static_cast<std::size_t>(std::count(_output.begin(), _output.end(), '\n')) < count) {
        if (_pipe < 0 || !ReadSome()) {
            return false;
        }
    }
    return true;
}

void RunningGame::Signal(int number) {
    if (_pid > 0) {
        ::kill(_pid, number);
    }
}

int RunningGame::Wait() {
    // Draining first keeps the child from blocking on a full pipe while the parent waits for it to
    // exit.
    while (_pipe >= 0 && ReadSome()) {
    }
    if (_pid <= 0) {
        return -1;
    }
    int raw = 0;
    struct rusage usage {};
    ::wait4(_pid, &raw, 0, &usage);
    // The pid is reaped and may be reused, so Signal and the destructor must no longer act on it.
    _pid = -1;
    _peakResidentKilobytes = usage.ru_maxrss;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace testing_support

#pragma once

#include <sys/types.h>
#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

// The game binary of this build running beside the test, its standard output and standard
// error read through one pipe: for tests that act on the process while it runs (signals).
class RunningGame {
public:
    explicit RunningGame(const std::vector<std::string>& arguments);
    // Kills the process if it still runs, and reaps it.
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool Started() const { return _pid > 0; }
    // Reads the output until it holds `fragment` (true) or the game closes it (false).
    bool WaitForOutput(const std::string& fragment);
    // Reads the output until it holds `count` whole lines (true) or the game closes it (false).
    bool WaitForLines(std::size_t count);
    void Signal(int number);
    // Reads the rest of the output and waits for the end: the exit status, or -1 when the
    // process did not exit by itself (a signal killed it).
    int Wait();
    const std::string& Output() const { return _output; }
    // After Wait: the most memory the process held at once (its peak resident set), in KiB.
    long PeakResidentKilobytes() const { return _peakResidentKilobytes; }

private:
    bool ReadSome();

    pid_t _pid = -1;
    int _pipe = -1;
    std::string _output;
    long _peakResidentKilobytes = 0;
};

}  // namespace testing_support

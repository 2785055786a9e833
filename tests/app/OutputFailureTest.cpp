// Outputs that the disk refuses are failures of the run: a screenshot onto a full disk and a
// recording that the disk stops taking part-way are said on the error output, and the exit
// status is not 0. Run as processes of their own: the disk is made to refuse through a device
// that is always full and through a limit on the size of the files the process writes.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/TemporaryDirectory.h"
#include "support/GameProcess.h"

namespace {

using testing_support::GameRun;
using testing_support::RunGame;

constexpr rlim_t FileSizeLimit = 4096;

// The game with `arguments`, in a process that may write files of at most FileSizeLimit bytes:
// a write beyond that is refused (EFBIG, the process not killed), as a disk that fills up
// refuses one. Its status and its output, both streams together.
GameRun RunWithFileSizeLimit(const std::vector<std::string>& arguments) {
    int output[2];
    if (::pipe(output) != 0) {
        return {-1, "no pipe"};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(output[1], STDERR_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        const rlimit limit{FileSizeLimit, FileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
        std::vector<char*> argv{const_cast<char*>(STORMRUNNER_BINARY)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(STORMRUNNER_BINARY, argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    GameRun run{-1, {}};
    char buffer[4096];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) {
            run.output.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    ::close(output[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    return run;
}

TEST(OutputFailure, AScreenshotOntoAFullDiskFails) {
    if (!std::filesystem::is_character_file("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    testing_support::TemporaryDirectory data;
    const GameRun run =
        RunGame("--screenshot /dev/full --frames 3 --data-dir " + data.Path().string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("could not write the screenshot /dev/full: No space left on device"),
              std::string::npos)
        << run.output;
}

TEST(OutputFailure, ARecordingTheDiskStopsTakingFails) {
    testing_support::TemporaryDirectory data;
    const std::string record = data.File("run.srr");
    const GameRun run = RunWithFileSizeLimit({"--headless", "--frames", "2000", "--seed", "1",
                                              "--record", record, "--data-dir", data.File("save")});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Recording stopped before frame"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("stormrunner: the recording \"" + record +
                              "\" could not be written to the end"),
              std::string::npos)
        << run.output;
    EXPECT_LE(std::filesystem::file_size(record), FileSizeLimit);
}

}  // namespace

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/ScopedDataDirectory.h"
#include "support/RunningGame.h"

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Far more frames than a test could wait for: only the signal can end these runs in time.
TEST(StopSignal, CtrlCAndSigtermEndEveryFixedStepRunWithTheSaveWhole) {
    struct Case {
        std::vector<std::string> mode;  // "SHOT" stands for a screenshot path in the data folder
        int signal;
    };
    const Case cases[] = {
        {{"--headless"}, SIGINT},
        {{"--headless", "--frames", "100000000"}, SIGTERM},
        {{"--headless", "--frames", "100000000"}, SIGINT},
        {{"--screenshot", "SHOT", "--frames", "100000000"}, SIGTERM},
    };
    for (const Case& c : cases) {
        testing_support::ScopedDataDirectory data;
        const std::string save = "a save the run must not touch";
        std::ofstream(data.File("svf.sv"), std::ios::binary) << save;
        const std::string shot = data.File("stopped.png");
        std::vector<std::string> arguments{"--data-dir", data.Path(), "--scene", "LevelSelect"};
        for (const std::string& word : c.mode) {
            arguments.push_back(word == "SHOT" ? shot : word);
        }
        const std::string mode = c.mode.front() + " with signal " + std::to_string(c.signal);
        testing_support::RunningGame game(arguments);
        ASSERT_TRUE(game.Started());
        // The seed line comes after the signal handlers are in place.
        ASSERT_TRUE(game.WaitForOutput("Random seed")) << mode << "\n" << game.Output();
        game.Signal(c.signal);
        EXPECT_EQ(game.Wait(), 128 + c.signal) << mode << "\n" << game.Output();
        EXPECT_EQ(Contents(data.File("svf.sv")), save) << mode;
        EXPECT_FALSE(std::filesystem::exists(data.File("svf.sv.tmp"))) << mode;
        EXPECT_FALSE(std::filesystem::exists(shot)) << "an interrupted run writes no screenshot";
    }
}

}  // namespace

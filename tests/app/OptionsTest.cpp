// The command line's checks, made in the test's process: every bad option or value is a usage
// error (status 2, a message naming it) before any frame runs.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/InProcessGame.h"
#include "app/Options.h"

namespace {

using testing_support::GameRun;
using testing_support::LinesWith;
using testing_support::RunGameInProcess;

struct Case {
    std::vector<std::string> arguments;
    const char* message;
};

std::string Joined(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        text += (text.empty() ? "" : " ") + (argument.empty() ? "''" : argument);
    }
    return text;
}

// Runs `arguments` expecting a usage error: status 2 and `message` in the output, which it
// answers.
std::string UsageErrorOutput(const std::vector<std::string>& arguments, const char* message) {
    const GameRun run = RunGameInProcess(arguments);
    EXPECT_EQ(run.status, 2) << Joined(arguments);
    EXPECT_NE(run.output.find(message), std::string::npos) << Joined(arguments) << "\n"
                                                           << run.output;
    return run.output;
}

TEST(CommandLine, BadOptionsAreUsageErrors) {
    const Case cases[] = {
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "many"}, "--frames"},
        {{"--scene", "Atlantis"}, "no scene is called \"Atlantis\""},
        {{"--seed", "x"}, "--seed"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--headless", "--screenshot", "out.png"}, "excludes"},
        {{"--data-dir", "/etc/hostname"}, "is not a directory"},
        {{"--safe-area-insets", "1,2"}, "--safe-area-insets"},
        {{"--safe-area-insets", "0,0,-5,0"}, "--safe-area-insets"},
    };
    for (const Case& c : cases) {
        UsageErrorOutput(c.arguments, c.message);
    }
    EXPECT_EQ(RunGameInProcess({"--help"}).status, 0);
    EXPECT_NE(RunGameInProcess({"--version"}).output.find("stormrunner"), std::string::npos);
}

TEST(CommandLine, EmptyValuesAndUnusablePathsAreRefusedBeforeAnyFrameRuns) {
    const Case cases[] = {
        {{"--screenshot", ""}, "--screenshot: must not be empty"},
        {{"--data-dir", ""}, "--data-dir: must not be empty"},
        {{"--seed", ""}, "--seed: must not be empty"},
        {{"--scene", ""}, "--scene: must not be empty"},
        {{"--safe-area-insets", ""}, "--safe-area-insets: must not be empty"},
        {{"--data-dir", "/etc/hostname/save"}, "cannot create \"/etc/hostname/save\""},
        {{"--data-dir", "/proc"}, "cannot write in \"/proc\""},
        {{"--screenshot", "/proc/shot.png", "--frames", "3"}, "cannot write \"/proc/shot.png\""},
        {{"--screenshot", "/", "--frames", "3"}, "cannot write \"/\""},
        {{"--safe-area-insets", "300,240,0,0"}, "leave no safe area on the 540 x 960 screen"},
        {{"--safe-area-insets", "0,0,960,0"}, "leave no safe area"},
        // A sum past the largest int must not wrap round to a small one.
        {{"--safe-area-insets", "2147483647,1,0,0"}, "leave no safe area"},
        {{"--levels", ""}, "--levels: must not be empty"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("--verbose");
        const std::string output = UsageErrorOutput(arguments, c.message);
        EXPECT_TRUE(LinesWith(output, "Loaded scene").empty()) << Joined(arguments);
    }
}

// Range errors name the range in plain figures, never a double of hundreds of digits.
TEST(CommandLine, NumbersOutOfRangeAreRefusedWithTheirRange) {
    const Case cases[] = {
        {{"--until-clears", "0"},
         "--until-clears: must be a whole number from 1 to 2147483647, not 0"},
        {{"--until-deaths", "1e400"},
         "--until-deaths: must be a whole number from 1 to 2147483647, not 1e400"},
        {{"--digest-every", "99999999999"},
         "--digest-every: must be a whole number from 1 to 2147483647, not 99999999999"},
        {{"--seed", "-1"}, "--seed: must be a whole number from 0 to 4294967295, not -1"},
        {{"--safe-area-insets", "0,0,-5,0"},
         "--safe-area-insets: must be a whole number of pixels from 0 to 2147483647, not -5"},
    };
    for (const Case& c : cases) {
        const std::string output = UsageErrorOutput(c.arguments, c.message);
        EXPECT_EQ(output.find("000000"), std::string::npos) << output;
    }
}

// Help and the version are the answer asked for, on standard output; a usage error goes to
// standard error alone.
TEST(Options, HelpAndVersionGoToStandardOutputAndUsageErrorsToStandardError) {
    struct Stream {
        std::vector<const char*> argv;
        int status;
        const char* out;  // a fragment of what standard output gets; null: nothing
        const char* err;  // the same for standard error
    };
    const Stream cases[] = {
        {{"stormrunner", "--help"}, 0, "--check-levels", nullptr},
        {{"stormrunner", "--version"}, 0, "stormrunner " STORMRUNNER_VERSION, nullptr},
        {{"stormrunner", "--frames", "x"}, 2, nullptr, "--frames: must be a whole number"},
    };
    for (const Stream& c : cases) {
        SCOPED_TRACE(c.argv[1]);
        std::ostringstream out;
        std::ostringstream err;
        const std::variant<app::Options, int> parsed =
            app::ParseOptions(static_cast<int>(c.argv.size()), c.argv.data(), out, err);
        ASSERT_TRUE(std::holds_alternative<int>(parsed));
        EXPECT_EQ(std::get<int>(parsed), c.status);
        for (const auto& [text, fragment] : {std::pair{out.str(), c.out}, {err.str(), c.err}}) {
            if (fragment == nullptr) {
                EXPECT_EQ(text, "");
            } else {
                EXPECT_NE(text.find(fragment), std::string::npos) << text;
            }
        }
    }
}

}  // namespace

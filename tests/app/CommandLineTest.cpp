#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include <sys/wait.h>
#include <cstdio>
#include <fstream>
#include <string>

#include "persistence/SaveDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/files/ScopedDataDirectory.h"

namespace {

struct GameRun {
    int status;
    std::string output;  // standard output and standard error together
};

GameRun RunGame(const std::string& arguments) {
    const std::string command = std::string(STORMRUNNER_BINARY) + " " + arguments + " 2>&1";
    GameRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        run.output.append(buffer, n);
    }
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// The lines of `text` that contain `fragment`, in order.
std::vector<std::string> LinesWith(const std::string& text, const std::string& fragment) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        if (line.find(fragment) != std::string::npos) {
            lines.push_back(line);
        }
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST(CommandLine, AFreshBootPrintsItsLinesInOrderAndLoadsLevelOne) {
    testing_support::ScopedDataDirectory data;
    const GameRun run =
        RunGame("--headless --frames 10 --verbose --seed 7 --data-dir " + data.Path());
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> expected{
        "SocialManager.Awake()",         "AttributionManager 無効",    "AdManager無効中",
        "AnalyticsManager.Initialize()", "SocialManager.Initialize()",
    };
    std::size_t at = 0;
    for (const std::string& line : expected) {
        const std::size_t found = run.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " missing or out of order in\n"
                                            << run.output;
        at = found;
    }
    EXPECT_EQ(LinesWith(run.output, "Audio backend").size(), 1u);
    EXPECT_EQ(LinesWith(run.output, "Loaded scene \"Boot\"").size(), 1u);
    EXPECT_EQ(LinesWith(run.output, "InGameLevel1").size(), 1u) << run.output;
    EXPECT_TRUE(LinesWith(run.output, "Random seed").empty()) << "the seed was given";
}

TEST(CommandLine, BootsIntoTheSavedLevel) {
    testing_support::ScopedDataDirectory data;
    {
        platform::Engine engine;
        platform::GameObject::Create("Save")->AddComponent<persistence::SaveDataManager>();
        persistence::SaveDataManager::Initialize();
        persistence::SaveDataManager::SaveData()->StageLevel = 4;
        persistence::SaveDataManager::Save();
    }
    const GameRun run = RunGame("--headless --frames 10 --data-dir " + data.Path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(LinesWith(run.output, "InGameLevel4").size(), 1u) << run.output;
}

TEST(CommandLine, AnUnreadableSaveStartsAtLevelOneAndIsLeftInPlace) {
    testing_support::ScopedDataDirectory data;
    const std::string damaged = "not a save file at all";
    std::ofstream(data.File("svf.sv"), std::ios::binary) << damaged;
    const GameRun run = RunGame("--headless --frames 10 --data-dir " + data.Path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(LinesWith(run.output, "InGameLevel1").size(), 1u) << run.output;
    std::ifstream kept(data.File("svf.sv"), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content, damaged);
}

TEST(CommandLine, TheLevelSelectScreenshotShowsTheButtonGrid) {
    testing_support::ScopedDataDirectory data;
    const std::string path = data.File("levels.png");
    const GameRun run = RunGame("--scene LevelSelect --frames 3 --screenshot " + path +
                                " --data-dir " + data.Path());
    ASSERT_EQ(run.status, 0) << run.output;
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    auto at = [&](int x, int yFromTop) {
        const unsigned char* p = pixels + (yFromTop * width + x) * 3;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // Four rows of three orange buttons below the title, on the dark background.
    const std::vector<int> orange{237, 158, 41};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const std::vector<int> pixel = at(32 + column * 170, 266 + row * 100);
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(pixel[static_cast<std::size_t>(c)], orange[static_cast<std::size_t>(c)],
                            3)
                    << "button " << row << "," << column;
            }
        }
    }
    EXPECT_EQ(at(270, 720), (std::vector<int>{23, 28, 46}));
    stbi_image_free(pixels);
}

TEST(CommandLine, BadOptionsAreUsageErrors) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"--frames -3", "--frames"},
        {"--frames many", "--frames"},
        {"--scene Atlantis", "no scene is called \"Atlantis\""},
        {"--seed x", "--seed"},
        {"--no-such-option", "--no-such-option"},
        {"--headless --screenshot out.png", "excludes"},
        {"--data-dir /etc/hostname", "is not a directory"},
    };
    for (const Case& c : cases) {
        const GameRun run = RunGame(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                 << run.output;
    }
    EXPECT_EQ(RunGame("--help").status, 0);
    EXPECT_NE(RunGame("--version").output.find("stormrunner"), std::string::npos);
}

}  // namespace

// The source tree is layered: a folder includes only itself and folders below it, so the engine
// never depends on the game and low-level code never depends on what is built on it. This test
// reads every source file and checks each quoted include against the table of layers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The table of layers, src/layers.txt, which the build reads too: one folder a line with its
// level. Higher levels may include lower ones; folders of one level never include each other.
const std::map<std::string, int>& Layers() {
    static const std::map<std::string, int> layers = [] {
        std::map<std::string, int> table;
        std::ifstream in(fs::path(STORMRUNNER_SOURCE_DIR) / "src" / "layers.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            int level = 0;
            std::string folder;
            if (line.empty() || line[0] == '#') {
                continue;
            }
            if (fields >> level >> folder) {
                table[folder] = level;
            } else {
                ADD_FAILURE() << "src/layers.txt: \"" << line << "\" is not LEVEL FOLDER";
            }
        }
        return table;
    }();
    return layers;
}

// The layer folder of a path relative to src/ (or "app/..."): the engine's subsystems are one
// level down, everything else is its top folder.
std::string FolderOf(const std::string& path) {
    const std::size_t first = path.find('/');
    const std::string top = path.substr(0, first);
    if (top != "platform" || first == std::string::npos) {
        return top;
    }
    const std::size_t second = path.find('/', first + 1);
    return second == std::string::npos ? top : path.substr(0, second);
}

struct Violation {
    std::string file;
    std::string include;
    std::string why;
};

std::optional<std::string> Check(const std::string& from, const std::string& to) {
    const std::string a = FolderOf(from);
    const std::string b = FolderOf(to);
    if (a == b) {
        return std::nullopt;
    }
    const auto la = Layers().find(a);
    const auto lb = Layers().find(b);
    if (la == Layers().end() || lb == Layers().end()) {
        return "folder " + (la == Layers().end() ? a : b) +
               " has no place in the layering: add it to the table of this test";
    }
    if (lb->second < la->second) {
        return std::nullopt;
    }
    return a + " may not include " + b +
           (lb->second > la->second ? ", a folder above it" : ", a peer of it");
}

// Every violation in the tree under `root` (the sources' root: src/ and app/ below it).
std::vector<Violation> Scan(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Violation> found;
    std::vector<fs::path> files;
    for (const char* top : {"src", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string relative = fs::relative(file, root).generic_string();
        if (relative.rfind("src/", 0) == 0) {
            relative = relative.substr(4);
        }
        std::ifstream in(file);
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (std::regex_search(line, match, include)) {
                if (auto why = Check(relative, match[1].str())) {
                    found.push_back({relative, match[1].str(), *why});
                }
            }
        }
    }
    return found;
}

TEST(Layering, NoFolderIncludesAFolderAboveIt) {
    const std::vector<Violation> violations = Scan(STORMRUNNER_SOURCE_DIR);
    for (const Violation& v : violations) {
        ADD_FAILURE() << v.file << " includes \"" << v.include << "\": " << v.why;
    }
}

TEST(Layering, TheRulesCatchUpwardPeerAndUnknownIncludes) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/core/Component.h", "platform/rx/Subject.h", false},  // upward
        {"platform/rx/Timer.h", "platform/core/Log.h", true},
        {"platform/render/Camera.h", "platform/physics/Ray.h", false},  // engine peers
        {"platform/ui/Canvas.h", "platform/render/Color.h", true},
        {"toolkit/KivObjectPool.h", "game/flow/GameManager.h", false},
        {"platform/core/World.cpp", "shell/GameSystem.h", false},
        {"audio/KivSoundManager.h", "diagnostics/DebugConsole.h", false},  // game-half peers
        {"persistence/SaveData.cpp", "audio/Vibration.h", true},
        {"ui/UIButton.cpp", "game/screens/UIManager.h", false},  // widgets know no game
        {"game/screens/UIManager.h", "ui/TouchInput.h", true},
        {"game/flow/GameManager.cpp", "game/screens/UIManager.h", true},  // one folder
        {"services/AnalyticsManager.cpp", "game/flow/GameManager.h", false},
        {"game/flow/LevelSceneLoader.cpp", "services/KivSceneManager.h", true},
        {"game/flow/GameManager.cpp", "shell/BootScene.h", false},
        {"shell/GameSystem.cpp", "content/Scenes.h", false},
        {"content/SystemObject.cpp", "shell/GameSystem.h", true},
        {"content/LevelSceneContent.cpp", "tools/Autopilot.h", false},
        {"tools/Autopilot.cpp", "game/flow/GameManager.h", true},
        {"app/main.cpp", "content/Scenes.h", true},
        {"platform/core/World.cpp", "platform/newthing/X.h", false},  // not in the table
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!Check(c.from, c.to).has_value(), c.allowed) << c.from << " -> " << c.to;
    }
}

}  // namespace

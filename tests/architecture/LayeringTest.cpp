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
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Higher layers may include lower ones. Folders of one layer may include one another only where
// the layer says so: the game's subsystems meet (the hub holds the UI manager, the UI listens to
// the game manager), the engine's subsystems do not.
struct Layer {
    int level;
    bool peersMeet;
};

const std::map<std::string, Layer>& Layers() {
    static const std::map<std::string, Layer> layers = {
        {"platform/math", {0, false}},
        {"platform/crypto", {0, false}},
        {"platform/files", {0, false}},
        {"platform/path", {0, false}},
        {"platform/core", {1, false}},
        {"platform/rx", {2, false}},
        {"platform/anim", {3, false}},
        {"platform/audio", {3, false}},
        {"platform/input", {3, false}},
        {"platform/physics", {3, false}},
        {"platform/render", {3, false}},
        {"platform/sdk", {3, false}},
        {"platform/tween", {3, false}},
        {"platform/ui", {4, false}},
        {"toolkit", {10, false}},
        {"game", {20, true}},
        {"ui", {20, true}},
        {"audio", {20, true}},
        {"persistence", {20, true}},
        {"shell", {20, true}},
        {"diagnostics", {20, true}},
        {"content", {30, false}},
        {"app", {40, false}},
    };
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
    if (lb->second.level < la->second.level) {
        return std::nullopt;
    }
    if (lb->second.level == la->second.level && la->second.peersMeet) {
        return std::nullopt;
    }
    return a + " may not include " + b +
           (lb->second.level > la->second.level ? ", a folder above it" : ", a peer of it");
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
        {"game/flow/InGameScene.h", "ui/UIManager.h", true},  // game peers meet
        {"ui/UIManager.h", "game/flow/GameManager.h", true},
        {"shell/GameSystem.cpp", "content/Scenes.h", false},
        {"app/main.cpp", "content/Scenes.h", true},
        {"game/flow/InGameScene.h", "game/stage/EnemyManager.h", true},
        {"platform/core/World.cpp", "platform/newthing/X.h", false},  // not in the table
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!Check(c.from, c.to).has_value(), c.allowed) << c.from << " -> " << c.to;
    }
}

}  // namespace

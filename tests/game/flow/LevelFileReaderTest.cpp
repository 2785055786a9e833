/*
 * Checks that level JSON becomes a LevelContext, or else a null level and one line naming the
 * file, the field and the problem. Many tests start from SmallLevel(), change something and pass
 * it through ReadJson(), which turns it back into text so that the full reader runs. Cases a Json
 * value cannot express, such as repeated fields or broken syntax, hand text to Read() directly,
 * and ReadFile() is used for refusals that depend on the file itself. The last test reads the
 * example in the level guide.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "game/flow/LevelFileReader.h"
#include "platform/files/SpecialFiles.h"
#include "platform/files/TemporaryDirectory.h"

namespace {

using game::LevelContext;
using game::LevelFileReader;
using Json = nlohmann::json;

// A small, valid level: a straight run of 40 units to the goal, two zombies, one woken by a
// wake volume, one drum can and one building.
Json SmallLevel() {
    // The expected messages further down rest on these numbers. The ground spans x -10 to 10 and z
    // -10 to 50, and the goal box spans x -5 to 5 and z 39 to 41. The second zombie gives a
    // position alone, so that it shows the defaults.
    return Json::parse(R"({
      "format": 1,
      "ground": {"center": [0, 20], "size": [20, 60]},
      "path": [[0, 0], [0, 20], [0, 44]],
      "goal": {"center": [0, 40], "size": [10, 2]},
      "camera": {"offset": [0, 8, -9]},
      "music": true,
      "player": {"speed": 5},
      "speedUp": {"interval": 4, "addSpeed": 1},
      "zombies": [
        {"id": "gate", "position": [2, 25], "facing": 90, "autoWake": false, "speed": 3},
        {"position": [-2, 30]}
      ],
      "wakeVolumes": [{"box": {"center": [0, 15], "size": [20, 2]}, "zombies": ["gate"]}],
      "drumCans": [{"position": [4, 28]}],
      "scenery": [
        {"kind": "buildings", "position": [8, 0], "count": 4, "spacing": 12, "variant": 2},
        {"kind": "tree", "position": [-7, 20], "size": [2, 5, 2]}
      ]
    })");
}

// The level number is passed beside the text because the file has no field for it; the name goes
// in front of each error.
LevelFileReader::Result ReadJson(const Json& level) {
    return LevelFileReader::Read(level.dump(), 3, "level3.json");
}

TEST(LevelFileReader, ReadsEveryFieldOfAValidLevel) {
    const LevelFileReader::Result result = ReadJson(SmallLevel());
    ASSERT_NE(result.level, nullptr) << result.error;
    const LevelContext& level = *result.level;
    EXPECT_EQ(level.Level(), 3);
    EXPECT_EQ(level.PathPoints().size(), 3u);
    EXPECT_EQ(level.CameraOffset(), platform::Vector3(0, 8, -9));
    EXPECT_TRUE(level.Music());
    EXPECT_FLOAT_EQ(level.PlayerSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(level.SpeedUpInterval(), 4.0f);
    EXPECT_FLOAT_EQ(level.AddSpeedFromInterval(), 1.0f);
    ASSERT_EQ(level.Zombies().size(), 2u);
    EXPECT_EQ(level.Zombies()[0].id, "gate");
    EXPECT_FALSE(level.Zombies()[0].autoWake);
    EXPECT_FLOAT_EQ(level.Zombies()[0].speed, 3.0f);
    EXPECT_FLOAT_EQ(level.Zombies()[0].facing, 90.0f);
    // Defaults where the file says nothing.
    EXPECT_TRUE(level.Zombies()[1].autoWake);
    EXPECT_FLOAT_EQ(level.Zombies()[1].speed, 4.0f);
    EXPECT_FLOAT_EQ(level.Zombies()[1].facing, 180.0f);
    ASSERT_EQ(level.WakeVolumes().size(), 1u);
    // The reader resolves ids to positions in the zombie list: "gate" is entry 0.
    EXPECT_EQ(level.WakeVolumes()[0].zombies, std::vector<std::size_t>{0});
    EXPECT_EQ(level.DrumCans().size(), 1u);
    ASSERT_EQ(level.SceneryItems().size(), 2u);
    EXPECT_EQ(level.SceneryItems()[0].count, 4);
    EXPECT_FLOAT_EQ(level.SceneryItems()[0].spacing, 12.0f);
    EXPECT_EQ(level.SceneryItems()[0].variant, 2);
    EXPECT_EQ(level.SceneryItems()[1].size, platform::Vector3(2, 5, 2));
    // The runner enters the goal box 39 units along the straight path.
    EXPECT_NEAR(level.DistanceToGoal(), 39.0f, 0.3f);
}

TEST(LevelFileReader, ThePathPassesThroughEveryPoint) {
    Json file = SmallLevel();
    file["path"] = Json::parse("[[0, 0], [6, 15], [-4, 30], [0, 44]]");
    const LevelFileReader::Result result = ReadJson(file);
    ASSERT_NE(result.level, nullptr) << result.error;
    const platform::BezierPath& path = result.level->MovePath();
    EXPECT_EQ(path.SegmentCount(), 3u);
    // A path point in the file is [x, z]; the reader puts it on the ground with y at 0.
    EXPECT_EQ(path.StartPoint(), platform::Vector3(0, 0, 0));
    EXPECT_EQ(path.EndPoint(), platform::Vector3(0, 0, 44));
    EXPECT_GT(path.Length(), 44.0f);  // it bends
}

struct BrokenCase {
    const char* name;
    std::function<void(Json&)> breakIt;
    const char* message;  // the whole line after "level3.json: "
};

TEST(LevelFileReader, RefusesABrokenFileWithOneLineNamingFieldAndProblem) {
    // Fields are named by their path in the file, with list entries counted from 0. The path cases
    // follow from the goal box: at x 8 the run passes outside its edge at x 5, a start at z 38.5
    // is 0.5 units from its near side at z 39, and a path ending at z 20 falls short of those 39
    // units. Where an edit breaks a second rule as well, the message expected is the one the
    // reader reaches first.
    const BrokenCase cases[] = {
        {"no format", [](Json& j) { j.erase("format"); }, "format: missing"},
        {"format as text", [](Json& j) { j["format"] = "1"; },
         "format: must be a whole number, not string"},
        {"unknown version", [](Json& j) { j["format"] = 2; },
         "format: unknown version 2; this game reads version 1"},
        {"misspelt field", [](Json& j) { j["zombies"][1]["autowake"] = false; },
         "zombies[1].autowake: unknown field; the fields here are id, position, facing, "
         "autoWake, speed"},
        {"speed as text", [](Json& j) { j["zombies"][0]["speed"] = "fast"; },
         "zombies[0].speed: must be a number, not string"},
        {"wrong point", [](Json& j) { j["drumCans"][0]["position"] = Json::parse("[1, 2, 3]"); },
         "drumCans[0].position: must be a list of 2 numbers, not 3 entries"},
        {"no goal", [](Json& j) { j.erase("goal"); }, "goal: missing"},
        {"flat goal", [](Json& j) { j["goal"]["size"] = Json::parse("[10, 0]"); },
         "goal.size: width and depth must both be above 0"},
        {"wake volume naming nobody",
         [](Json& j) { j["wakeVolumes"][0]["zombies"] = Json::array(); },
         "wakeVolumes[0].zombies: names no zombie; list the ids of the zombies it wakes"},
        {"wake volume naming a stranger",
         [](Json& j) { j["wakeVolumes"][0]["zombies"] = Json::parse(R"(["gate", "ghost"])"); },
         "wakeVolumes[0].zombies[1]: names no zombie: no zombie has the id \"ghost\""},
        {"two zombies, one id",
         [](Json& j) {
             // The new zombie without an id goes in front, so "gate" moves from entry 0 to 1 and
             // the other zombie to 2. The message must use these file positions, counting the
             // zombie without an id.
             j["zombies"].insert(j["zombies"].begin(), Json::parse(R"({"position": [0, 5]})"));
             j["zombies"][2]["id"] = "gate";
         },
         "zombies[2].id: \"gate\" is already the id of zombies[1]"},
        {"zombie off the ground",
         [](Json& j) { j["zombies"][1]["position"] = Json::parse("[40, 30]"); },
         "zombies[1].position: (40, 30) is off the ground, which spans x -10 to 10 and z -10 to "
         "50"},
        {"can off the ground",
         [](Json& j) { j["drumCans"][0]["position"] = Json::parse("[0, -30]"); },
         "drumCans[0].position: (0, -30) is off the ground, which spans x -10 to 10 and z -10 to "
         "50"},
        {"path too short", [](Json& j) { j["path"] = Json::parse("[[0, 0], [0, 20]]"); },
         "path: is 20 units long, shorter than the 39 units from its start to the goal"},
        {"path beside the goal", [](Json& j) { j["path"] = Json::parse("[[8, 0], [8, 45]]"); },
         "path: never passes through the goal; run it through the goal's box"},
        {"one path point", [](Json& j) { j["path"] = Json::parse("[[0, 0]]"); },
         "path: needs at least 2 points, a start and an end"},
        {"camera underground", [](Json& j) { j["camera"]["offset"] = Json::parse("[0, -1, -9]"); },
         "camera.offset[1]: the camera's height must be above the ground (above 0)"},
        {"huge coordinate", [](Json& j) { j["zombies"][0]["position"] = Json::parse("[1e30, 0]"); },
         "zombies[0].position[0]: 1e+30 is outside -5000 to 5000"},
        {"unknown scenery", [](Json& j) { j["scenery"][0]["kind"] = "castle"; },
         "scenery[0].kind: must be \"buildings\", \"tree\" or \"rock\", not \"castle\""},
        {"a field of another kind", [](Json& j) { j["scenery"][1]["count"] = 3; },
         "scenery[1].count: unknown field; the fields here are kind, position, facing, size"},
        {"half a building", [](Json& j) { j["scenery"][0]["count"] = 2.5; },
         "scenery[0].count: must be a whole number, not 2.5"},
        {"road wider than the ground", [](Json& j) { j["roadWidth"] = 30; },
         "roadWidth: 30 is outside 1 to 20"},
        {"a million zombies",
         [](Json& j) {
             // Each entry takes two bytes with its comma, so the text is about 2,000,000 bytes and
             // is refused for its size before the entries are looked at.
             j["zombies"] = Json::array();
             for (int i = 0; i < 1000000; ++i)
                 j["zombies"].push_back(0);
         },
         "(file): is larger than 1048576 bytes"},
        {"many zombies in a small file",
         [](Json& j) {
             // A bare 0 is not a valid zombie, yet the expected complaint is about the count: the
             // limit is checked before the entries are read one by one.
             j["zombies"] = Json::array();
             for (int i = 0; i < 300; ++i)
                 j["zombies"].push_back(0);
         },
         "zombies: has 300 entries; a level holds at most 64"},
        {"more town blocks than a frame can hold",
         [](Json& j) {
             // Each addition stays at the 64 allowed per entry; only the sum is too high. 16 times
             // 64 is 1024, and the 4 from SmallLevel() make 1028.
             for (int i = 0; i < 16; ++i)
                 j["scenery"].push_back(Json::parse(
                     R"({"kind": "buildings", "position": [8, 0], "count": 64})"));
         },
         "scenery: has 1028 town blocks in all; a level holds at most 1024"},
        {"not an object", [](Json& j) { j = Json::array(); },
         "(file): must be an object {...}, not array"},
        // Values just past a bound read as past it, and whole numbers beyond 64 signed bits as
        // themselves.
        {"interval below its bound", [](Json& j) { j["speedUp"]["interval"] = 0.0999999; },
         "speedUp.interval: 0.0999999 is outside 0.1 to 600"},
        {"a count of 2^64-1", [](Json& j) { j["scenery"][0]["count"] = UINT64_MAX; },
         "scenery[0].count: 18446744073709551615 is outside 1 to 64"},
        {"a version of 2^64-1", [](Json& j) { j["format"] = UINT64_MAX; },
         "format: unknown version 18446744073709551615; this game reads version 1"},
        {"zombie just off the ground",
         [](Json& j) { j["zombies"][1]["position"] = Json::parse("[10.00001, 30]"); },
         "zombies[1].position: (10.00001, 30) is off the ground, which spans x -10 to 10 and z "
         "-10 to 50"},
        {"an id of 33 characters",
         [](Json& j) {
             // This letter takes two bytes in UTF-8, so the id is 66 bytes long but 33 characters.
             // The 32 of them accepted in the next test show that characters are counted, not
             // bytes.
             std::string id;
             for (int i = 0; i < 33; ++i)
                 id += "\u00e9";
             j["zombies"][0]["id"] = id;
         },
         "zombies[0].id: must be a name of 1 to 32 characters"},
        // Levels the runner could never finish.
        {"a start inside the goal", [](Json& j) { j["path"] = Json::parse("[[0, 40], [0, 44]]"); },
         "path[0]: the run starts 0 units from the goal; start it at least 1 units before the "
         "goal's box"},
        {"a start touching the goal",
         [](Json& j) { j["path"] = Json::parse("[[0, 38.5], [0, 44]]"); },
         "path[0]: the run starts 0.5 units from the goal; start it at least 1 units before the "
         "goal's box"},
        {"a path of no length", [](Json& j) { j["path"] = Json::parse("[[0, 0], [0, 0]]"); },
         "path: is 0 units long, shorter than the 39 units from its start to the goal"},
    };
    for (const BrokenCase& broken : cases) {
        // A fresh level for each case, so that one edit never leaks into the next.
        Json file = SmallLevel();
        broken.breakIt(file);
        const LevelFileReader::Result result = ReadJson(file);
        EXPECT_EQ(result.level, nullptr) << broken.name;
        EXPECT_EQ(result.error, std::string("level3.json: ") + broken.message) << broken.name;
    }
}

TEST(LevelFileReader, AcceptsValuesAtTheirBoundsAndNamesOfThirtyTwoCharacters) {
    Json file = SmallLevel();
    file["speedUp"]["interval"] = 0.1;
    file["zombies"][0]["id"] = "";
    for (int i = 0; i < 32; ++i) {
        file["zombies"][0]["id"] = file["zombies"][0]["id"].get<std::string>() + "\u00e9";
    }
    // The wake volume has to follow the renaming, or it would name a zombie that no longer exists
    // and the file would be refused.
    file["wakeVolumes"][0]["zombies"][0] = file["zombies"][0]["id"];
    file["path"] = Json::parse("[[0, 38], [0, 44]]");  // 1 unit before the goal's box
    const LevelFileReader::Result result = ReadJson(file);
    ASSERT_NE(result.level, nullptr) << result.error;
    EXPECT_FLOAT_EQ(result.level->SpeedUpInterval(), 0.1f);
}

TEST(LevelFileReader, RefusesAFieldGivenTwiceInOneObject) {
    // A Json object holds one value per key, so the repeats have to be spliced into its text. The
    // searches rely on dump() writing no spaces and on each pattern occurring once: speed 3
    // belongs to the first zombie alone, and size [10,2] to the goal alone.
    const std::string level = SmallLevel().dump();
    // Goes in straight after the opening brace, which substr(1) takes off the original; its
    // trailing comma joins the two.
    const std::string zombies = R"("zombies":[{"position":[0,5]}],)";
    // At the top, in a list's object, and in an object in an object.
    const std::pair<std::string, std::string> cases[] = {
        {"{" + zombies + level.substr(1), "zombies: is given twice; give each field once"},
        {std::string(level).replace(level.find(R"("speed":3)"), 9, R"("speed":3,"speed":9)"),
         "zombies[0].speed: is given twice; give each field once"},
        {std::string(level).replace(level.find(R"("size":[10,2])"), 13,
                                    R"("size":[10,2],"size":[1,1])"),
         "goal.size: is given twice; give each field once"},
    };
    for (const auto& [text, message] : cases) {
        const LevelFileReader::Result result = LevelFileReader::Read(text, 3, "level3.json");
        EXPECT_EQ(result.level, nullptr) << text;
        EXPECT_EQ(result.error, "level3.json: " + message) << text;
    }
}

TEST(LevelFileReader, AFileThatIsNotARegularOneIsRefusedAtOnce) {
    testing_support::TemporaryDirectory directory;
    const std::string pipe = directory.File("level1.json");
    const std::string zero = directory.File("level2.json");
    const std::string large = directory.File("level3.json");
    // One byte over the limit. The blanks are no JSON either, but the size is what gets reported,
    // so the file is refused before parsing.
    testing_support::WriteFile(large, std::string(LevelFileReader::MaxFileBytes + 1, ' '));
    // Skipped where the system cannot make a pipe. Opening one for reading normally waits for a
    // writer, and none ever comes here, so the reader has to find out what it is without getting
    // stuck.
    if (testing_support::MakeNamedPipe(pipe)) {
        EXPECT_EQ(
            LevelFileReader::ReadFile(pipe, 1).error,
            "level1.json: (file): cannot be read: it is a named pipe (FIFO), not a regular file");
    }
    // The zero device never runs out of bytes, so a reader that went on to its end would not
    // return. The message shows that the link is followed to the device.
    if (testing_support::LinkToZeroDevice(zero)) {
        EXPECT_EQ(LevelFileReader::ReadFile(zero, 2).error,
                  "level2.json: (file): cannot be read: it is a character device, not a regular "
                  "file");
    }
    EXPECT_EQ(LevelFileReader::ReadFile(large, 3).error,
              "level3.json: (file): cannot be read: it is 1048577 bytes, more than the 1048576 it "
              "may have");
    // This file was never created. The system's reason can vary, so only the beginning is
    // compared.
    EXPECT_EQ(LevelFileReader::ReadFile(directory.File("level4.json"), 4)
                  .error.rfind("level4.json: (file): cannot be read: ", 0),
              0u);
}

TEST(LevelFileReader, RefusesTextThatIsNotJsonOrNestsTooDeep) {
    const LevelFileReader::Result syntax =
        LevelFileReader::Read("{\"format\": 1,\n \"path\": [[0, 0]\n}", 1, "level1.json");
    EXPECT_EQ(syntax.level, nullptr);
    EXPECT_EQ(syntax.error.rfind("level1.json: (file): is not valid JSON: line 3, column 1", 0), 0u)
        << syntax.error;
    EXPECT_EQ(syntax.error.find('\n'), std::string::npos);

    // A number no double can hold is refused like any other bad text.
    const LevelFileReader::Result huge =
        LevelFileReader::Read("{\"format\": 1E400}", 1, "level1.json");
    EXPECT_EQ(huge.level, nullptr);
    EXPECT_EQ(huge.error.rfind("level1.json: (file): is not valid JSON: ", 0), 0u) << huge.error;

    // The brackets match, so the depth alone is at fault. Handling each level by a nested call
    // would go 100000 calls deep, which could exhaust the stack; the reader stops at 16.
    const LevelFileReader::Result deep = LevelFileReader::Read(
        std::string(100000, '[') + std::string(100000, ']'), 1, "level1.json");
    EXPECT_EQ(deep.error, "level1.json: (file): nests lists and objects deeper than 16 levels");
}

}  // namespace

namespace {

TEST(LevelFileReader, TheExampleInTheDesignersGuideIsAValidLevel) {
    // An unreadable guide gives an empty text, in which the fence is not found, so the ASSERT
    // below catches that as well.
    std::ifstream guide(std::string(STORMRUNNER_SOURCE_DIR) + "/docs/levels.md");
    // The extra parentheses keep this from being parsed as a function declaration; {} is the end
    // iterator.
    const std::string text((std::istreambuf_iterator<char>(guide)), {});
    const std::size_t start = text.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    // 8 is the length of the opening fence with its newline. Searching from there finds the
    // closing fence, not the opening one again, and the text between goes to the reader.
    const std::size_t end = text.find("```", start + 8);
    const game::LevelFileReader::Result result =
        game::LevelFileReader::Read(text.substr(start + 8, end - start - 8), 1, "level1.json");
    EXPECT_NE(result.level, nullptr) << result.error;
}

}  // namespace

/*
 * Checks how the hub moves the player from level to level and what reaches the save file on the
 * way. The tests put a level into the shared save record in memory, call the hub, then look at the
 * record; Reloaded() reads the file back over it to tell a saved change from one in memory alone.
 * UseContext() swaps the loop settings under an existing hub, which follows them at its next call.
 * The System object outlives scene loads, so save data and context stay available when a level
 * scene is loaded.
 */
#include "game/flow/InGameScene.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/ContextManager.h"
#include "game/flow/GameContext.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/files/ScopedDataDirectory.h"
#include "services/KivSceneManager.h"
#include "support/FaultInjectingFileOperations.h"

namespace {

using game::GameContext;
using game::InGameScene;
using persistence::SaveDataManager;

class InGameSceneTest : public ::testing::Test {
protected:
    InGameSceneTest() {
        platform::GameObject* system = platform::GameObject::Create("System");
        system->AddComponent<SaveDataManager>();
        context = system->AddComponent<game::ContextManager>();
        system->AddComponent<services::KivSceneManager>();
        // Without this, loading a level scene would take the save and context managers away with
        // the old scene.
        platform::DontDestroyOnLoad(system);
        SaveDataManager::Initialize();
        // Default settings: the default sequence test relies on their loop from 2 to 6.
        UseContext({});
        hub = platform::GameObject::Create("Hub")->AddComponent<InGameScene>();
    }
    void UseContext(GameContext::Settings settings) {
        context->Configure({.gameContext = std::make_shared<const GameContext>(std::move(settings)),
                            .soundContext = nullptr});
    }
    static persistence::SaveData& Record() { return *SaveDataManager::SaveData(); }
    // What the save file holds, read back into the record.
    static persistence::SaveData& Reloaded() {
        // A level no test expects: if Initialize() failed to read the file, this would show
        // instead of a leftover value in memory that happens to match.
        Record().StageLevel = -100;
        SaveDataManager::Initialize();
        return Record();
    }

    // Members are built in this order and destroyed in reverse, so the data directory is there
    // before the engine and outlasts it.
    testing_support::ScopedDataDirectory data;
    platform::Engine engine;
    game::ContextManager* context;
    InGameScene* hub;
};

// The highest level and loop count a save file can hold wrap and stay at the top, never
// overflowing into negative numbers.
TEST_F(InGameSceneTest, ToNextLevelAdvancesWrapsPastTheLoopEndAndSaves) {
    constexpr int32_t Highest = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t loopStart, loopEnd, level, loopsBefore;
        int32_t next, loops;
    };
    // A level below the loop end just goes up by one: 5 becomes 6, and 1 enters the loop at 2 with
    // no loop counted. At or past the end it returns to the start and counts a loop, so 6 and 9
    // both give 2 and take the count from 3 to 4.
    for (const Case& c :
         {Case{2, 6, 1, 3, 2, 3}, Case{2, 6, 5, 3, 6, 3}, Case{2, 6, 6, 3, 2, 4},
          Case{2, 6, 9, 3, 2, 4}, Case{4, 4, 4, 3, 4, 4}, Case{2, 6, Highest, 3, 2, 4},
          Case{2, 6, 6, Highest - 1, 2, Highest}, Case{2, 6, 6, Highest, 2, Highest}}) {
        UseContext({.loopStartLevel = c.loopStart, .loopEndLevel = c.loopEnd, .levelContexts = {}});
        Record().StageLevel = c.level;
        Record().LoopCount = c.loopsBefore;
        hub->ToNextLevel();
        EXPECT_EQ(Record().StageLevel, c.next) << "from level " << c.level;
        EXPECT_EQ(Record().LoopCount, c.loops) << "from level " << c.level;
        // Reloaded() overwrites the level in memory, so the record had to be checked first.
        const persistence::SaveData& saved = Reloaded();
        EXPECT_EQ(saved.StageLevel, c.next) << "saved";
        EXPECT_EQ(saved.LoopCount, c.loops) << "saved";
    }
}

// A disk that fails the advance's save: the failure is logged, the file keeps the level it had,
// and the game goes on at the next level all the same.
TEST_F(InGameSceneTest, AnAdvanceWhoseSaveFailsIsLoggedAndPlaysOn) {
    UseContext({.loopStartLevel = 2, .loopEndLevel = 6, .levelContexts = {}});
    Record().StageLevel = 3;
    SaveDataManager::Save();
    {
        // The block confines the disk fault and the log capture to the advance, so the reload
        // below meets a working disk.
        testing_support::FaultInjectingFileOperations disk;
        disk.Fail(testing_support::FaultInjectingFileOperations::Step::Flush, EIO);
        platform::LogCapture log;
        hub->ToNextLevel();
        EXPECT_EQ(log.Texts(platform::LogLevel::Error),
                  std::vector<std::string>{"savedata file write failed."});
        EXPECT_EQ(Record().StageLevel, 4);
    }
    EXPECT_EQ(Reloaded().StageLevel, 3);
}

TEST_F(InGameSceneTest, ALoopOfOneLevelRepeatsItCountingEveryClear) {
    UseContext({.loopStartLevel = 3, .loopEndLevel = 3, .levelContexts = {}});
    Record().StageLevel = 3;
    Record().LoopCount = 0;
    for (int clear = 1; clear <= 3; ++clear) {
        hub->ToNextLevel();
        EXPECT_EQ(Record().StageLevel, 3);
        EXPECT_EQ(Record().LoopCount, clear);
    }
}

TEST_F(InGameSceneTest, TheDefaultSequencePlaysLevelOneOnceThenTwoToSix) {
    Record().StageLevel = 1;
    std::vector<int32_t> levels{1};
    // Five advances reach 6, the sixth wraps to 2, and the eleventh wraps again, hence a loop
    // count of 2 from a fresh record.
    for (int i = 0; i < 11; ++i) {
        hub->ToNextLevel();
        levels.push_back(Record().StageLevel);
    }
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 2, 3, 4, 5, 6, 2}));
    EXPECT_EQ(Record().LoopCount, 2);
}

TEST_F(InGameSceneTest, AnUnknownLevelIsLoggedAndAnsweredWithNone) {
    std::vector<std::shared_ptr<const game::LevelContext>> six;
    for (int i = 0; i < 6; ++i) {
        six.push_back(std::make_shared<const game::LevelContext>());
    }
    UseContext({.levelContexts = six});
    platform::LogCapture log;
    const GameContext& gameContext = *hub->GameContext();
    // The list is indexed by level number itself, slot 0 included, so six entries know levels up
    // to 5.
    EXPECT_EQ(gameContext.GetLevelContext(5), six[5]);
    EXPECT_EQ(gameContext.GetLevelContext(7), nullptr);
    EXPECT_EQ(gameContext.GetLevelContext(-1), nullptr);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              (std::vector<std::string>{"[GameContext]不明なlevel : 7",
                                        "[GameContext]不明なlevel : -1"}));

    Record().StageLevel = 7;
    // The capture already holds this message for level 7 from the direct call above; left in, it
    // would satisfy the last check by itself.
    log.Clear();
    EXPECT_EQ(hub->CurrentLevel(), 7);
    EXPECT_EQ(hub->LevelContext(), nullptr);
    EXPECT_TRUE(log.Contains("[GameContext]不明なlevel : 7"));
}

TEST_F(InGameSceneTest, LoadLevelFromSaveReloadsTheLevelShownFromScratch) {
    int builds = 0;
    platform::SceneManager::RegisterScene("InGameLevel4", [&](platform::Scene&) {
        ++builds;
        platform::GameObject::Create("Level4");
    });
    Record().StageLevel = 4;
    hub->LoadLevelFromSave();
    engine.RunFrames(2);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().Name(), "InGameLevel4");
    // The fixture's hub went with the scene that was replaced, so a new one asks for level 4
    // again.
    InGameScene* again = platform::GameObject::Create("Hub")->AddComponent<InGameScene>();
    again->LoadLevelFromSave();
    engine.RunFrames(2);
    EXPECT_EQ(builds, 2) << "the same level is loaded again";
}

// A scene reached by its name plays its own level, whatever the save said: the hub makes it the
// saved level in memory, to be written at the next save as after a jump from the level select.
TEST_F(InGameSceneTest, AHubBuiltForALevelMakesItTheSavedLevelUntilTheNextSave) {
    Record().StageLevel = 1;
    persistence::SaveDataManager::Save();
    platform::GameObject* object = platform::GameObject::Create("Level3Hub");
    // An inactive object does not wake the component as it is added, which leaves time to
    // configure level 3 first.
    object->SetActive(false);
    InGameScene* level3 = object->AddComponent<InGameScene>();
    InGameScene::Settings settings;
    settings.level = 3;
    level3->Configure(settings);
    object->SetActive(true);  // wakes and initialises
    EXPECT_EQ(Record().StageLevel, 3);
    EXPECT_EQ(level3->CurrentLevel(), 3);
    EXPECT_EQ(Reloaded().StageLevel, 1) << "nothing written";

    Record().StageLevel = 5;
    platform::GameObject::Create("SavedLevelHub")->AddComponent<InGameScene>();
    EXPECT_EQ(Record().StageLevel, 5) << "a hub for the saved level leaves it";
}

}  // namespace

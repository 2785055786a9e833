/*
 * Checks how scenes are loaded by name: when the switch happens, what survives it and what a bad
 * or repeated request does. LoadScene only makes a request, and the next RunFrames carries it out
 * by calling the builder registered under that name. The fixture's two builders create one
 * recorded object each, so the trace gives the exact order of teardown and start-up across a
 * switch.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "support/Recorder.h"

namespace {

using platform::Engine;
using platform::GameObject;
using platform::Ref;
using platform::SceneManager;

// Members are destroyed in reverse order, so the trace has to stay declared before the engine.
// SetUp runs once both exist. The builders capture this and run later, during a frame, which is
// fine while the fixture lives.
class SceneLoading : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::RegisterScene("Meadow", [this](platform::Scene&) {
            GameObject::Create("Tree")->AddComponent<testing_support::Recorder>(trace, "Tree");
        });
        SceneManager::RegisterScene("Cave", [this](platform::Scene&) {
            GameObject::Create("Rock")->AddComponent<testing_support::Recorder>(trace, "Rock");
        });
    }
    testing_support::Trace trace;  // outlives the engine, whose teardown still reports
    Engine engine;
};

TEST_F(SceneLoading, ReplacesTheSceneAtTheNextFrameAndKeepsMarkedObjects) {
    SceneManager::LoadScene("Meadow");
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "") << "nothing happens before the frame";
    engine.RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Meadow");

    GameObject* keeper = GameObject::Create("Keeper");
    // The child is not marked itself; it must survive because its parent is.
    GameObject* keeperChild = GameObject::Create("KeeperChild", &keeper->transform());
    platform::DontDestroyOnLoad(keeper);
    // Keeper was created after the scene's own object, and the assertion below confirms that the
    // first root is Tree before its loss is tested.
    const Ref<GameObject> tree(engine.GetWorld().Roots().front());
    ASSERT_EQ(tree->Name(), "Tree");
    // Drops the start-up events of Meadow so that the expected list holds the switch alone.
    trace.clear();

    SceneManager::LoadScene("Cave");
    engine.RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Cave");
    EXPECT_FALSE(tree);
    EXPECT_TRUE(Ref<GameObject>(keeper));
    EXPECT_TRUE(Ref<GameObject>(keeperChild));
    // Marking an object moves it into a scene of its own, which is why replacing the active scene
    // leaves it alone.
    EXPECT_EQ(&keeper->GetScene(), &engine.GetWorld().DontDestroyOnLoadScene());
    // The old scene is torn down before the new one is built, and the new one starts that frame.
    EXPECT_EQ(trace, (testing_support::Trace{"Tree.OnDisable", "Tree.OnDestroy", "Rock.Awake",
                                             "Rock.OnEnable", "Rock.Start", "Rock.Update",
                                             "Rock.LateUpdate"}));
}

TEST_F(SceneLoading, AnUnknownSceneIsAnErrorNamingItAndChangesNothing) {
    SceneManager::LoadScene("Meadow");
    engine.RunFrames(1);
    // Opened before the request, so it catches the error whether it is written by the call or
    // during the frame.
    platform::LogCapture log;
    SceneManager::LoadScene("Moon");
    engine.RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Meadow");
    ASSERT_EQ(
        log.Texts(platform::LogLevel::Error),
        (std::vector<std::string>{"Scene 'Moon' couldn't be loaded because it is not registered"}));
}

TEST_F(SceneLoading, TheLastRequestOfAFrameWins) {
    SceneManager::LoadScene("Meadow");
    // Replaces the pending request for Meadow. The missing Tree.Awake shows that Meadow was not
    // built at all, rather than built and then replaced.
    SceneManager::LoadScene("Cave");
    engine.RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Cave");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Tree.Awake"), 0);
}

}  // namespace

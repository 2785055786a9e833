/*
 * Checks how a component type finds and keeps its single registered instance. A read of Instance
 * searches for a component and registers what it finds; a component created after that meets the
 * registration and is removed as a duplicate. The order of reads and creations therefore decides
 * each outcome. Warnings are captured from the log and compared as text, and frames are run to let
 * deferred destruction finish.
 */
#include "toolkit/KivSingletonComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/LogCapture.h"

namespace toolkit_test {

// A system component with its own creation step after the base one.
class SystemManager : public toolkit::KivSingletonComponent<SystemManager> {
public:
    // Static, so the count carries over between tests; the fixture sets it back to 0 before each
    // one.
    static inline int awakeCount = 0;

protected:
    void OnAwake() override { ++awakeCount; }
};

// No test creates this component, so a read has nothing to find whatever order the tests run in.
class NeverPlaced : public toolkit::KivSingletonComponent<NeverPlaced> {};

}  // namespace toolkit_test

namespace {

using platform::GameObject;
using platform::LogLevel;
using toolkit_test::NeverPlaced;
using toolkit_test::SystemManager;

class KivSingletonComponentTest : public ::testing::Test {
protected:
    KivSingletonComponentTest() {
        // The warnings are expected, so they are kept off the console and read from the capture
        // instead. The setting is global, which is why the destructor turns it back on.
        platform::Log::SetConsoleEnabled(false);
        SystemManager::awakeCount = 0;
    }
    ~KivSingletonComponentTest() override { platform::Log::SetConsoleEnabled(true); }

    std::vector<std::string> Warnings() const { return _log.Texts(LogLevel::Warning); }

    platform::Engine _engine;
    platform::LogCapture _log;
};

TEST_F(KivSingletonComponentTest, NoComponentAnywhereWarnsOnEveryRead) {
    // A failed read is not remembered: the second one searches and warns again, hence two equal
    // entries.
    EXPECT_EQ(NeverPlaced::Instance(), nullptr);
    EXPECT_EQ(NeverPlaced::Instance(), nullptr);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"toolkit_test::NeverPlacedis nothing",
                                                    "toolkit_test::NeverPlacedis nothing"}));
}

TEST_F(KivSingletonComponentTest, AComponentOnAnInactiveObjectIsNotFound) {
    GameObject* holder = GameObject::Create("System");
    holder->SetActive(false);
    holder->AddComponent<SystemManager>();
    EXPECT_EQ(SystemManager::Instance(), nullptr);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"toolkit_test::SystemManageris nothing"}));
}

TEST_F(KivSingletonComponentTest, TwoCreatedBeforeAnyReadBothSurviveAndTheFirstFoundWins) {
    auto* first = GameObject::Create("A")->AddComponent<SystemManager>();
    auto* second = GameObject::Create("B")->AddComponent<SystemManager>();
    // The reference turns false once its component is destroyed, which a raw pointer could not
    // show. The two frames that follow would let a pending removal complete.
    platform::Ref<SystemManager> secondRef = second;
    _engine.RunFrames(2);
    EXPECT_TRUE(secondRef);
    EXPECT_EQ(SystemManager::Instance(), first);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(KivSingletonComponentTest, ADuplicateAfterRegistrationWarnsAndRemovesOnlyItself) {
    auto* first = GameObject::Create("A")->AddComponent<SystemManager>();
    // This read is what registers the first component. Without it the second would be accepted as
    // well, as in the test with two created before any read.
    ASSERT_EQ(SystemManager::Instance(), first);
    GameObject* carrier = GameObject::Create("B");
    platform::Ref<SystemManager> duplicate = carrier->AddComponent<SystemManager>();
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"toolkit_test::SystemManageris exist..."}));
    EXPECT_EQ(SystemManager::awakeCount, 2);  // the subclass's own step still ran
    EXPECT_TRUE(duplicate);                   // removed at the end of the frame
    _engine.RunFrames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(carrier->ComponentCount(), 1u);  // its transform; the object stays
    EXPECT_EQ(SystemManager::Instance(), first);
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(KivSingletonComponentTest, AfterTheRegisteredOneIsDestroyedTheNextReadFindsANewer) {
    GameObject* oldScene = GameObject::Create("Old");
    oldScene->AddComponent<SystemManager>();
    ASSERT_NE(SystemManager::Instance(), nullptr);
    platform::Destroy(oldScene);
    // Lets the deferred destruction finish before the new component is created, so the newcomer
    // does not meet a live registration and no duplicate warning is logged.
    _engine.RunFrames(1);
    auto* newer = GameObject::Create("New")->AddComponent<SystemManager>();
    EXPECT_EQ(SystemManager::Instance(), newer);
    EXPECT_TRUE(Warnings().empty());
}

}  // namespace

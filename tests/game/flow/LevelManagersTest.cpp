/*
 * Runs a whole level frame by frame and checks how the player, enemy and camera managers respond
 * to contacts, taps, elapsed time and a pause in the background. The fixtures build on LevelTest,
 * which loads a scene from `layout`, so a test fills `layout` first, then starts the level, then
 * reads the managers through `level`. Published events land in lists filled by harness.Record,
 * which count from the moment recording began. Contacts are provoked by dropping trigger boxes
 * onto the player or by moving zombies, and they take effect in the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/TestLevel.h"
#include "platform/core/AppLifecycleEvent.h"
#include "platform/core/Time.h"

namespace {

using flow_test::LevelTest;
using platform::GameObject;
using platform::Vector3;
using PlayerState = game::PlayerActor::EState;

// A trigger box of the given kind dropped onto the player, touching it in the next physics step.
GameObject* DropOnPlayer(game::PlayerActor& player, const char* name) {
    GameObject* object = GameObject::Create(name);
    // The player's trigger sphere is centred one unit above its origin, so the same offset puts
    // the box on the sphere's centre rather than at the player's feet.
    object->transform().SetPosition(player.transform().Position() + Vector3{0.0f, 1.0f, 0.0f});
    auto* box = object->AddComponent<platform::BoxCollider>();
    box->SetIsTrigger(true);
    // The box carries no attribute yet; callers add one before the next Step, while the contact
    // has still to be reported.
    return object;
}

class PlayerManagerTest : public LevelTest {
protected:
    // At the 4 units a second the player walks, 150 units take over half a minute, so the level's
    // own goal stays out of reach in these short tests.
    void SetUp() override { layout.goalZ = 150.0f; }
    void Play() {
        // Play has to start first: loading the level sets level.players, and the observers
        // recorded below belong to that newly built manager.
        StartPlay();
        player = level.players->MainPlayer();
        // The list is kept by address, so it goes on growing as later steps publish and the tests
        // need not record again.
        goals = &harness.Record(level.players->OnPlayerGoalObserver());
        deaths = &harness.Record(level.players->OnPlayerDeadObserver());
    }
    game::PlayerActor* player = nullptr;
    const std::vector<game::PlayerActor*>* goals = nullptr;
    const std::vector<game::PlayerActor*>* deaths = nullptr;
};

TEST_F(PlayerManagerTest, StartsThePlayersOnTheLevelPathWhenPlayBegins) {
    StartLevel(1);
    player = level.players->MainPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->MovePath(), level.game->MovePath());
    harness.Step(30);
    EXPECT_EQ(player->transform().Position(), Vector3(0.0f)) << "waits for the first tap";
    Tap({540.0f, 600.0f});
    EXPECT_TRUE(player->IsMoveState());
    Seconds(1.0f);
    // Sixty frames at 4 units a second give 4 units; the tolerance leaves room for one more frame,
    // 4/60 or about 0.067, from the tap's own step.
    EXPECT_NEAR(player->transform().Position().z, 4.0f, 0.1f);
}

TEST_F(PlayerManagerTest, AGoalMarkerThatAlsoWakesPublishesTheGoalThenWakesItsZombies) {
    layout.sleepers = {{5.0f, 0.0f, 40.0f}};
    Play();
    game::EnemyActor* sleeper = Zombies()[0];
    Seconds(0.5f);
    EXPECT_FALSE(sleeper->IsMoveState()) << "not woken at the start";
    // Subscribers hear the goal before the player does.
    std::vector<bool> goalAtPublish;
    testing_support::SubscriptionScope subs;
    level.players->OnPlayerGoalObserver().Subscribe(
        subs,
        [&goalAtPublish](game::PlayerActor* const& p) { goalAtPublish.push_back(p->IsGoal()); });
    // Both attributes sit on one object, so a single contact has to set off the goal and the
    // waking together.
    GameObject* both = DropOnPlayer(*player, "GoalAndWake");
    both->AddComponent<game::StageCollisionAttribute>();
    both->AddComponent<game::EnemyAwakeCollisionAttribute>()->Configure({.enemys = {sleeper}});
    harness.Step();
    EXPECT_EQ(goals->size(), 1u);
    // The flag was sampled inside the callback, so false here and true on the next line pin the
    // order: publish first, then change the player's state.
    EXPECT_EQ(goalAtPublish, std::vector<bool>{false});
    EXPECT_TRUE(player->IsGoal());
    EXPECT_TRUE(sleeper->IsMoveState());
    EXPECT_EQ(sleeper->TargetPlayer(), player);
    EXPECT_EQ(level.game->LastAcceptedEventID(), game::GameManager::EState::GameClear);
}

TEST_F(PlayerManagerTest, AGoalShieldsThePlayerFromAZombieInTheSameStep) {
    Play();
    GameObject* goal = DropOnPlayer(*player, "Goal2");
    goal->AddComponent<game::StageCollisionAttribute>();
    GameObject* zombie = DropOnPlayer(*player, "Biter");
    zombie->AddComponent<game::EnemyActor>();
    // Goal and zombie were both placed before this one step, so their contacts compete within it.
    harness.Step();
    EXPECT_EQ(goals->size(), 1u);
    EXPECT_TRUE(deaths->empty());
    harness.Step(2);
    EXPECT_TRUE(deaths->empty()) << "still in the goal approach";
}

TEST_F(PlayerManagerTest, AZombieAndAnAttackInTheSameStepKillOnce) {
    Play();
    DropOnPlayer(*player, "Biter")->AddComponent<game::EnemyActor>();
    DropOnPlayer(*player, "Blast")->AddComponent<game::AttackCollisionAttribute>();
    harness.Step();
    EXPECT_EQ(deaths->size(), 1u);
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(level.game->LastAcceptedEventID(), game::GameManager::EState::GameOver);
    // A new box makes a new contact, so a count that stays at one comes from the player being dead
    // and not from a lack of contact.
    DropOnPlayer(*player, "Blast2")->AddComponent<game::AttackCollisionAttribute>();
    harness.Step();
    EXPECT_EQ(deaths->size(), 1u) << "the dead are not killed again";
}

TEST_F(PlayerManagerTest, EveryGoalEntryPublishesButOnlyTheFirstEndsPlay) {
    Play();
    DropOnPlayer(*player, "Goal1")->AddComponent<game::StageCollisionAttribute>();
    harness.Step(3);
    DropOnPlayer(*player, "Goal2")->AddComponent<game::StageCollisionAttribute>();
    harness.Step();
    EXPECT_EQ(goals->size(), 2u);
    // Recording starts after both goals, so an empty list shows that neither subscribing nor the
    // next frame repeats the clear.
    const auto& clears = harness.Record(level.game->OnGameClearObserver());
    harness.Step();
    EXPECT_TRUE(clears.empty()) << "the clear was heard once, before this recording";
}

TEST_F(PlayerManagerTest, ScenerySetsNothingOff) {
    Play();
    DropOnPlayer(*player, "Rock");
    harness.Step(2);
    EXPECT_TRUE(goals->empty());
    EXPECT_TRUE(deaths->empty());
    EXPECT_TRUE(player->IsMoveState());
}

class EnemyManagerTest : public LevelTest {
protected:
    void SetUp() override { layout.goalZ = 150.0f; }
};

TEST_F(EnemyManagerTest, WakesOnlyAutoWakeZombiesAndCountsEachKillOnce) {
    layout.zombies = {{-20.0f, 0.0f, 100.0f}, {20.0f, 0.0f, 100.0f}};
    layout.sleepers = {{0.0f, 0.0f, 120.0f}};
    StartLevel(1);
    ASSERT_EQ(level.enemies->EnemyActors().size(), 3u);
    harness.Step();
    Tap({540.0f, 600.0f});
    const std::vector<game::EnemyActor*> zombies = Zombies();
    EXPECT_TRUE(zombies[0]->IsMoveState());
    EXPECT_TRUE(zombies[1]->IsMoveState());
    EXPECT_FALSE(zombies[2]->IsMoveState());
    EXPECT_EQ(zombies[0]->TargetPlayer(), level.players->MainPlayer());

    level.hub->AttackManager()->Set(game::AttackManager::EAttackType::Thunder,
                                    zombies[0]->transform().Position(), nullptr);
    harness.Step();
    EXPECT_TRUE(zombies[0]->IsDead());
    EXPECT_EQ(level.enemies->KillEnemyCount(), 1);
    // The zombie is already dead, so a count kept per hit would now read 2.
    level.hub->AttackManager()->Set(game::AttackManager::EAttackType::Thunder,
                                    zombies[0]->transform().Position(), nullptr);
    harness.Step(2);
    EXPECT_EQ(level.enemies->KillEnemyCount(), 1) << "an attack on the dead changes nothing";

    // Another zombie's body entering a zombie's volume does nothing.
    zombies[1]->transform().SetPosition(zombies[2]->transform().Position());
    harness.Step(2);
    EXPECT_FALSE(zombies[1]->IsDead());
    EXPECT_FALSE(zombies[2]->IsDead());
}

TEST_F(EnemyManagerTest, AZombieInactiveAtTheStartIsNeitherWokenNorSpedUp) {
    layout.zombies = {{-20.0f, 0.0f, 100.0f}};
    layout.inactive = {{20.0f, 0.0f, 100.0f}};
    StartLevel(1);
    ASSERT_EQ(level.enemies->EnemyActors().size(), 1u);
    auto* off = harness.Find("EnemyManager/Inactive")->GetComponent<game::EnemyActor>();
    // Switched on after the load but before play starts, so it is active when zombies are woken
    // and is passed over because the manager's list was made without it.
    off->gameObject().SetActive(true);
    level.enemies->Configure({.speedUpInterval = 0.5f, .addSpeedFromInterval = 1.0f});
    harness.Step();
    Tap({540.0f, 600.0f});
    Seconds(1.0f);
    EXPECT_GT(Zombies()[0]->MoveSpeed(), 4.0f);
    EXPECT_EQ(off->MoveSpeed(), 4.0f);
    EXPECT_FALSE(off->IsMoveState());
}

// The speed-up gathers frame time on every emission of the play timer (the one at subscription
// included) and compares strictly: a sum equal to the interval waits for the next emission,
// and the excess is dropped. Quarter-second frames keep the sums exact.
TEST_F(EnemyManagerTest, SpeedsEveryZombieUpOnlyPastTheIntervalDroppingTheExcess) {
    layout.zombies = {{-20.0f, 0.0f, 100.0f}};
    layout.sleepers = {{20.0f, 0.0f, 100.0f}};
    // Frames are run directly on the engine because StartLevel and Tap step by a sixtieth of a
    // second, which would spoil the exact quarter sums.
    platform::Engine& engine = harness.Engine();
    Record().StageLevel = 1;
    services::KivSceneManager::LoadScene("InGameLevel1", true, {});
    engine.Frame(0.25f);  // built; the subscription's emission gathers 0.25
    // New settings do not clear what is already gathered: the 0.25 from the first frame is why the
    // sums below begin at 0.25 + 0.25 = 0.5.
    level.enemies->Configure({.speedUpInterval = 1.0f, .addSpeedFromInterval = 0.5f});
    engine.Frame(0.25f);
    Input().InjectMouseButton(platform::MouseButton::Left, true, {540.0f, 600.0f});
    Input().InjectMouseButton(platform::MouseButton::Left, false, {540.0f, 600.0f});
    engine.Frame(0.25f);  // main play begins; its timer moves from the next frame
    const std::vector<game::EnemyActor*> zombies = Zombies();
    const auto speeds = [&](int frames) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            engine.Frame(0.25f);
            // Index 1 is the sleeper, so the sequence also shows that a zombie still waiting is
            // sped up.
            seen.push_back(zombies[1]->MoveSpeed());
        }
        return seen;
    };
    // Sums 0.5, 0.75, 1.0 (equal: no speed-up), 1.25, then from 0 again: 0.25 ... 1.25.
    EXPECT_EQ(speeds(9),
              (std::vector<float>{4.0f, 4.0f, 4.0f, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f, 5.0f}));
    EXPECT_EQ(zombies[0]->MoveSpeed(), 5.0f) << "chasing zombies alike";
    int logged = 0;
    for (const std::string& line : harness.Log().Texts(platform::LogLevel::Info)) {
        // Two speed-ups of two zombies must give two lines, not four: the message is logged per
        // speed-up.
        logged += line == "[EnemyManager] Speed Up!" ? 1 : 0;
    }
    EXPECT_EQ(logged, 2);
}

TEST_F(EnemyManagerTest, TheClearStopsEveryZombieForGood) {
    layout.zombies = {{-20.0f, 0.0f, 100.0f}};
    layout.sleepers = {{20.0f, 0.0f, 100.0f}};
    layout.goalZ = 6.0f;
    StartPlay();
    level.enemies->Configure({.speedUpInterval = 0.2f, .addSpeedFromInterval = 0.5f});
    const auto& clears = harness.Record(level.game->OnGameClearObserver());
    // The cap of 600 frames, ten seconds, ends the loop if the clear does not come. The goal's
    // front face is at 5.5 and the player's trigger reaches 0.6 ahead, so contact is due near z =
    // 4.9, after about 1.2 seconds.
    for (int frame = 0; frame < 600 && clears.empty(); ++frame) {
        harness.Step();
    }
    harness.Step();
    EXPECT_EQ(Zombies()[0]->MoveSpeed(), 0.0f);
    EXPECT_EQ(Zombies()[1]->MoveSpeed(), 0.0f) << "waiting zombies too";
    // Two seconds span several 0.2 intervals, so a timer still running would have lifted the speed
    // from zero in steps of 0.5.
    Seconds(2.0f);
    EXPECT_EQ(Zombies()[0]->MoveSpeed(), 0.0f) << "the play timer has stopped";
}

class CameraFollow : public LevelTest {};

TEST_F(CameraFollow, TrailsThePlayerFromTheFirstFrameAtAFixedHeight) {
    layout.goalZ = 150.0f;
    layout.cameraOffset = {7.0f, 6.0f, -8.0f};  // X plays no part
    StartLevel(1);
    EXPECT_EQ(level.view->transform().Position(), Vector3(0.0f, 6.0f, -8.0f));
    EXPECT_TRUE(HasFlag(level.view->GetDepthTextureMode(), platform::DepthTextureMode::Depth));
    harness.Step();
    Tap({540.0f, 600.0f});
    Seconds(2.0f);
    const Vector3 p = level.players->MainPlayer()->transform().Position();
    const Vector3 camera = level.view->transform().Position();
    EXPECT_NEAR(camera.x, p.x, 1e-4f);
    EXPECT_NEAR(camera.y, 6.0f, 1e-4f);
    EXPECT_NEAR(camera.z, p.z - 8.0f, 1e-3f);
    // A dot product of 1 between unit vectors means the same direction: the camera looks straight
    // at the player's position.
    const Vector3 towards = glm::normalize(p - camera);
    EXPECT_NEAR(glm::dot(level.view->transform().Forward(), towards), 1.0f, 1e-4f);

    // A player facing the other way has the camera on its other side.
    level.camera->SetCameraState(game::CameraManager::EState::Fix);
    // The player is still walking in this frame, so an unchanged camera shows that following has
    // stopped.
    harness.Step();
    EXPECT_EQ(level.view->transform().Position(), camera) << "a fixed camera stays";
    level.camera->SetCameraState(game::CameraManager::EState::Move);
    // The player stands still while it is turned. The offset turns with it: -8 along Z rotated by
    // 180 degrees becomes +8.
    level.players->MainPlayer()->SetMoveSpeed(0.0f);
    level.players->MainPlayer()->transform().SetRotation(platform::Quat::Euler(0.0f, 180.0f, 0.0f));
    harness.Step();
    EXPECT_NEAR(level.view->transform().Position().z,
                level.players->MainPlayer()->transform().Position().z + 8.0f, 1e-3f);
}

// Ten seconds in the background, then back: play goes on exactly where it was.
class LevelPause : public LevelTest {};

TEST_F(LevelPause, ALevelInTheBackgroundResumesWithItsTimeZombiesAndMusicWhereTheyWere) {
    layout.goalZ = 150.0f;
    layout.zombies = {{0.0f, 0.0f, 60.0f}};
    StartPlay();
    Seconds(1.0f);
    platform::Engine& engine = harness.Engine();
    const auto& music = audio::KivSoundManager::Instance()->BgmPlayParams();
    ASSERT_EQ(music.size(), 1u);
    const float playTime = level.game->GameTimer();
    const Vector3 zombieAt = Zombies()[0]->transform().Position();
    const double musicAt = music[0].PlaySource->PlaybackTime();

    engine.NotifyLifecycle(platform::AppLifecycleEvent::WillEnterBackground);
    // One ten-second frame, then sixty ordinary ones, so both a single big jump and a slow drift
    // would show up.
    engine.Frame(10.0f);
    Seconds(1.0f);
    EXPECT_EQ(level.game->GameTimer(), playTime);
    EXPECT_EQ(Zombies()[0]->transform().Position(), zombieAt);
    EXPECT_EQ(music[0].PlaySource->PlaybackTime(), musicAt);
    // The source still reports playing while its position stands still: it is held, not stopped,
    // and so can go on from the same place.
    EXPECT_TRUE(music[0].PlaySource->IsPlaying());

    engine.NotifyLifecycle(platform::AppLifecycleEvent::DidEnterForeground);
    Seconds(0.5f);
    // Just the half second after the return is added; the eleven seconds away are not caught up.
    EXPECT_NEAR(level.game->GameTimer(), playTime + 0.5f, 1e-3f);
    EXPECT_NEAR(music[0].PlaySource->PlaybackTime(), musicAt + 0.5, 1e-3);
    EXPECT_LT(Zombies()[0]->transform().Position().z, zombieAt.z);
}

}  // namespace

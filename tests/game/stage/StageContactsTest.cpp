// The stage's templates meeting through real physics contacts, judged by the level's managers:
// what the attack volumes, the cans and the characters' trigger volumes must reach.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/stage/AttackPrefabs.h"
#include "content/stage/CharacterPrefabs.h"
#include "content/stage/PropPrefabs.h"
#include "content/stage/SceneryPrefabs.h"
#include "content/stage/StageLook.h"
#include "game/StageTestSupport.h"
#include "game/player/PlayerActor.h"
#include "game/player/PlayerManager.h"
#include "game/stage/AttackActorDrumCanBomb.h"
#include "game/stage/AttackActorMeteor.h"
#include "game/stage/AttackActorThunder.h"
#include "game/stage/AttackManager.h"
#include "game/stage/EnemyActor.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/GimmickManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "support/SubscriptionScope.h"

namespace {

using EAttackType = game::AttackManager::EAttackType;
using game::EnemyActor;
using platform::GameObject;
using platform::Vector3;

// Sets the world position after parenting, so the coordinates in the tests hold wherever the
// manager above the object stands.
GameObject* Place(const platform::Prefab& prefab, platform::Transform& parent,
                  const Vector3& position) {
    GameObject* object = platform::Instantiate(prefab, &parent);
    object->transform().SetPosition(position);
    return object;
}

// A level on a road with the player at the origin, zombies and cans where a test puts them,
// and the attack manager holding the real attack templates. No game manager: nobody starts
// the run, so everyone stands where placed.
class StageContactsTest : public ::testing::Test {
protected:
    // Each test calls this once, before placing attacks. Every actor goes under the manager that
    // answers for it, and the vectors keep the order of the positions passed in, so index i in a
    // test's expectation is the i-th position.
    void Build(const std::vector<Vector3>& zombiePositions,
               const std::vector<Vector3>& canPositions) {
        testing_support::BuildLevel([&](game::InGameScene::Settings& hub) {
            platform::Instantiate(content::RoadPrefab(60.0f))->transform().SetPosition({0, 0, -20});
            GameObject* attackRoot = GameObject::Create("Attacks");
            attacks = GameObject::Create("AttackManager")->AddComponent<game::AttackManager>();
            attacks->Configure(
                {.templates = content::AttackPrefabs(), .templateRoot = &attackRoot->transform()});
            players = GameObject::Create("PlayerManager")->AddComponent<game::PlayerManager>();
            player = Place(content::PlayerPrefab(), players->transform(), {0, 0, 0})
                         ->GetComponent<game::PlayerActor>();
            enemies = GameObject::Create("EnemyManager")->AddComponent<game::EnemyManager>();
            for (const Vector3& position : zombiePositions) {
                zombies.push_back(Place(content::ZombiePrefab(), enemies->transform(), position)
                                      ->GetComponent<EnemyActor>());
            }
            auto* gimmicks =
                GameObject::Create("GimmickManager")->AddComponent<game::GimmickManager>();
            for (const Vector3& position : canPositions) {
                cans.push_back(Place(content::DrumCanPrefab(), gimmicks->transform(), position));
            }
            hub.playerManager = players;
            hub.enemyManager = enemies;
            hub.gimmickManager = gimmicks;
            hub.attackManager = attacks;
        });
        // Counts deaths as the player manager publishes them, so that a repeated death would show
        // as 2, which IsDead alone could not tell.
        players->OnPlayerDeadObserver().Subscribe(subs,
                                                  [this](game::PlayerActor*) { ++playerDeaths; });
        engine.RunFrames(1);  // every actor enters its waiting state
    }
    std::vector<bool> ZombiesDead() const {
        std::vector<bool> dead;
        for (const EnemyActor* zombie : zombies) {
            dead.push_back(zombie->IsDead());
        }
        return dead;
    }
    std::vector<bool> CansStanding() const {
        std::vector<bool> standing;
        for (const GameObject* can : cans) {
            standing.push_back(can->ActiveSelf());
        }
        return standing;
    }

    platform::Engine engine;
    testing_support::SubscriptionScope subs;
    audio::KivSoundManager* sounds = testing_support::MakeSoundManager();
    game::AttackManager* attacks = nullptr;
    game::PlayerManager* players = nullptr;
    game::EnemyManager* enemies = nullptr;
    game::PlayerActor* player = nullptr;
    std::vector<EnemyActor*> zombies;
    std::vector<GameObject*> cans;
    int playerDeaths = 0;
};

// With frames long enough for the volume to last a single physics step, too.
class ThunderStrikeTest : public StageContactsTest, public ::testing::WithParamInterface<float> {};

// The strike is 0.6 from the first zombie and 2.4 from the second. Both frame lengths must give
// the same result, though at 0.25 s the volume may be gone after a single step.
TEST_P(ThunderStrikeTest, KillsTheZombieItLandsOnAndNoneBeyondItsReach) {
    const float frame = GetParam();
    Build({{0, 0, 10}, {3, 0, 10}}, {});
    attacks->Set(EAttackType::Thunder, {0.6f, 0, 10}, nullptr);
    engine.RunFrames(1, frame);
    EXPECT_EQ(ZombiesDead(), (std::vector<bool>{true, false}));
    EXPECT_EQ(enemies->KillEnemyCount(), 1);
    // The kill is counted in the frame of contact, but the controller is switched off when the
    // dead state is entered, one frame later.
    engine.RunFrames(1, frame);
    EXPECT_FALSE(zombies[0]->gameObject().GetComponent<platform::CharacterController>()->Enabled());
    EXPECT_EQ(playerDeaths, 0);
    engine.RunFrames(10, frame);
    EXPECT_EQ(enemies->KillEnemyCount(), 1) << "the volume does not kill twice";
}

// Ordinary frames and quarter-second ones; the whole test runs once with each.
INSTANTIATE_TEST_SUITE_P(FrameLengths, ThunderStrikeTest, ::testing::Values(1.0f / 60.0f, 0.25f));

// One attack kind with the radius the game claims for it. `name` also ends up in the test's name,
// so it has to be unique and made of letters, digits or underscores.
struct Reach {
    const char* name;
    EAttackType kind;
    float radius;  // as the game gives it, the autopilot's measure of what the attack reaches
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures in place of
// the struct's raw bytes.
void PrintTo(const Reach& reach, std::ostream* os) {
    *os << reach.name;
}

// Runs its body once for each attack kind in the suite instantiated below.
class AttackReachTest : public StageContactsTest, public ::testing::WithParamInterface<Reach> {};

// The templates build each volume to the game's radius: over the ground it reaches a trigger
// within that radius of its point, and none farther off.
TEST_P(AttackReachTest, ReachesTriggersWithinItsRadiusAndNoFarther) {
    // How far to either side of the exact reach the targets are put: near enough to catch a wrong
    // radius, wide enough not to hang on rounding at the edge.
    constexpr float Slack = 0.05f;
    // Two round volumes touch when their centres are closer than the sum of their radii, so each
    // reach is the attack's radius plus that of the target's trigger.
    const float zombieReach = GetParam().radius + EnemyActor::HitboxRadius;
    const float runnerReach = GetParam().radius + game::PlayerActor::TriggerRadius;
    // One zombie on each side of the blast: the first is 0.05 inside the reach, the second 0.05
    // beyond it, as -zombieReach - Slack lies further out on the negative side.
    Build({{zombieReach - Slack, 0, 20}, {-zombieReach - Slack, 0, 20}}, {});
    attacks->Set(GetParam().kind, {0, 0, 20}, nullptr);
    // Just too far from the player at the origin. It is 20 units along the road from the zombies,
    // so the two attacks cannot disturb each other's result.
    attacks->Set(GetParam().kind, {runnerReach + Slack, 0, 0}, nullptr);
    engine.RunFrames(40);  // past a meteor's fall
    EXPECT_EQ(ZombiesDead(), (std::vector<bool>{true, false}));
    EXPECT_EQ(playerDeaths, 0);
    // The same attack again, now 0.05 inside the reach and from another direction. The earlier
    // miss has shown that this one must be the cause of the death.
    attacks->Set(GetParam().kind, {0, 0, runnerReach - Slack}, nullptr);
    engine.RunFrames(40);
    EXPECT_EQ(playerDeaths, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, AttackReachTest,
    ::testing::Values(
        Reach{"Thunder", EAttackType::Thunder, game::AttackActorThunder::VolumeRadius},
        Reach{"Meteor", EAttackType::Meteor, game::AttackActorMeteor::VolumeRadius},
        Reach{"DrumCanBomb", EAttackType::DrumCanBomb, game::AttackActorDrumCanBomb::VolumeRadius}),
    [](const ::testing::TestParamInfo<Reach>& info) { return std::string(info.param.name); });

TEST_F(StageContactsTest, BlastsKillThePlayerWhoStandsInThem) {
    Build({}, {});
    // About 2.12 from the player's centre, so the kill depends on the blast's radius and not on a
    // direct hit.
    attacks->Set(EAttackType::DrumCanBomb, {1.5f, 0, 1.5f}, nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(playerDeaths, 1);
    EXPECT_TRUE(player->IsDead());
}

TEST_F(StageContactsTest, AMeteorKillsOnlyWhenItExplodes) {
    Build({{0, 0, 12}}, {});
    // Each meteor lands beside its target, about 2.24 from the player and 1.5 from the zombie, so
    // it is the explosion that has to reach them.
    attacks->Set(EAttackType::Meteor, {2.0f, 0, 1.0f}, nullptr);
    attacks->Set(EAttackType::Meteor, {0, 0, 13.5f}, nullptr);
    engine.RunFrames(30);  // the fall is not over yet
    EXPECT_EQ(playerDeaths, 0);
    EXPECT_FALSE(zombies[0]->IsDead());
    // Thirty frames are 0.5 s and these bring it to 0.55 s, so both explosions must fall within
    // this short span.
    engine.RunFrames(3);
    EXPECT_EQ(playerDeaths, 1);
    EXPECT_TRUE(zombies[0]->IsDead());
}

TEST_F(StageContactsTest, ARowOfCansGoesOffAsAChainFromOneThunderAndTheLastBlastKills) {
    // The first three cans are 2 apart and the last is 4 beyond the third. The zombie is about
    // 1.58 from the third can but over 3.5 from the second, so its death shows that the third
    // can's blast went off.
    Build({{4.5f, 0, 15.5f}}, {{4, 0, 10}, {4, 0, 12}, {4, 0, 14}, {4, 0, 18}});
    // Half a unit from the first can and 2.5 from the second, so the strike itself sets off just
    // one.
    attacks->Set(EAttackType::Thunder, {4, 0, 9.5f}, nullptr);
    std::vector<std::vector<bool>> frames;
    for (int i = 0; i < 4; ++i) {
        engine.RunFrames(1);
        frames.push_back(CansStanding());
    }
    // One row for each frame. The fourth repeats the third because the chain has ended at the gap.
    EXPECT_EQ(frames, (std::vector<std::vector<bool>>{{false, true, true, true},
                                                      {false, false, true, true},
                                                      {false, false, false, true},
                                                      {false, false, false, true}}))
        << "a can four units on is out of reach";
    EXPECT_TRUE(zombies[0]->IsDead());
    EXPECT_EQ(playerDeaths, 0);
    // One strike and three blasts; a fourth 2 would mean that the far can had gone off.
    EXPECT_EQ(testing_support::SoundsPlayed(*sounds), (std::vector<int32_t>{1, 2, 2, 2}));
}

TEST_F(StageContactsTest, AZombieWalkingIntoTheRunnerKillsItButACanDoesNot) {
    // The can is about 0.72 from the player, whose trigger may touch it from the start, and the
    // zombie's path along x = 0 passes 0.6 from it.
    Build({{0, 0, 4}}, {{0.6f, 0, 0.4f}});
    engine.RunFrames(5);
    EXPECT_EQ(CansStanding(), std::vector<bool>{true}) << "the runner is no attack";
    // Nobody moves until this wake, so the five frames before it test the player against the can
    // alone.
    zombies[0]->SetMove(player);
    engine.RunFrames(60);
    EXPECT_EQ(playerDeaths, 1);
    EXPECT_EQ(CansStanding(), std::vector<bool>{true}) << "nor is a zombie";
}

// The shock ring a blast leaves on the ground ends where its volume stopped killing, so that a
// zombie just outside it was not hit and one inside was.
TEST_F(StageContactsTest, EachBlastsShockRingEndsAtTheRadiusItKills) {
    Build({}, {});
    const struct {
        EAttackType kind;
        int frames;  // past the ring's fade, before the attack is gone
    } cases[] = {
        {EAttackType::Thunder, 40}, {EAttackType::Meteor, 60}, {EAttackType::DrumCanBomb, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Held by Ref so that the assertion after the frames can tell an attack that has already
        // been destroyed from one without a ring.
        const platform::Ref<GameObject> attack =
            &attacks->Set(c.kind, {0, 0, 30.0f}, nullptr)->gameObject();
        engine.RunFrames(c.frames);
        ASSERT_TRUE(attack);
        const platform::Transform* ring = nullptr;
        // Includes inactive parts, so the ring is found even if it has been switched off at the
        // end of its fade.
        for (platform::Transform* part :
             attack->GetComponentsInChildren<platform::Transform>(true)) {
            // Keeps the earlier match when the name differs, so `ring` stays null if no part has
            // it and the assertion below stops the test.
            ring = part->gameObject().Name() == "ShockRing" ? part : ring;
        }
        ASSERT_NE(ring, nullptr);
        // RingOuterRadius is the ring's outer edge at scale 1, so multiplying by the final scale
        // gives the radius it is drawn with. This uses the local scale, so a scale on a parent of
        // the ring would not be counted.
        EXPECT_NEAR(ring->LocalScale().x * content::StageLook::RingOuterRadius,
                    game::AttackManager::BlastRadius(c.kind), 1e-4f);
    }
}

}  // namespace

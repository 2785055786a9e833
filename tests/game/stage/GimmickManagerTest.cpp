/*
 * Sets off drum cans with real trigger volumes and checks which cans go, in which frame, and where
 * their blasts appear. A strike placed through the attack manager touches a can's trigger, the can
 * switches itself off and a blast is placed at its position, and that blast can reach the next can
 * a frame later. Cans report through an observer that is wired when the level starts, so they have
 * to be in place and under the gimmick manager by then.
 */
#include "game/stage/GimmickManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/StageTestSupport.h"
#include "game/stage/AttackActorDrumCanBomb.h"
#include "game/stage/AttackActorThunder.h"
#include "game/stage/AttackCollisionAttribute.h"
#include "game/stage/AttackManager.h"
#include "game/stage/GimmickDrumCanActor.h"
#include "platform/core/Engine.h"
#include "platform/physics/SphereCollider.h"
#include "toolkit/KivTriggerObserver.h"

namespace {

using game::AttackManager;
using game::GimmickDrumCanActor;
using platform::GameObject;
using platform::Vector3;

// An attack whose volume is a trigger sphere of `radius` on the attack's own object.
template <class TBlast>
platform::Prefab BlastTemplate(float radius) {
    // `radius` is captured by value because the builder runs each time an attack is placed, long
    // after this function has returned.
    return platform::Prefab("Blast", [radius] {
        GameObject* root = GameObject::Create("Blast");
        auto* volume = root->AddComponent<platform::SphereCollider>();
        volume->SetIsTrigger(true);
        volume->SetRadius(radius);
        auto* attribute = root->AddComponent<game::AttackCollisionAttribute>();
        root->AddComponent<TBlast>()->Configure({.attackCollisionAttribute = attribute});
        return root;
    });
}

// Each test calls Build once with its own layout and then places strikes through attackManager.
// CansStanding and AttackPositions read the outcome back in the order in which cans were placed
// and attacks spawned.
class GimmickManagerTest : public ::testing::Test {
protected:
    // Cans at `positions` (local to a row at `rowPosition`), under the gimmick manager; cans
    // listed in `inactive` start switched off.
    void Build(const std::vector<Vector3>& positions, const Vector3& rowPosition = {},
               const std::vector<int>& inactive = {}) {
        testing_support::BuildLevel([&](game::InGameScene::Settings& hub) {
            attackRoot = GameObject::Create("Attacks");
            auto* attacks = GameObject::Create("AttackManager")->AddComponent<AttackManager>();
            // The list goes by attack type. The empty entry holds the place of a type these tests
            // do not use, so that the can's blast stays third.
            attacks->Configure({.templates = {BlastTemplate<game::AttackActorThunder>(1.0f),
                                              {},
                                              BlastTemplate<game::AttackActorDrumCanBomb>(1.8f)},
                                .templateRoot = &attackRoot->transform()});
            auto* gimmicks =
                GameObject::Create("GimmickManager")->AddComponent<game::GimmickManager>();
            GameObject* row = GameObject::Create("Row", &gimmicks->transform());
            row->transform().SetPosition(rowPosition);
            for (std::size_t i = 0; i < positions.size(); ++i) {
                GameObject* can = GameObject::Create("Can", &row->transform());
                can->transform().SetLocalPosition(positions[i]);
                can->AddComponent<platform::SphereCollider>()->SetIsTrigger(true);
                auto* observer = can->AddComponent<toolkit::KivTriggerObserver>();
                can->AddComponent<GimmickDrumCanActor>()->Configure({.triggerObserver = observer});
                // A can stays active when its index is not found in `inactive`. This is settled
                // inside the callback, before the level starts and the cans are wired.
                can->SetActive(std::find(inactive.begin(), inactive.end(), int(i)) ==
                               inactive.end());
                cans.push_back(can);
            }
            hub.attackManager = attacks;
            hub.gimmickManager = gimmicks;
            manager = gimmicks;
            attackManager = attacks;
        });
    }
    std::vector<bool> CansStanding() const {
        std::vector<bool> standing;
        // A can that has gone off is switched off and not destroyed, so these pointers stay usable
        // and the active flag tells whether it still stands.
        for (GameObject* can : cans) {
            standing.push_back(can->ActiveSelf());
        }
        return standing;
    }
    std::vector<Vector3> AttackPositions() const {
        std::vector<Vector3> positions;
        // Attacks are spawned under attackRoot, so its children are the strikes and blasts
        // present, in order of appearance.
        for (platform::Transform* attack : attackRoot->transform().Children()) {
            positions.push_back(attack->Position());
        }
        return positions;
    }

    platform::Engine engine;
    audio::KivSoundManager* sounds = testing_support::MakeSoundManager();
    GameObject* attackRoot = nullptr;
    game::GimmickManager* manager = nullptr;
    AttackManager* attackManager = nullptr;
    std::vector<GameObject*> cans;
};

TEST_F(GimmickManagerTest, ARowOfCansGoesOffAsAChainOneCanAFrame) {
    Build({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    // At x = -0.5 with radius 1 the strike reaches the can at 0 but not the one at 2. Each blast
    // has radius 1.8, which together with the can's own collider covers a gap of 2 but not one of
    // 4, so no can is skipped and the chain takes one frame for each link.
    attackManager->Set(AttackManager::EAttackType::Thunder, {-0.5f, 0, 0}, nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(CansStanding(), (std::vector<bool>{false, true, true}));
    engine.RunFrames(1);
    EXPECT_EQ(CansStanding(), (std::vector<bool>{false, false, true}));
    engine.RunFrames(1);
    EXPECT_EQ(CansStanding(), (std::vector<bool>{false, false, false}));
    // One sound for the strike, then one for each of the three cans.
    EXPECT_EQ(testing_support::SoundsPlayed(*sounds), (std::vector<int32_t>{1, 2, 2, 2}));
    EXPECT_EQ(manager->Actors().size(), 3u) << "spent cans stay listed";
}

TEST_F(GimmickManagerTest, OneStrikeOverTwoCansSetsOffBoth) {
    // Both cans are 0.6 from the strike and inside its radius of 1. The third, at 10, is out of
    // reach of the strike and of both blasts.
    Build({{-0.6f, 0, 0}, {0.6f, 0, 0}, {10, 0, 0}});
    attackManager->Set(AttackManager::EAttackType::Thunder, {0, 0, 0}, nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(CansStanding(), (std::vector<bool>{false, false, true}));
}

TEST_F(GimmickManagerTest, TheBlastStandsAtTheCansWorldPosition) {
    Build({{1, 0, 0}}, {10, 0, 5});
    attackManager->Set(AttackManager::EAttackType::Thunder, {11, 0, 5}, nullptr);
    engine.RunFrames(1);
    ASSERT_EQ(AttackPositions().size(), 2u);
    // Index 0 is the strike and index 1 the blast. The can is at 1 within a row at 10, so a blast
    // placed by local position would appear at x = 1 and not 11.
    EXPECT_EQ(AttackPositions()[1], (Vector3{11, 0, 5}));
}

TEST_F(GimmickManagerTest, OtherCollidersDoNotSetACanOff) {
    Build({{0, 0, 0}});
    GameObject* walker = GameObject::Create("Zombie");
    // Overlaps the can but carries no attack attribute, and that attribute is what the can has to
    // look for.
    walker->AddComponent<platform::SphereCollider>();
    walker->transform().SetPosition({0.3f, 0, 0});
    engine.RunFrames(2);
    EXPECT_EQ(CansStanding(), std::vector<bool>{true});
    EXPECT_TRUE(AttackPositions().empty());
}

TEST_F(GimmickManagerTest, ACanInactiveAtTheStartIsNeverWired) {
    Build({{0, 0, 0}, {5, 0, 0}}, {}, {1});
    EXPECT_EQ(manager->Actors().size(), 1u);
    // Switched on after the start and then struck at its exact position, yet it stands: only cans
    // active at the start are listed and wired.
    cans[1]->SetActive(true);
    attackManager->Set(AttackManager::EAttackType::Thunder, {5, 0, 0}, nullptr);
    engine.RunFrames(3);
    EXPECT_EQ(CansStanding(), (std::vector<bool>{true, true}));
}

}  // namespace

/*
 * Tests the attacks that a manager spawns from a list of prefabs: thunder and bomb, which strike
 * at once, and a meteor, which falls first. Set uses the attack type as an index into the list,
 * places the new attack under the template root and returns its actor, or null when there is none.
 * The tests then step the engine with chosen frame lengths and watch the collision volume switch
 * off and the attack vanish. Sounds are checked through the play requests that the sound manager
 * keeps.
 */
#include "game/stage/AttackManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "audio/KivSoundManager.h"
#include "game/stage/AttackActorDrumCanBomb.h"
#include "game/stage/AttackActorMeteor.h"
#include "game/stage/AttackActorThunder.h"
#include "game/stage/AttackCollisionAttribute.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/physics/SphereCollider.h"
#include "support/SubscriptionScope.h"
#include "toolkit/KivTriggerObserver.h"

namespace {

using game::AttackActor;
using game::AttackActorBlast;
using game::AttackActorMeteor;
using game::AttackCollisionAttribute;
using game::AttackManager;
using EAttackType = game::AttackManager::EAttackType;
using platform::GameObject;
using platform::Ref;
using platform::Vector3;

// A child "Volume": a trigger sphere marked as an attack volume.
AttackCollisionAttribute* AddVolume(GameObject& root, bool active) {
    // The sphere is a trigger, so it reports contacts without pushing bodies around. Callers get
    // the attribute back and reach the volume's object through it.
    GameObject* volume = GameObject::Create("Volume", &root.transform());
    volume->AddComponent<platform::SphereCollider>()->SetIsTrigger(true);
    volume->SetActive(active);
    return volume->AddComponent<AttackCollisionAttribute>();
}

// Thunder and bomb take the same settings, so one template serves both. The attribute and
// collisionRoot refer to the same child, so switching off the root also switches off the object
// that marks the hit.
template <class TBlast>
platform::Prefab BlastTemplate() {
    return platform::Prefab("Blast", [] {
        GameObject* root = GameObject::Create("Blast");
        AttackCollisionAttribute* attribute = AddVolume(*root, true);
        root->AddComponent<TBlast>()->Configure(
            {.attackCollisionAttribute = attribute, .collisionRoot = &attribute->gameObject()});
        return root;
    });
}

// The children are created active. The meteor itself has to switch off the fireball and the volume
// when it is spawned, and the falling test checks that straight after Set.
platform::Prefab MeteorTemplate() {
    return platform::Prefab("Meteor", [] {
        GameObject* root = GameObject::Create("Meteor");
        AttackCollisionAttribute* attribute = AddVolume(*root, true);
        root->AddComponent<AttackActorMeteor>()->Configure(
            {.attackCollisionAttribute = attribute,
             .collisionRoot = &attribute->gameObject(),
             .effectFireball = GameObject::Create("Fireball", &root->transform()),
             .effectExplosion = GameObject::Create("Explosion", &root->transform())});
        return root;
    });
}

class AttackManagerTest : public ::testing::Test {
protected:
    // Three clips cover the sound ids 0 to 2, of which the attacks here play 1 and 2. They are
    // registered before any attack is spawned.
    AttackManagerTest() {
        sounds = GameObject::Create("Sounds")->AddComponent<audio::KivSoundManager>();
        std::vector<std::shared_ptr<const platform::AudioClip>> clips;
        for (int id = 0; id < 3; ++id) {
            clips.push_back(std::make_shared<const platform::AudioClip>(
                "Clip", std::vector<float>(1000, 0.1f), 1000, 1));
        }
        audio::KivSoundManager::InitializeSE(clips);
        root = GameObject::Create("Attacks");
        manager = GameObject::Create("AttackManager")->AddComponent<AttackManager>();
        // The order of the templates is the order of the attack types: thunder 0, meteor 1, bomb
        // 2. Swapping two entries would spawn the wrong kind.
        manager->Configure(
            {.templates = {BlastTemplate<game::AttackActorThunder>(), MeteorTemplate(),
                           BlastTemplate<game::AttackActorDrumCanBomb>()},
             .templateRoot = &root->transform()});
    }

    // The ids keep the order of the manager's list, so back() is the latest request.
    std::vector<int32_t> SoundsPlayed() const {
        std::vector<int32_t> ids;
        for (const auto& param : sounds->SePlayParams()) {
            ids.push_back(param.SoundId);
        }
        return ids;
    }
    // The result of Find is dereferenced at once, so the name must be that of a child in the
    // attack's template.
    static GameObject* Child(AttackActor* attack, const char* name) {
        return &attack->transform().Find(name)->gameObject();
    }

    platform::Engine engine;
    testing_support::SubscriptionScope subs;
    audio::KivSoundManager* sounds;
    GameObject* root;
    AttackManager* manager;
};

// No frame runs after Set, so the sound, the position, the parent and the link from the volume
// back to its attack must all be in place when it returns.
TEST_F(AttackManagerTest, ThunderAndBombPlayTheirSoundAtOnceAndStartAtThePointUnderTheRoot) {
    struct Case {
        EAttackType type;
        int32_t sound;
    };
    for (const Case& c : {Case{EAttackType::Thunder, 1}, Case{EAttackType::DrumCanBomb, 2}}) {
        AttackActor* attack = manager->Set(c.type, {3, 0, 7}, nullptr);
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(SoundsPlayed().back(), c.sound);
        EXPECT_EQ(attack->transform().Position(), (Vector3{3, 0, 7}));
        EXPECT_EQ(attack->transform().Parent(), &root->transform());
        EXPECT_EQ(attack->CollisionAttribute()->AttackActor(), attack);
    }
}

// The volume goes at the first frame past 0.1 s and the attack at the first frame past 1 s,
// whatever the frame length; a target under the strike is reached even when that is one frame.
TEST_F(AttackManagerTest, BlastVolumeGoesAfterATenthAndTheAttackAfterASecond) {
    struct Case {
        float frame;
        int volumeFrames;  // frames after which the volume is off
        int lifeFrames;    // frames after which the attack is gone
    };
    // At 0.03 s, three frames give 0.09 s and the fourth 0.12 s, so the volume goes at frame 4; 33
    // frames give 0.99 s and the 34th 1.02 s. At 0.25 s the first frame is already past a tenth,
    // while four frames make exactly 1 s, which is not yet past it, so the attack goes at the
    // fifth. Both times count from the spawn.
    for (const Case& c : {Case{0.03f, 4, 34}, Case{0.25f, 1, 5}}) {
        for (EAttackType type : {EAttackType::Thunder, EAttackType::DrumCanBomb}) {
            GameObject* target = GameObject::Create("Target");
            target->transform().SetPosition({0.5f, 0, 0});
            target->AddComponent<platform::SphereCollider>()->SetIsTrigger(true);
            int reached = 0;
            target->AddComponent<toolkit::KivTriggerObserver>()->TriggerEnterObserver().Subscribe(
                *target, [&](platform::Collider* other) {
                    // The comparison adds 1 only for a collider that carries the attack attribute,
                    // so other contacts do not count. The total has to be exactly 1: reached, but
                    // not reported twice.
                    reached +=
                        other->gameObject().GetComponent<AttackCollisionAttribute>() != nullptr;
                });

            // A Ref turns false once its object is destroyed, which is how the end of the attack
            // is seen. The raw volume pointer must not be used after that.
            Ref<AttackActor> attack = manager->Set(type, {0, 0, 0}, nullptr);
            GameObject* volume = Child(attack.Get(), "Volume");
            // With 0.25 s frames this runs zero frames and checks the volume as it was spawned.
            engine.RunFrames(c.volumeFrames - 1, c.frame);
            EXPECT_TRUE(volume->ActiveSelf()) << "frame " << c.frame;
            engine.RunFrames(1, c.frame);
            EXPECT_FALSE(volume->ActiveSelf()) << "frame " << c.frame;
            EXPECT_EQ(reached, 1) << "frame " << c.frame;
            // This stops one frame short of the end: 4 + 29 = 33 frames at 0.03 s, or 1 + 3 = 4 at
            // 0.25 s.
            engine.RunFrames(c.lifeFrames - c.volumeFrames - 1, c.frame);
            EXPECT_TRUE(attack) << "frame " << c.frame;
            engine.RunFrames(1, c.frame);
            EXPECT_FALSE(attack) << "frame " << c.frame;
            // The observer writes to this round's local counter, so the target must really be gone
            // before the next round starts. The extra frame carries out the destroy.
            platform::Destroy(target);
            engine.RunFrames(1);
        }
    }
}

TEST_F(AttackManagerTest, MeteorFallsForHalfASecondThenExplodesWithItsSound) {
    Ref<AttackActor> attack = manager->Set(EAttackType::Meteor, {4, 0, -6}, nullptr);
    auto* meteor = static_cast<AttackActorMeteor*>(attack.Get());
    GameObject* fireball = Child(meteor, "Fireball");
    GameObject* explosion = Child(meteor, "Explosion");
    GameObject* volume = Child(meteor, "Volume");
    EXPECT_TRUE(SoundsPlayed().empty()) << "no sound before the explosion";
    EXPECT_FALSE(fireball->ActiveSelf());
    EXPECT_FALSE(volume->ActiveSelf());

    engine.RunFrames(1);
    EXPECT_EQ(meteor->CurrentState(), AttackActorMeteor::EState::WaitFireball);
    EXPECT_TRUE(fireball->ActiveSelf());
    // Subtracting the strike point leaves only the height and the sideways start offset of the
    // fall.
    const Vector3 start = fireball->transform().Position() - Vector3{4, 0, -6};
    EXPECT_GT(start.y, 27.0f) << "the fall from 30 units began this frame";
    EXPECT_LT(start.y, 30.0f);

    // With the first frame this makes 30 frames of 1/60 s. The fireball has landed and the state
    // has moved on to Explosion, but its work waits for the next frame, so the volume is still off
    // and no sound has been played.
    engine.RunFrames(29);  // the half second of the fall is up
    EXPECT_EQ(fireball->transform().Position(), (Vector3{4, 0, -6}));
    EXPECT_EQ(meteor->CurrentState(), AttackActorMeteor::EState::Explosion);
    EXPECT_FALSE(volume->ActiveSelf());
    EXPECT_TRUE(SoundsPlayed().empty());

    engine.RunFrames(1);
    EXPECT_EQ(SoundsPlayed(), std::vector<int32_t>{2});
    EXPECT_TRUE(explosion->ActiveSelf());
    EXPECT_TRUE(volume->ActiveSelf());
    EXPECT_EQ(meteor->CurrentState(), AttackActorMeteor::EState::WaitCollision);

    // The volume needs more than 0.1 s; six frames of 0.02 s pass that clearly, where five would
    // land right on the limit.
    engine.RunFrames(6, 0.02f);  // 0.12 s gathered
    EXPECT_FALSE(volume->ActiveSelf());
    EXPECT_EQ(meteor->CurrentState(), AttackActorMeteor::EState::End);
    // Four quarters make exactly 1 s, which is not past it, so the meteor lives until the fifth
    // frame. This second starts at End, unlike a blast's, which starts at the spawn.
    engine.RunFrames(4, 0.25f);
    EXPECT_TRUE(attack);
    engine.RunFrames(1, 0.25f);
    EXPECT_FALSE(attack) << "gone at the first frame past a second in End";
}

TEST_F(AttackManagerTest, MeteorStartsThirtyAboveOffByWholeUnitsFromMinusTwoToOne) {
    std::vector<Ref<AttackActor>> meteors;
    // Forty meteors give 80 offsets. If the four values are equally likely and independent, the
    // chance that one of them never turns up is below one in a billion.
    for (int i = 0; i < 40; ++i) {
        meteors.emplace_back(manager->Set(EAttackType::Meteor, {0, 0, 0}, nullptr));
    }
    engine.RunFrames(1, 0.0f);  // the fall starts and has not moved yet
    std::set<float> offsets;
    for (const Ref<AttackActor>& meteor : meteors) {
        const Vector3 start = Child(meteor.Get(), "Fireball")->transform().Position();
        EXPECT_EQ(start.y, 30.0f);
        for (float offset : {start.x, start.z}) {
            EXPECT_EQ(offset, std::round(offset));
            offsets.insert(offset);
        }
    }
    // Comparing whole sets checks both ends of the range: -2 must occur and 2 must not.
    EXPECT_EQ(offsets, (std::set<float>{-2, -1, 0, 1}));
}

TEST_F(AttackManagerTest, AKindWithoutATemplateGivesNullAfterItsSound) {
    // The shorter list has thunder at 0 and, at the meteor's index 1, a prefab without an actor.
    // The bomb's index 2 now lies past the end.
    manager->Configure(
        {.templates = {BlastTemplate<game::AttackActorThunder>(),
                       platform::Prefab("Bare", [] { return GameObject::Create("Bare"); })},
         .templateRoot = &root->transform()});
    EXPECT_EQ(manager->Set(EAttackType::Meteor, {}, nullptr), nullptr) << "no AttackActor on it";
    EXPECT_EQ(manager->Set(EAttackType::DrumCanBomb, {}, nullptr), nullptr) << "outside the list";
    EXPECT_EQ(manager->Set(static_cast<EAttackType>(-1), {}, nullptr), nullptr);
    // The meteor adds nothing because its sound belongs to the explosion. The bomb requests 2
    // before its template is looked up, and the value -1, which matches no type, requests 1.
    EXPECT_EQ(SoundsPlayed(), (std::vector<int32_t>{2, 1}));
}

}  // namespace

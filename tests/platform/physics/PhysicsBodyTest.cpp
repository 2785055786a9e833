// A character controller's object and its descendants without a controller make one body, whose
// colliders never pair with each other or block its own controller.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ContactLog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

using platform::CharacterController;
using platform::Engine;
using platform::GameObject;
using platform::SphereCollider;
using platform::Vector3;
using testing_support::ContactLog;
using testing_support::Step;
using testing_support::Trace;

GameObject* Logged(const std::string& name, const Vector3& position, Trace& trace,
                   GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name);
    if (parent != nullptr) {
        object->transform().SetParent(&parent->transform(), false);
    }
    object->transform().SetPosition(position);
    object->AddComponent<ContactLog>(trace);
    return object;
}

// A zombie as levels build it: a controller, and a hit-box trigger on a child object that
// covers the controller.
GameObject* Zombie(const std::string& name, const Vector3& position, Trace& trace) {
    GameObject* zombie = Logged(name, position, trace);
    zombie->AddComponent<CharacterController>();
    GameObject* hitBox = Logged(name + "Hit", position, trace, zombie);
    auto* trigger = hitBox->AddComponent<platform::CapsuleCollider>();
    trigger->SetRadius(0.6f);
    trigger->SetHeight(2.2f);
    trigger->SetIsTrigger(true);
    return zombie;
}

TEST(PhysicsBodies, AChildTriggerIgnoresItsOwnControllerButHearsOtherBodies) {
    Trace trace;
    Engine engine;
    Zombie("Z", {0, 0, 0}, trace);
    EXPECT_EQ(Step(engine, trace), Trace{});

    // A sphere far away from the controller but inside the child's larger trigger.
    GameObject* ball = Logged("Ball", {0, 0, 1.05f}, trace);
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    EXPECT_EQ(Step(engine, trace), (Trace{"ZHit.TriggerEnter(Ball)", "Ball.TriggerEnter(ZHit)"}));

    // Two zombies side by side: each hit box hears the other zombie's controller and hit box.
    Zombie("Y", {0, 0, -1.05f}, trace);
    engine.RunFrames(1);
    const Trace stay = Step(engine, trace);
    EXPECT_EQ(std::count(stay.begin(), stay.end(), "ZHit.TriggerStay(Y)"), 1);
    EXPECT_EQ(std::count(stay.begin(), stay.end(), "ZHit.TriggerStay(YHit)"), 1);
    EXPECT_EQ(std::count(stay.begin(), stay.end(), "YHit.TriggerStay(Z)"), 1);
    for (const std::string& line : stay) {
        EXPECT_EQ(line.find("ZHit.TriggerStay(Z)"), std::string::npos) << line;
        EXPECT_EQ(line.find("YHit.TriggerStay(Y)"), std::string::npos) << line;
    }
}

TEST(PhysicsBodies, WithoutAControllerAParentAndItsChildAreSeparateBodies) {
    Trace trace;
    Engine engine;
    GameObject* parent = Logged("Parent", {0, 0, 0}, trace);
    parent->AddComponent<SphereCollider>();
    GameObject* child = Logged("Child", {0.5f, 0, 0}, trace, parent);
    child->AddComponent<SphereCollider>()->SetIsTrigger(true);
    EXPECT_EQ(Step(engine, trace),
              (Trace{"Parent.TriggerEnter(Child)", "Child.TriggerEnter(Parent)"}));
}

TEST(PhysicsBodies, ADescendantWithItsOwnControllerStartsANewBody) {
    Trace trace;
    Engine engine;
    GameObject* rider = Zombie("Rider", {0, 0, 0}, trace);
    // A controller under the rider, and a trigger under that one: the trigger belongs to the
    // mount's body, so it hears the rider's colliders and not the mount.
    GameObject* mount = Logged("Mount", {0, 0, 0.9f}, trace, rider);
    mount->AddComponent<CharacterController>();
    GameObject* mountHit = Logged("MountHit", {0, 0, 0.9f}, trace, mount);
    mountHit->AddComponent<SphereCollider>()->SetIsTrigger(true);
    const Trace enter = Step(engine, trace);
    EXPECT_NE(std::find(enter.begin(), enter.end(), "Rider.CollisionEnter(Mount)"), enter.end());
    EXPECT_NE(std::find(enter.begin(), enter.end(), "MountHit.TriggerEnter(Rider)"), enter.end());
    EXPECT_NE(std::find(enter.begin(), enter.end(), "RiderHit.TriggerEnter(Mount)"), enter.end());
    EXPECT_EQ(std::find(enter.begin(), enter.end(), "MountHit.TriggerEnter(Mount)"), enter.end());
    EXPECT_EQ(std::find(enter.begin(), enter.end(), "RiderHit.TriggerEnter(Rider)"), enter.end());
}

TEST(PhysicsBodies, ReparentingMovesAColliderIntoAnotherBodyAtTheNextStep) {
    Trace trace;
    Engine engine;
    GameObject* zombie = Zombie("Z", {0, 0, 0}, trace);
    GameObject* loose = Logged("Loose", {0, 0, 0.3f}, trace);
    loose->AddComponent<SphereCollider>()->SetIsTrigger(true);
    const Trace enter = Step(engine, trace);
    EXPECT_NE(std::find(enter.begin(), enter.end(), "Loose.TriggerEnter(Z)"), enter.end());

    // Taken into the zombie's body, its pair with the controller ends with an exit.
    loose->transform().SetParent(&zombie->transform(), true);
    const Trace after = Step(engine, trace);
    EXPECT_NE(std::find(after.begin(), after.end(), "Loose.TriggerExit(Z)"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "Loose.TriggerExit(ZHit)"), after.end());
}

TEST(PhysicsBodies, AHitBoxHandedToAnotherZombieOrAParentGainingAControllerChangesBody) {
    Trace trace;
    Engine engine;
    GameObject* first = Zombie("A", {0, 0, 0}, trace);
    GameObject* second = Zombie("B", {0, 0, 1.05f}, trace);
    GameObject* hitBox = &first->transform().GetChild(0)->gameObject();
    engine.RunFrames(1);
    Trace steady = Step(engine, trace);
    EXPECT_NE(std::find(steady.begin(), steady.end(), "AHit.TriggerStay(B)"), steady.end());

    // Now part of B's body: it hears A's controller and no longer B's.
    hitBox->transform().SetParent(&second->transform(), true);
    engine.RunFrames(1);
    steady = Step(engine, trace);
    EXPECT_NE(std::find(steady.begin(), steady.end(), "AHit.TriggerStay(A)"), steady.end());
    EXPECT_EQ(std::find(steady.begin(), steady.end(), "AHit.TriggerStay(B)"), steady.end());

    // A plain parent with a trigger child: two bodies until the parent gets a controller.
    GameObject* cart = Logged("Cart", {10, 0, 0}, trace);
    cart->AddComponent<SphereCollider>();
    GameObject* load = Logged("Load", {10, 0, 0}, trace, cart);
    load->AddComponent<SphereCollider>()->SetIsTrigger(true);
    engine.RunFrames(1);
    steady = Step(engine, trace);
    EXPECT_NE(std::find(steady.begin(), steady.end(), "Load.TriggerStay(Cart)"), steady.end());
    cart->AddComponent<CharacterController>()->SetRadius(0.1f);
    const Trace after = Step(engine, trace);
    EXPECT_NE(std::find(after.begin(), after.end(), "Load.TriggerExit(Cart)"), after.end());
}

TEST(PhysicsBodies, SolidCollidersOfItsOwnBodyNeverBlockOrHitTheController) {
    Trace trace;
    Engine engine;
    GameObject* ground = Logged("Ground", {0, -0.5f, 0}, trace);
    ground->AddComponent<platform::BoxCollider>()->SetSize({40, 1, 40});
    GameObject* walker = Logged("Walker", {0, 1.02f, 0}, trace);
    auto* controller = walker->AddComponent<CharacterController>();
    // A shield in front of the controller, overlapping it, carried along.
    GameObject* shield = Logged("Shield", {0, 1, 0.6f}, trace, walker);
    shield->AddComponent<platform::BoxCollider>()->SetSize({1, 1, 0.2f});
    engine.RunFrames(1);
    trace.clear();
    for (int i = 0; i < 30; ++i) {
        controller->SimpleMove({0, 0, 3});
        engine.RunFrames(1);
    }
    EXPECT_NEAR(walker->transform().Position().z, 30 * 3 * Engine::HeadlessDeltaTime, 1e-3f);
    for (const std::string& line : trace) {
        EXPECT_EQ(line.find("Shield"), std::string::npos) << line;
    }
}

}  // namespace

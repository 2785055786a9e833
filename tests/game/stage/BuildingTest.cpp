/*
 * Checks the scrolling of building elements and the component that sets their common speed. Each
 * frame an element moves along its local Z by speed times frame time, and one that falls below
 * zero is put back at 24. Building passes a speed on to its list of elements, which then move by
 * themselves.
 */
#include "game/stage/Building.h"

#include <gtest/gtest.h>

#include "game/stage/BuildingElement.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using game::BuildingElement;
using platform::GameObject;

class BuildingTest : public ::testing::Test {
protected:
    BuildingElement* MakeElement(float z) {
        GameObject* object = GameObject::Create("Element", &conveyor->transform());
        object->transform().SetLocalPosition({2, 1, z});
        return object->AddComponent<BuildingElement>();
    }
    static float Z(const BuildingElement* element) {
        return element->transform().LocalPosition().z;
    }

    platform::Engine engine;
    // The parent stands at world Z 100, so code that used world positions would never see a value
    // below zero and the rewind cases would fail.
    GameObject* conveyor = [] {
        GameObject* object = GameObject::Create("Conveyor");
        object->transform().SetPosition({0, 0, 100});  // the scroll is along local Z
        return object;
    }();
};

TEST_F(BuildingTest, ElementsScrollTowardsNegativeZAndRewindWithoutTheOvershoot) {
    struct Case {
        float z;
        float speed;
        float expected;
    };
    // From 0.1 at speed 10, a 0.02 s frame leads to -0.1, and the element lands on 24 exactly, not
    // 23.9. Zero itself does not rewind, while -0.5 does even at speed 0.
    for (const Case& c : {Case{0.1f, 10, 24}, Case{5, 10, 4.8f}, Case{0, 0, 0}, Case{-0.5f, 0, 24},
                          Case{0.1f, -10, 0.3f}}) {
        BuildingElement* element = MakeElement(c.z);
        element->SetMoveSpeed(c.speed);
        engine.RunFrames(1, 0.02f);
        EXPECT_NEAR(Z(element), c.expected, 1e-5f) << "from " << c.z << " at " << c.speed;
        EXPECT_EQ(element->transform().LocalPosition().x, 2.0f);
        platform::Destroy(&element->gameObject());
    }
}

// The list holds a destroyed element and a null one between the live ones; both must be passed
// over without stopping the loop before the last.
TEST_F(BuildingTest, TheBuildingSetsTheSpeedOfEveryLiveElement) {
    BuildingElement* first = MakeElement(10);
    BuildingElement* gone = MakeElement(20);
    BuildingElement* last = MakeElement(30);
    game::Building* building = conveyor->AddComponent<game::Building>();
    building->Configure({.elements = {first, gone, nullptr, last}});
    platform::Destroy(&gone->gameObject());
    engine.RunFrames(1);
    building->SetMoveSpeed(3.0f);
    EXPECT_EQ(first->MoveSpeed(), 3.0f);
    EXPECT_EQ(last->MoveSpeed(), 3.0f);
    engine.RunFrames(1, 0.25f);
    EXPECT_NEAR(Z(first), 9.25f, 1e-5f);
}

TEST_F(BuildingTest, ANegativeSpeedNeverRewinds) {
    BuildingElement* element = MakeElement(23);
    element->SetMoveSpeed(-4.0f);
    // Ten frames of 0.25 s at speed 4 add 10 to 23; passing 24 on the way up changes nothing.
    engine.RunFrames(10, 0.25f);
    EXPECT_NEAR(Z(element), 33.0f, 1e-4f);
}

}  // namespace

// Culling and the "about to be drawn" notification, headless.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderNotificationReceiver.h"
#include "platform/render/RenderSystem.h"
#include "support/Recorder.h"

namespace {

using platform::Camera;
using platform::Engine;
using platform::GameObject;
using platform::MeshRenderer;
using platform::Vector3;
using testing_support::Trace;

// Writes "NAME.Will" to the trace for each notification, and its frame hooks too.
class WillRenderRecorder : public platform::Component, public platform::RenderNotificationReceiver {
public:
    // The trace is kept by reference so that several recorders write into one list, which then
    // shows their order relative to each other. It has to outlive the frames the recorder takes
    // part in.
    WillRenderRecorder(Trace& trace, std::string name) : _trace(trace), _name(std::move(name)) {}
    void OnWillRenderObject() override { _trace.push_back(_name + ".Will"); }

protected:
    // Recorded so that a test can place the notification within the frame; NotifiedInOneFrame
    // filters these lines out again.
    void Update() override { _trace.push_back(_name + ".Update"); }
    void LateUpdate() override { _trace.push_back(_name + ".LateUpdate"); }

private:
    Trace& _trace;
    std::string _name;
};

class Thrower : public platform::Component, public platform::RenderNotificationReceiver {
public:
    // Stands between two recorders in a test, to show that an exception stays with the receiver
    // that threw it.
    void OnWillRenderObject() override { throw std::runtime_error("draw hook failed"); }
};

class RenderCulling : public ::testing::Test {
protected:
    RenderCulling() {
        GameObject* eye = GameObject::Create("Camera");
        // Ten units back, looking along +Z, so that objects near the origin are in view.
        eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<Camera>();
    }

    // Gives each object a renderer to be culled and a recorder to hear about it, under one name.
    // No material is passed, so all these cubes share mesh and default material.
    GameObject* AddCube(const std::string& name, const Vector3& position) {
        GameObject* cube = GameObject::Create(name);
        cube->transform().SetPosition(position);
        cube->AddComponent<MeshRenderer>(platform::Mesh::Primitive(platform::PrimitiveType::Cube));
        cube->AddComponent<WillRenderRecorder>(trace, name);
        return cube;
    }

    // The notifications of one frame, without the frame hooks.
    Trace NotifiedInOneFrame() {
        // Dropping what earlier frames wrote makes the result cover this frame only, so a test may
        // call the helper again after each change.
        trace.clear();
        engine.RunFrames(1);
        Trace notified;
        for (const std::string& line : trace) {
            // Keeps the order of arrival, which several tests compare.
            if (line.ends_with(".Will")) {
                notified.push_back(line);
            }
        }
        return notified;
    }

    Engine engine;
    Camera* camera = nullptr;
    Trace trace;
};

TEST_F(RenderCulling, OnlyObjectsInsideTheViewVolumeAreNotified) {
    // Ahead is the control. The next two are missed by direction; the far cube is straight ahead
    // but 1110 from the camera, past the far plane, while the one at z = 985 is 995 away and still
    // inside.
    AddCube("Ahead", {0.0f, 0.0f, 0.0f});
    AddCube("Behind", {0.0f, 0.0f, -20.0f});
    AddCube("FarLeft", {-50.0f, 0.0f, 0.0f});
    AddCube("BeyondFarPlane", {0.0f, 0.0f, 1100.0f});
    // The view is tan(30°) × 10 × 540 / 960 = 3.25 wide on each side at the cube's distance.
    AddCube("AcrossTheEdge", {3.5f, 0.0f, 0.0f});
    // A unit cube reaches half a unit to each side: at 3.5 it starts at 3.0, inside the 3.25 edge,
    // and at 4.2 it starts at 3.7, outside. Bounds decide, not centres.
    AddCube("PastTheEdge", {4.2f, 0.0f, 0.0f});
    AddCube("BeforeTheFarPlane", {0.0f, 0.0f, 985.0f});

    EXPECT_EQ(NotifiedInOneFrame(),
              (Trace{"Ahead.Will", "AcrossTheEdge.Will", "BeforeTheFarPlane.Will"}));

    // Turned round, the camera sees what was behind it instead.
    camera->transform().SetRotation(platform::Quat::Euler(0.0f, 180.0f, 0.0f));
    // From z = -10 the camera now looks along -Z, so the cube at -20 is ten units ahead and all
    // the others are behind it.
    EXPECT_EQ(NotifiedInOneFrame(), (Trace{"Behind.Will"}));
}

TEST_F(RenderCulling, ObjectsAreNotifiedInTheRenderPhaseAfterLateUpdate) {
    AddCube("Cube", {0.0f, 0.0f, 0.0f});
    engine.RunFrames(1);
    // Compares the whole trace instead of using the helper, because the frame hooks are the point
    // here.
    EXPECT_EQ(trace, (Trace{"Cube.Update", "Cube.LateUpdate", "Cube.Will"}));
}

TEST_F(RenderCulling, EveryCameraThatSeesAnObjectNotifiesIt) {
    AddCube("Cube", {0.0f, 0.0f, 0.0f});
    GameObject* second = GameObject::Create("Second");
    // On the far side and turned to face back, so both cameras have the same cube in view.
    second->transform().SetPosition({0.0f, 0.0f, 10.0f});
    second->transform().SetRotation(platform::Quat::Euler(0.0f, 180.0f, 0.0f));
    Camera* other = second->AddComponent<Camera>();
    // Twice within one frame: a receiver that does work for each frame must expect a call per
    // camera.
    EXPECT_EQ(NotifiedInOneFrame(), (Trace{"Cube.Will", "Cube.Will"}));

    other->SetEnabled(false);
    EXPECT_EQ(NotifiedInOneFrame(), (Trace{"Cube.Will"}));
}

TEST_F(RenderCulling, SwitchedOffRenderersReceiversAndObjectsAreLeftOut) {
    // Each object lacks one thing needed for a notification: an enabled renderer, an enabled
    // receiver, an active object, a mesh, or a renderer at all.
    GameObject* disabledRenderer = AddCube("DisabledRenderer", {0.0f, 0.0f, 0.0f});
    disabledRenderer->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject* disabledReceiver = AddCube("DisabledReceiver", {0.0f, 0.0f, 0.0f});
    disabledReceiver->GetComponent<WillRenderRecorder>()->SetEnabled(false);
    AddCube("Inactive", {0.0f, 0.0f, 0.0f})->SetActive(false);
    GameObject* noMesh = AddCube("NoMesh", {0.0f, 0.0f, 0.0f});
    noMesh->GetComponent<MeshRenderer>()->SetMesh(nullptr);
    GameObject* receiverOnly = GameObject::Create("ReceiverOnly");
    receiverOnly->AddComponent<WillRenderRecorder>(trace, "ReceiverOnly");

    EXPECT_EQ(NotifiedInOneFrame(), Trace{});
    // Switching off the receiver silences the notification only; the object is still drawn.
    EXPECT_TRUE(disabledReceiver->GetComponent<MeshRenderer>()->IsVisible());
}

TEST_F(RenderCulling, IsVisibleReportsTheLastFrame) {
    GameObject* cube = AddCube("Cube", {0.0f, 0.0f, 0.0f});
    auto* renderer = cube->GetComponent<MeshRenderer>();
    // Nothing has been drawn yet, so the answer starts as false.
    EXPECT_FALSE(renderer->IsVisible());
    engine.RunFrames(1);
    EXPECT_TRUE(renderer->IsVisible());
    // Behind the camera at z = -10. The answer changes only once another frame has been run.
    cube->transform().SetPosition({0.0f, 0.0f, -30.0f});
    engine.RunFrames(1);
    EXPECT_FALSE(renderer->IsVisible());
}

TEST_F(RenderCulling, AFailingReceiverIsLoggedAndTheOthersStillHearIt) {
    GameObject* cube = AddCube("Cube", {0.0f, 0.0f, 0.0f});
    cube->AddComponent<Thrower>();
    // Added after the thrower, so its line in the trace proves that delivery went on past the
    // exception.
    cube->AddComponent<WillRenderRecorder>(trace, "After");
    platform::LogCapture log;
    EXPECT_EQ(NotifiedInOneFrame(), (Trace{"Cube.Will", "After.Will"}));
    EXPECT_TRUE(log.Contains("draw hook failed"));
}

// Switches another renderer off when told its own object is about to be drawn.
class Hider : public platform::Component, public platform::RenderNotificationReceiver {
public:
    explicit Hider(GameObject* victim) : _victim(victim) {}
    // Runs in the middle of the render phase, after the frame has begun to pick what to draw.
    void OnWillRenderObject() override { _victim->SetActive(false); }

private:
    GameObject* _victim;
};

TEST_F(RenderCulling, AReceiverThatSwitchesAnotherObjectOffKeepsItFromBeingNotified) {
    // Creation order matters: First is notified before Second, so the hider acts while Second is
    // still waiting.
    GameObject* first = AddCube("First", {0.0f, 0.0f, 0.0f});
    GameObject* second = AddCube("Second", {0.0f, 0.0f, 0.0f});
    first->AddComponent<Hider>(second);
    EXPECT_EQ(NotifiedInOneFrame(), (Trace{"First.Will"}));
    EXPECT_EQ(platform::RenderSystem::Current().DrawCallCount(), 1);
}

TEST_F(RenderCulling, AReceiverThatSwitchesAShadowedObjectOffKeepsItsShadowFromBeingDrawn) {
    GameObject* first = AddCube("First", {0.0f, 0.0f, 0.0f});
    GameObject* shadowed = GameObject::Create("Shadowed");
    // This object has a shadow and no mesh, so a second draw call could come only from the disc.
    auto* shadow = shadowed->AddComponent<platform::BlobShadow>();
    first->AddComponent<Hider>(shadowed);
    EXPECT_EQ(NotifiedInOneFrame(), (Trace{"First.Will"}));
    EXPECT_EQ(platform::RenderSystem::Current().DrawCallCount(), 1) << "the cube only";
    // Visibility follows what was drawn, not what was in view when the frame began.
    EXPECT_FALSE(shadow->IsVisible());
}

}  // namespace

namespace {

// The receivers of an object are remembered between frames: one added or removed later is
// heard, or no longer heard, from the next frame on.
TEST_F(RenderCulling, ReceiversAddedOrRemovedLaterAreFollowed) {
    GameObject* cube = AddCube("Cube", {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(NotifiedInOneFrame(), (Trace{"Cube.Will"}));

    auto* second = cube->AddComponent<WillRenderRecorder>(trace, "Second");
    EXPECT_EQ(NotifiedInOneFrame(), (Trace{"Cube.Will", "Second.Will"}));

    // Of the two recorders, this finds the one added first, as the remaining line "Second.Will"
    // shows.
    platform::Destroy(cube->GetComponent<WillRenderRecorder>());
    engine.RunFrames(1);  // destruction lands at the end of the frame
    EXPECT_EQ(NotifiedInOneFrame(), (Trace{"Second.Will"}));

    // Disabling takes effect at the next frame, without the extra frame that destruction needs.
    second->SetEnabled(false);
    EXPECT_EQ(NotifiedInOneFrame(), Trace{});
}

}  // namespace

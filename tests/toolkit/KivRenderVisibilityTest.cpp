#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "toolkit/KivRenderVisibilityHandler.h"
#include "toolkit/KivRenderVisibilityManager.h"

namespace {

using platform::Engine;
using platform::GameObject;
using platform::MeshRenderer;
using platform::Ref;
using platform::Vector3;
using toolkit::KivRenderVisibilityHandler;
using toolkit::KivRenderVisibilityManager;

constexpr Vector3 OnScreen{0.0f, 0.0f, 0.0f};
constexpr Vector3 OffScreen{0.0f, 0.0f, -100.0f};  // behind the camera

// A camera at z = -10 looking along +Z, and helpers to place rendering objects.
class VisibilityScene : public ::testing::Test {
protected:
    VisibilityScene() {
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<platform::Camera>();
    }

    static GameObject* AddShape(const std::string& name, const Vector3& position,
                                GameObject* parent = nullptr) {
        GameObject* shape = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        shape->transform().SetPosition(position);
        shape->AddComponent<MeshRenderer>(platform::Mesh::Primitive(platform::PrimitiveType::Cube));
        return shape;
    }

    Engine engine;
    platform::Camera* camera = nullptr;
};

// Records every value a handler's stream delivers.
std::shared_ptr<std::vector<bool>> Record(KivRenderVisibilityHandler& handler) {
    auto seen = std::make_shared<std::vector<bool>>();
    handler.VisibleObserver().Subscribe(handler, [seen](const bool& v) { seen->push_back(v); });
    return seen;
}

using KivRenderVisibilityHandlerTest = VisibilityScene;

TEST_F(KivRenderVisibilityHandlerTest, ReportsTheFrameAfterTheObjectWasDrawn) {
    GameObject* shape = AddShape("Shape", OnScreen);
    auto* handler = shape->AddComponent<KivRenderVisibilityHandler>();
    auto seen = Record(*handler);

    engine.RunFrames(1);  // drawn in this frame's render phase, after the handler's update
    EXPECT_FALSE(handler->IsVisible());
    engine.RunFrames(1);
    EXPECT_TRUE(handler->IsVisible());

    shape->transform().SetPosition(OffScreen);
    engine.RunFrames(1);  // the update still sees the previous frame's draw
    EXPECT_TRUE(handler->IsVisible());
    engine.RunFrames(1);
    EXPECT_FALSE(handler->IsVisible());
    EXPECT_EQ(*seen, (std::vector<bool>{false, true, false}));
}

TEST_F(KivRenderVisibilityHandlerTest, TwoCamerasInAFrameGiveASingleTrue) {
    GameObject* second = GameObject::Create("Second");
    second->transform().SetPosition({0.0f, 5.0f, -10.0f});
    second->AddComponent<platform::Camera>();
    auto* handler = AddShape("Shape", OnScreen)->AddComponent<KivRenderVisibilityHandler>();
    auto seen = Record(*handler);
    engine.RunFrames(4);
    EXPECT_EQ(*seen, (std::vector<bool>{false, true}));
}

TEST_F(KivRenderVisibilityHandlerTest, DisablingReportsFalseAtOnce) {
    GameObject* shape = AddShape("Shape", OnScreen);
    auto* handler = shape->AddComponent<KivRenderVisibilityHandler>();
    engine.RunFrames(2);
    ASSERT_TRUE(handler->IsVisible());
    handler->SetEnabled(false);
    EXPECT_FALSE(handler->IsVisible());

    // Back on while the object has moved away: the draw from before does not count.
    shape->transform().SetPosition(OffScreen);
    engine.RunFrames(1);
    handler->SetEnabled(true);
    engine.RunFrames(1);
    EXPECT_FALSE(handler->IsVisible());
}

// A target type: any component marks the object the manager tracks.
class Target : public platform::Component {};

class KivRenderVisibilityManagerTest : public VisibilityScene {
protected:
    KivRenderVisibilityManager* manager =
        GameObject::Create("Manager")->AddComponent<KivRenderVisibilityManager>();
    KivRenderVisibilityManager::EntityList<Target> entities;
    std::vector<Ref<Target>> visible;
};

TEST_F(KivRenderVisibilityManagerTest, ATargetIsVisibleWhileAnyOfItsRenderersIs) {
    GameObject* root = GameObject::Create("Zombie");
    Target* target = root->AddComponent<Target>();
    GameObject* head = AddShape("Head", OnScreen, root);
    AddShape("Legs", OffScreen, root);
    GameObject* hidden = AddShape("Hidden", OffScreen, root);
    hidden->SetActive(false);  // installed too, though inactive

    const std::vector<Target*> targets = {target};
    manager->ExecHandlerInstallation(&targets, entities, visible);
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0]->Handlers().size(), 3u);
    EXPECT_NE(hidden->GetComponent<KivRenderVisibilityHandler>(), nullptr);

    engine.RunFrames(2);
    EXPECT_EQ(visible, (std::vector<Ref<Target>>{target}));

    // The last visible renderer leaves the screen: the target leaves the list one frame later.
    head->transform().SetPosition(OffScreen);
    engine.RunFrames(1);
    EXPECT_EQ(visible.size(), 1u);
    engine.RunFrames(1);
    EXPECT_TRUE(visible.empty());
    EXPECT_FALSE(entities[0]->IsVisible());
}

TEST_F(KivRenderVisibilityManagerTest, InstallationReusesHandlersAndSkipsANullList) {
    const std::vector<Target*>* noList = nullptr;
    manager->ExecHandlerInstallation(noList, entities, visible);
    EXPECT_TRUE(entities.empty());

    GameObject* root = AddShape("Crate", OnScreen);
    Target* target = root->AddComponent<Target>();
    auto* existing = root->AddComponent<KivRenderVisibilityHandler>();
    manager->ExecHandlerInstallation(target, entities, visible);
    EXPECT_EQ(entities[0]->Handlers().front().Get(), existing);
    std::vector<KivRenderVisibilityHandler*> handlers;
    root->GetComponents(handlers);
    EXPECT_EQ(handlers.size(), 1u);
}

TEST_F(KivRenderVisibilityManagerTest, ADestroyedTargetIsPurgedAtTheNextChange) {
    GameObject* first = AddShape("First", OnScreen);
    Target* firstTarget = first->AddComponent<Target>();
    GameObject* second = AddShape("Second", OffScreen);
    Target* secondTarget = second->AddComponent<Target>();
    const std::vector<Target*> targets = {firstTarget, secondTarget};
    manager->ExecHandlerInstallation(&targets, entities, visible);
    engine.RunFrames(2);
    ASSERT_EQ(visible, (std::vector<Ref<Target>>{firstTarget}));

    // Only the target component goes; its renderer and handler stay.
    platform::Destroy(firstTarget);
    engine.RunFrames(1);
    EXPECT_EQ(visible.size(), 1u) << "still listed, though destroyed";
    EXPECT_FALSE(visible[0]);

    // Its renderer leaves the screen: the change reports no target, and destroyed ones go.
    first->transform().SetPosition(OffScreen);
    second->transform().SetPosition(OnScreen);
    engine.RunFrames(2);
    EXPECT_EQ(visible, (std::vector<Ref<Target>>{secondTarget}));
}

TEST_F(KivRenderVisibilityManagerTest, AHandlerAlreadyVisibleIsCountedWithoutItselfAtFirst) {
    // Two handlers that are visible before installation: the first one's emission finds an
    // empty list; the second one's finds the first, which makes the entity visible before its
    // callback is registered. So the list hears of it only at the next change.
    GameObject* root = GameObject::Create("Pair");
    Target* target = root->AddComponent<Target>();
    AddShape("A", OnScreen, root)->AddComponent<KivRenderVisibilityHandler>();
    AddShape("B", OnScreen, root)->AddComponent<KivRenderVisibilityHandler>();
    engine.RunFrames(2);
    manager->ExecHandlerInstallation(target, entities, visible);
    EXPECT_TRUE(entities[0]->IsVisible());
    EXPECT_TRUE(visible.empty());
}

}  // namespace

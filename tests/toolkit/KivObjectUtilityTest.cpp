/*
 * Exercises prefab instantiation that returns a component, and a switch that leaves one object of
 * a list active. The instantiation tests copy a small prefab and check the returned component, the
 * placement under a parent and the world's object count. The switching tests reduce a list to a
 * row of flags and compare it after each call, so one call starts from the state the previous one
 * left. Destruction is deferred, so a frame has to run before a destroyed entry reads as empty.
 */
#include "toolkit/KivObjectUtility.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/World.h"

namespace {

using platform::GameObject;
using platform::Ref;
using toolkit::KivObjectUtility;

class EffectView : public platform::Component {};
// No object here ever gets this component, so asking for it drives the path where the copy
// succeeds but the lookup gives null.
class Missing : public platform::Component {};

enum class EVariant : int32_t { Small, Large, Huge };

class KivObjectUtilityTest : public ::testing::Test {
protected:
    std::vector<Ref<GameObject>> Three() {
        return {GameObject::Create("0"), GameObject::Create("1"), GameObject::Create("2")};
    }
    static std::vector<bool> ActiveFlags(const std::vector<Ref<GameObject>>& objects) {
        std::vector<bool> flags;
        for (const auto& o : objects) {
            // An empty or destroyed reference tests false, which keeps ActiveSelf from being
            // called on it. Such an entry therefore reads the same as an inactive object.
            flags.push_back(o && o->ActiveSelf());
        }
        return flags;
    }

    // Declared before the prefab, so the engine is constructed first and destroyed last.
    platform::Engine _engine;
    platform::Prefab _effect{"Effect", [] {
                                 GameObject* effect = GameObject::Create("Effect");
                                 effect->transform().SetPosition({1.0f, 2.0f, 3.0f});
                                 effect->AddComponent<EffectView>();
                                 return effect;
                             }};
};

TEST_F(KivObjectUtilityTest, InstantiateGetComponentTakesTheCopysComponent) {
    EXPECT_EQ(KivObjectUtility::InstantiateGetComponent<EffectView>(platform::Prefab{}), nullptr);
    // Taken after the empty-prefab call, so the later count covers just the two copies made from
    // _effect: one returned with its view, one without the requested component.
    const std::size_t before = _engine.GetWorld().ObjectCount();
    auto* view = KivObjectUtility::InstantiateGetComponent<EffectView>(_effect);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(KivObjectUtility::InstantiateGetComponent<Missing>(_effect), nullptr);
    EXPECT_EQ(_engine.GetWorld().ObjectCount(), before + 2);  // the copy without one stays
}

TEST_F(KivObjectUtilityTest, ParentingKeepsWorldOrLocalPlacement) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
    // The parent sits at x = 10. With true the copy keeps the prefab's world position (1, 2, 3);
    // with false those numbers become an offset from the parent, so x ends at 10 + 1 = 11.
    auto* kept =
        KivObjectUtility::InstantiateGetComponent<EffectView>(_effect, &parent->transform(), true);
    EXPECT_EQ(kept->transform().Parent(), &parent->transform());
    EXPECT_EQ(kept->transform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    auto* local =
        KivObjectUtility::InstantiateGetComponent<EffectView>(_effect, &parent->transform(), false);
    EXPECT_EQ(local->transform().Position(), glm::vec3(11.0f, 2.0f, 3.0f));

    EXPECT_EQ(parent->transform().ChildCount(), 2u);
    EXPECT_EQ(
        KivObjectUtility::InstantiateGetComponent<Missing>(_effect, &parent->transform(), true),
        nullptr);
    EXPECT_EQ(parent->transform().ChildCount(), 2u);  // the copy stayed at the root
}

TEST_F(KivObjectUtilityTest, SetActivateOnlyOneSwitchesExactlyTheIndexOn) {
    auto objects = Three();
    KivObjectUtility::SetActivateOnlyOne(objects, 1);
    EXPECT_EQ(ActiveFlags(objects), (std::vector<bool>{false, true, false}));
    // An enum value serves as an index through its number: Huge is 2, so the third object goes on.
    KivObjectUtility::SetActivateOnlyOne(objects, EVariant::Huge);
    EXPECT_EQ(ActiveFlags(objects), (std::vector<bool>{false, false, true}));
    // An index outside the list matches no entry, so every object is switched off; -1 below
    // behaves the same way.
    KivObjectUtility::SetActivateOnlyOne(objects, 5);
    EXPECT_EQ(ActiveFlags(objects), (std::vector<bool>{false, false, false}));
    KivObjectUtility::SetActivateOnlyOne(objects, -1);
    EXPECT_EQ(ActiveFlags(objects), (std::vector<bool>{false, false, false}));
}

TEST_F(KivObjectUtilityTest, SetActivateOnlyOneSkipsEmptyAndDestroyedEntries) {
    auto objects = Three();
    // The insertion shifts the later entries: object "1" moves to position 2 and object "2" to
    // position 3, which is the one destroyed next.
    objects.insert(objects.begin() + 1, Ref<GameObject>{});
    platform::Destroy(objects[3].Get());
    _engine.RunFrames(1);
    KivObjectUtility::SetActivateOnlyOne(objects, 2);  // positions count the empty entry
    EXPECT_EQ(ActiveFlags(objects), (std::vector<bool>{false, false, true, false}));
    KivObjectUtility::SetActivateOnlyOne(objects, 3);  // the destroyed one: nothing to switch on
    EXPECT_EQ(ActiveFlags(objects), (std::vector<bool>{false, false, false, false}));
    KivObjectUtility::SetActivateOnlyOne(objects, 0);
    EXPECT_EQ(ActiveFlags(objects), (std::vector<bool>{true, false, false, false}));
    // The list may also be passed by pointer. With a null one there is nothing to compare; the
    // check is that the call returns normally.
    const std::vector<Ref<GameObject>>* none = nullptr;
    KivObjectUtility::SetActivateOnlyOne(none, 0);
}

}  // namespace

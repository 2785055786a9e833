/*
 * Checks a pool that hands out inactive copies of a prefab and creates a new one when none is
 * free. A cursor gives the search its starting point, so entries come out in rotation, and the
 * tests infer its position from which object is returned next. Callers give an object back by
 * making it inactive, singly or through SetDisableAll. FillThree brings the pool to the known
 * state that the rotation and destruction tests begin from.
 */
#include "toolkit/KivObjectPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"

namespace {

using platform::GameObject;

class LineView : public platform::Component {};
// The Line prefab does not carry this component, so asking for it has to fail.
class OtherView : public platform::Component {};

class KivObjectPoolTest : public ::testing::Test {
protected:
    // Console logging is off while a test runs; the destructor turns it on again regardless of the
    // setting before.
    KivObjectPoolTest() { platform::Log::SetConsoleEnabled(false); }
    ~KivObjectPoolTest() override { platform::Log::SetConsoleEnabled(true); }

    // Three pooled entries, all inactive, with the cursor back at the start.
    std::vector<GameObject*> FillThree() {
        std::vector<GameObject*> entries;
        for (int i = 0; i < 3; ++i) {
            // Each copy is handed out active, so the next call finds no free entry and has to
            // create another.
            entries.push_back(_pool.GetDisabledObjectOrCreate(_line, true));
        }
        // The cursor is at 1 now; handing out the last entry moves it past the end.
        entries[2]->SetActive(false);
        EXPECT_EQ(_pool.GetDisabledObjectOrCreate(_line, true), entries[2]);
        _pool.SetDisableAll();
        return entries;
    }

    platform::Engine _engine;
    // The position and the LineView give each copy something by which the tests can recognise it
    // as built from this prefab.
    platform::Prefab _line{"Line", [] {
                               GameObject* line = GameObject::Create("Line");
                               line->transform().SetPosition({1.0f, 2.0f, 3.0f});
                               line->AddComponent<LineView>();
                               return line;
                           }};
    // Declared last and therefore destroyed first, while the engine and the prefab still exist.
    toolkit::KivObjectPool _pool;
};

TEST_F(KivObjectPoolTest, HandsOutEntriesInRotationAndWrapsAfterDisableAll) {
    const std::vector<GameObject*> e = FillThree();
    // All three are inactive at this point, so the order comes from the cursor alone.
    EXPECT_EQ(_pool.GetDisabledObjectOrCreate(_line, true), e[0]);
    EXPECT_EQ(_pool.GetDisabledObjectOrCreate(_line, true), e[1]);
    EXPECT_EQ(_pool.GetDisabledObjectOrCreate(_line, true), e[2]);
    for (GameObject* entry : e) {
        EXPECT_TRUE(entry->ActiveSelf());
    }
    _pool.SetDisableAll();
    for (GameObject* entry : e) {
        EXPECT_FALSE(entry->ActiveSelf());
    }
    EXPECT_EQ(_pool.GetDisabledObjectOrCreate(_line, true), e[0]);
}

TEST_F(KivObjectPoolTest, GrowsByOneWhenEmptyOrAllInUse) {
    // Handed out inactive, so the second call finds it free and returns it active. The third call
    // then has no free entry and must create one.
    GameObject* first = _pool.GetDisabledObjectOrCreate(_line, false);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->ActiveSelf());  // a new copy takes `setActive` too
    EXPECT_EQ(first->transform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(first->transform().Parent(), nullptr);
    EXPECT_EQ(_pool.GetDisabledObjectOrCreate(_line, true), first);  // reused while inactive
    GameObject* second = _pool.GetDisabledObjectOrCreate(_line, true);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->ActiveSelf());
}

TEST_F(KivObjectPoolTest, AnEmptyTemplateGivesNullAndAddsNothing) {
    EXPECT_EQ(_pool.GetDisabledObjectOrCreate(platform::Prefab{}, true), nullptr);
    EXPECT_EQ(_pool.GetDisabledObjectOrCreate<LineView>(platform::Prefab{}, true), nullptr);
    // Asking for an inactive copy leaves it free, so the next call is able to return the same
    // object.
    GameObject* first = _pool.GetDisabledObjectOrCreate(_line, false);
    // Had the failed calls added an entry, the cursor would now have skipped one.
    EXPECT_EQ(_pool.GetDisabledObjectOrCreate(_line, false), first);
}

TEST_F(KivObjectPoolTest, TheComponentFormReturnsTheComponentOrNull) {
    LineView* view = _pool.GetDisabledObjectOrCreate<LineView>(_line, true);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->gameObject().ActiveSelf());
    // Frees the entry, so the next call has a pooled Line to reuse; that object has no OtherView
    // and the result is null.
    view->gameObject().SetActive(false);
    EXPECT_EQ(_pool.GetDisabledObjectOrCreate<OtherView>(_line, true), nullptr);
}

TEST_F(KivObjectPoolTest, ADestroyedEntryIsSkippedButKeepsItsPlace) {
    const std::vector<GameObject*> e = FillThree();
    platform::Destroy(e[1]);
    // The frame lets the destruction take effect before the pool is used again.
    _engine.RunFrames(1);
    _pool.SetDisableAll();  // must not touch the destroyed entry
    EXPECT_EQ(_pool.GetDisabledObjectOrCreate(_line, true), e[0]);
    EXPECT_EQ(_pool.GetDisabledObjectOrCreate(_line, true), e[2]);
    GameObject* fresh = _pool.GetDisabledObjectOrCreate(_line, true);  // the fourth entry
    // Both surviving entries are in use, so this has to be a new object. e[1] is not compared
    // because its memory is gone and a new object could reuse the address.
    EXPECT_NE(fresh, e[0]);
    EXPECT_NE(fresh, e[2]);
    _pool.SetDisableAll();
    // The cursor stands at 3: the dead entry still counts, so the list holds four.
    EXPECT_EQ(_pool.GetDisabledObjectOrCreate(_line, true), fresh);
}

}  // namespace

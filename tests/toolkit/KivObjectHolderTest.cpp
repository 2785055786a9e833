/*
 * Checks a holder that reports which object of a list is active and can switch to exactly one of
 * them. The fixture gives it three inactive children, and the tests change their active flags
 * directly or through the holder, then compare the index and object it reports.
 */
#include "toolkit/KivObjectHolder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using platform::GameObject;
using platform::Ref;

// The values serve as list indices, so Smoke selects the entry at index 2.
enum class EEffect : int32_t { Hit, Burst, Smoke };

class KivObjectHolderTest : public ::testing::Test {
protected:
    // The members below are already initialised when this body runs, so the carrier and the holder
    // exist.
    KivObjectHolderTest() {
        for (int i = 0; i < 3; ++i) {
            _entries.push_back(GameObject::Create("Variant", &_carrier->transform()));
            _entries.back()->SetActive(false);
        }
        _holder->SetObjects({_entries.begin(), _entries.end()});
    }

    platform::Engine _engine;
    GameObject* _carrier = GameObject::Create("Effect");
    toolkit::KivObjectHolder* _holder = _carrier->AddComponent<toolkit::KivObjectHolder>();
    std::vector<GameObject*> _entries;
};

TEST_F(KivObjectHolderTest, TheFirstActiveEntryIsTheCurrentOne) {
    EXPECT_EQ(_holder->GetObjectCount(), 3);
    // With nothing active the index is -1 and the selection null. Once entries 1 and 2 are both
    // on, the lower index is reported.
    EXPECT_EQ(_holder->GetCurrentActiveIndex(), -1);
    EXPECT_EQ(_holder->GetCurrentSelect(), nullptr);
    _entries[1]->SetActive(true);
    _entries[2]->SetActive(true);
    EXPECT_EQ(_holder->GetCurrentActiveIndex(), 1);
    EXPECT_EQ(_holder->GetCurrentSelect(), _entries[1]);
}

TEST_F(KivObjectHolderTest, TheOwnFlagCountsNotTheHierarchy) {
    _entries[0]->SetActive(true);
    // Switching off the parent makes the entry inactive in the hierarchy but leaves its own flag
    // set, and that flag is what the holder reads.
    _carrier->SetActive(false);
    EXPECT_EQ(_holder->GetCurrentActiveIndex(), 0);
}

TEST_F(KivObjectHolderTest, SetActivateOnlyOneByNumberOrEnumeration) {
    _holder->SetActivateOnlyOne(EEffect::Smoke);
    EXPECT_EQ(_holder->GetCurrentActiveIndex(), 2);
    _holder->SetActivateOnlyOne(0);
    EXPECT_EQ(_holder->GetCurrentActiveIndex(), 0);
    EXPECT_FALSE(_entries[2]->ActiveSelf());
    // Three entries have indices 0 to 2, so 3 matches none of them: all are switched off and the
    // index becomes -1.
    _holder->SetActivateOnlyOne(3);
    EXPECT_EQ(_holder->GetCurrentActiveIndex(), -1);
}

TEST_F(KivObjectHolderTest, ADestroyedActiveEntryIsPassedOver) {
    _entries[0]->SetActive(true);
    _entries[2]->SetActive(true);
    platform::Destroy(_entries[0]);
    // Running a frame lets the destruction take effect. The slot remains, so the other entry keeps
    // index 2 and the count stays at 3.
    _engine.RunFrames(1);
    EXPECT_EQ(_holder->GetCurrentActiveIndex(), 2);
    EXPECT_EQ(_holder->GetObjectCount(), 3);
    _holder->SetObjects({});
    EXPECT_EQ(_holder->GetObjectCount(), 0);
    EXPECT_EQ(_holder->GetCurrentSelect(), nullptr);
}

}  // namespace

/*
 * Pins down how the helpers treat indexes and collections that may be invalid. Lookups answer with
 * the element type's empty value, checks answer false, and filling a null collection does nothing.
 * The cases pass vectors, arrays, spans and pointers to collections, indexed by integers and by
 * enumerations.
 */
#include "toolkit/KivCollectionUtility.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace {

using toolkit::KivCollectionUtility;

// Count is 3, one past the last real value, which makes it the first index outside a three-element
// collection.
enum class ESound : int32_t { Jump, Coin, Thunder, Count };
// Beyond is 2 to the power of 40, too large for a 32-bit int.
enum class EHuge : int64_t { First = 0, Beyond = int64_t{1} << 40 };

TEST(KivCollectionUtility, GetItemSafetyGivesTheElementOrTheEmptyValue) {
    const std::vector<int> numbers{10, 20, 30};
    struct Case {
        int index;
        int expected;
    };
    // The first and last valid indexes, then one below, one past the end and one far below. The
    // misses give 0, the empty value of int.
    for (const Case c : {Case{0, 10}, Case{2, 30}, Case{-1, 0}, Case{3, 0}, Case{-2147483647, 0}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(KivCollectionUtility::GetItemSafety(numbers, c.index), c.expected);
    }
    EXPECT_EQ(KivCollectionUtility::GetItemSafety(numbers, std::size_t{1}), 20);
    EXPECT_EQ(KivCollectionUtility::GetItemSafety(numbers, ESound::Thunder), 30);
    EXPECT_EQ(KivCollectionUtility::GetItemSafety(numbers, ESound::Count), 0);

    // A null pointer to a collection is accepted and treated like a miss, while a valid pointer is
    // read through.
    const std::vector<int>* none = nullptr;
    EXPECT_EQ(KivCollectionUtility::GetItemSafety(none, 0), 0);
    EXPECT_EQ(KivCollectionUtility::GetItemSafety(&numbers, 1), 20);
}

TEST(KivCollectionUtility, EmptyValuesOfOtherElementTypes) {
    platform::Engine engine;
    platform::GameObject* object = platform::GameObject::Create("Clip");
    const std::vector<platform::GameObject*> pointers{object};
    const std::vector<platform::Ref<platform::GameObject>> refs{object};
    const std::array<ESound, 2> kinds{ESound::Coin, ESound::Thunder};

    EXPECT_EQ(KivCollectionUtility::GetItemSafety(pointers, 0), object);
    EXPECT_EQ(KivCollectionUtility::GetItemSafety(pointers, 1), nullptr);
    EXPECT_EQ(KivCollectionUtility::GetItemSafety(refs, 0).Get(), object);
    // A miss gives an empty Ref, which tests as false.
    EXPECT_FALSE(KivCollectionUtility::GetItemSafety(refs, -1));
    EXPECT_EQ(KivCollectionUtility::GetItemSafety(kinds, 1), ESound::Thunder);
    // The empty value of an enumeration is its zero value, here Jump. A caller can't tell this
    // miss from a stored Jump by the result alone.
    EXPECT_EQ(KivCollectionUtility::GetItemSafety(kinds, 2), ESound::Jump);
}

TEST(KivCollectionUtility, ChecksAcceptExactlyTheIndexesInside) {
    EXPECT_TRUE(KivCollectionUtility::CheckArrayLength(3, 0));
    EXPECT_TRUE(KivCollectionUtility::CheckArrayLength(3, 2));
    EXPECT_FALSE(KivCollectionUtility::CheckArrayLength(3, 3));
    EXPECT_FALSE(KivCollectionUtility::CheckArrayLength(3, -1));
    // With length 0 even index 0 is outside.
    EXPECT_FALSE(KivCollectionUtility::CheckArrayLength(0, 0));

    int raw[3] = {1, 2, 3};
    const std::span<const int> span(raw);
    EXPECT_TRUE(KivCollectionUtility::CheckArray(raw, ESound::Thunder));
    EXPECT_FALSE(KivCollectionUtility::CheckArray(span, ESound::Count));
    const std::vector<int>* none = nullptr;
    EXPECT_FALSE(KivCollectionUtility::CheckList(none, 0));
    EXPECT_TRUE(KivCollectionUtility::CheckList(std::vector<int>{1}, 0));
}

TEST(KivCollectionUtility, AnEnumerationValueBeyondA32BitIntCountsAsIndexZero) {
    const std::vector<int> numbers{10, 20};
    EXPECT_EQ(KivCollectionUtility::ToIndex(EHuge::Beyond), 0);
    // The oversized value is turned into index 0 before the lookup, so the result is the first
    // element, 10, and not the empty value 0. The check below passes for the same reason.
    EXPECT_EQ(KivCollectionUtility::GetItemSafety(numbers, EHuge::Beyond), 10);
    EXPECT_TRUE(KivCollectionUtility::CheckArray(numbers, EHuge::Beyond));
}

TEST(KivCollectionUtility, OverwriteFillsTheWholeArrayAndIgnoresNull) {
    std::array<int, 4> values{1, 2, 3, 4};
    KivCollectionUtility::Overwrite(values, 7);
    EXPECT_EQ(values, (std::array<int, 4>{7, 7, 7, 7}));
    std::vector<int>* none = nullptr;
    // There is no result to compare; the call only has to return.
    KivCollectionUtility::Overwrite(none, 7);
}

}  // namespace

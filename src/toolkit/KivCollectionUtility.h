#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ranges>
#include <type_traits>
#include <utility>

namespace toolkit {

// An index into a designer-filled list: a whole number, or an enumeration value that stands for
// its underlying number (sound ids, attack kinds, button numbers).
template <class I>
concept KivIndex =
    (std::integral<I> && !std::same_as<std::remove_cv_t<I>, bool>) || std::is_enum_v<I>;

// Bounds-safe access to arrays and lists that never fails: an index outside the collection, or
// no collection at all (a null pointer), gives the element type's empty value (null for
// pointers and handles, 0 for numbers and enumerations) or false. Works on any sized
// random-access range: std::vector, std::array, C arrays, spans.
class KivCollectionUtility {
public:
    // The number an index stands for. An enumeration value whose underlying number does not fit
    // a 32-bit int counts as 0.
    template <KivIndex I>
    static constexpr auto ToIndex(I index) {
        if constexpr (std::is_enum_v<I>) {
            const auto value = static_cast<std::underlying_type_t<I>>(index);
            return std::in_range<int32_t>(value) ? static_cast<int32_t>(value) : int32_t{0};
        } else {
            return index;
        }
    }

    // True when 0 <= index < length.
    template <KivIndex I>
    static constexpr bool CheckArrayLength(std::integral auto length, I index) {
        const auto i = ToIndex(index);
        return std::cmp_greater_equal(i, 0) && std::cmp_less(i, length);
    }

    template <std::ranges::sized_range R, KivIndex I>
    static constexpr bool CheckArray(const R& array, I index) {
        return CheckArrayLength(std::ranges::size(array), index);
    }
    template <std::ranges::sized_range R, KivIndex I>
    static constexpr bool CheckArray(const R* array, I index) {
        return array != nullptr && CheckArray(*array, index);
    }

    template <std::ranges::sized_range R, KivIndex I>
    static constexpr bool CheckList(const R& list, I index) {
        return CheckArray(list, index);
    }
    template <std::ranges::sized_range R, KivIndex I>
    static constexpr bool CheckList(const R* list, I index) {
        return CheckArray(list, index);
    }

    // A copy of the element at `index`, or the empty value when there is none.
    template <std::ranges::random_access_range R, KivIndex I>
    requires std::ranges::sized_range<R>
    static auto GetItemSafety(const R& list, I index) {
        using T = std::ranges::range_value_t<R>;
        if (!CheckList(list, index)) {
            return T{};
        }
        return T(std::ranges::begin(list)[static_cast<std::ptrdiff_t>(ToIndex(index))]);
    }
    template <std::ranges::random_access_range R, KivIndex I>
    requires std::ranges::sized_range<R>
    static auto GetItemSafety(const R* list, I index) {
        using T = std::ranges::range_value_t<R>;
        return list != nullptr ? GetItemSafety(*list, index) : T{};
    }

    // Sets every element to `value`.
    template <std::ranges::forward_range R, class V>
    static void Overwrite(R& array, const V& value) {
        std::fill(std::ranges::begin(array), std::ranges::end(array), value);
    }
    template <std::ranges::forward_range R, class V>
    static void Overwrite(R* array, const V& value) {
        if (array != nullptr) {
            Overwrite(*array, value);
        }
    }
};

}  // namespace toolkit

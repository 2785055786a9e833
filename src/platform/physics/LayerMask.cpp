/*
 * Translates between layer names and numbers through a table of 32 names built at compile time, in
 * which unnamed layers hold an empty view.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace platform {

namespace {

constexpr std::array<std::string_view, LayerMask::LayerCount> MakeNames() {
    std::array<std::string_view, LayerMask::LayerCount> names{};
    names[LayerMask::DefaultLayer] = "Default";
    names[LayerMask::GroundLayer] = "Ground";
    return names;
}

constexpr std::array<std::string_view, LayerMask::LayerCount> kNames = MakeNames();

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed layer, 1.
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < LayerCount; ++layer) {
        if (kNames[static_cast<std::size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < LayerCount ? kNames[static_cast<std::size_t>(layer)]
                                            : std::string_view{};
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int32_t mask = 0;
    for (std::string_view name : names) {
        // An unknown name gives -1, which Of turns into 0, so it adds no bit. "Default" and
        // "Ground" give 1 | 64 = 65.
        mask |= Of(NameToLayer(name));
    }
    return mask;
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace platform {

// The 32 object layers and masks over them. Every scene object is on one layer
// (GameObject::Layer, 0 to 31); a mask has bit N set for layer N. The layer names are fixed
// here, so a name means the same layer in every scene.
class LayerMask {
public:
    static constexpr int LayerCount = 32;
    static constexpr int DefaultLayer = 0;  // "Default": where new objects start
    static constexpr int GroundLayer = 6;   // "Ground": the walkable world that pick rays hit
    static constexpr int32_t Everything = -1;
    static constexpr int32_t Nothing = 0;

    // The layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed layer or a number outside 0 to 31.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; names that no layer has are left out.
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    // The mask of one layer; 0 for a number outside 0 to 31.
    static constexpr int32_t Of(int layer) {
        return layer >= 0 && layer < LayerCount ? static_cast<int32_t>(uint32_t{1} << layer) : 0;
    }
    static constexpr bool Contains(int32_t mask, int layer) { return (mask & Of(layer)) != 0; }
};

}  // namespace platform

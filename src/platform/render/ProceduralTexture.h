#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/render/Color.h"
#include "platform/render/Texture.h"

namespace platform {

// Textures computed from a function instead of loaded from a file: the road, checkered and
// noisy ground. Every generator tiles seamlessly, so a material can repeat it with its main
// texture scale and scroll it with its main texture offset (the scenery conveyor does). The
// result is fixed by the arguments alone (no random source is drawn), so screenshots repeat.
// Each call makes a new texture; callers keep and share the one they made.
class ProceduralTexture {
public:
    // Called once per texel with the texel centre's texture coordinates (u to the right, v up,
    // both within 0..1); the colour's channels are clamped to 0..1. Sizes below 1 or above
    // MaxSize log a warning and give a 1 × 1 white texture.
    using Generator = std::function<Color(float u, float v)>;
    static constexpr int MaxSize = 4096;
    static std::shared_ptr<const Texture> Generate(int width, int height,
                                                   const Generator& generator);

    // A road seen from above: u runs across it from the left kerb to the right one, v along
    // it. One tile is one stretch of `dashes` lane-marking dashes.
    struct RoadSettings {
        int width = 256;   // texels across
        int height = 256;  // texels along
        int lanes = 3;     // dashed lines between lanes: lanes - 1 (none below 2)
        Color asphalt{0.24f, 0.24f, 0.26f, 1.0f};
        float grain = 0.05f;  // brightness noise of the asphalt, ± this much
        Color marking{0.93f, 0.92f, 0.86f, 1.0f};
        float laneLineWidth = 0.014f;  // share of the road's width
        int dashes = 2;                // lane dashes per tile
        float dashFill = 0.5f;         // painted share of each dash period
        float edgeLineWidth = 0.016f;  // solid lines along both sides, inside the kerbs
        float edgeLineInset = 0.025f;  // gap between kerb and edge line, share of the width
        float kerbWidth = 0.06f;       // each side, share of the road's width
        Color kerbColor{0.78f, 0.16f, 0.14f, 1.0f};
        Color kerbStripeColor{0.92f, 0.92f, 0.90f, 1.0f};
        int kerbStripes = 4;  // pairs of alternating kerb blocks per tile
    };
    static std::shared_ptr<const Texture> Road(const RoadSettings& settings);

    // Squares of two colours, `cells` across and up.
    struct CheckerSettings {
        int size = 64;  // texels across and up
        int cells = 8;
        Color first{0.55f, 0.55f, 0.55f, 1.0f};
        Color second{0.45f, 0.45f, 0.45f, 1.0f};
    };
    static std::shared_ptr<const Texture> Checker(const CheckerSettings& settings);

    // Smooth blotches between two colours (tiling Perlin noise): grass, dirt, walls.
    struct NoiseSettings {
        int size = 128;  // texels across and up
        int cells = 6;   // noise features across the tile
        Color low{0.30f, 0.42f, 0.22f, 1.0f};
        Color high{0.40f, 0.52f, 0.28f, 1.0f};
        uint32_t variant = 0;  // picks another pattern of the same kind
    };
    static std::shared_ptr<const Texture> Noise(const NoiseSettings& settings);
};

}  // namespace platform

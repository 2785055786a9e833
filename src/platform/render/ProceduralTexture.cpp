/*
 * Computes textures on the CPU, texel by texel. Generate owns the loop, the size check and the
 * conversion to bytes; Road, Checker and Noise each hand it a function from texture coordinates to
 * a colour. Those functions read only captured copies of the settings, so equal settings give
 * equal texels. Colours may leave 0..1 on the way, since the clamp to bytes comes at the very end.
 */
#include "platform/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/gtc/noise.hpp>

#include "platform/core/Log.h"

namespace platform {

namespace {

uint8_t ToByte(float channel) {
    // Clamped before the cast, as a negative or too large value would not fit a byte; 0.5 becomes
    // 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Brighter(const Color& c, float amount) {
    return {c.r + amount, c.g + amount, c.b + amount, c.a};
}

float Fract(float x) {
    // Floor rather than truncation, so -0.25 gives 0.75 and a sample past the left edge reads the
    // right one.
    return x - std::floor(x);
}

// Noise in -1..1 that repeats every `period` units on both axes.
float TilingNoise(float x, float y, float period) {
    return glm::perlin(glm::vec2{x, y}, glm::vec2{period});
}

// The road's painted pattern at one point, before grain: the colour and whether it is asphalt.
struct RoadPaint {
    Color color;
    bool asphalt;
};

RoadPaint PaintRoad(const ProceduralTexture::RoadSettings& s, float u, float v) {
    const float kerb = s.kerbWidth;
    if (u < kerb || u > 1.0f - kerb) {
        // Each kerb stripe is a pair of blocks: with 4 stripes v is cut into 8, and v = 0.2 falls
        // in block 1, an odd one.
        const bool stripe = static_cast<int>(std::floor(v * s.kerbStripes * 2.0f)) % 2 != 0;
        return {stripe ? s.kerbStripeColor : s.kerbColor, false};
    }
    // Distance from the nearer kerb, so both edge lines come out of one test.
    const float fromKerb = std::min(u - kerb, 1.0f - kerb - u);
    if (fromKerb >= s.edgeLineInset && fromKerb < s.edgeLineInset + s.edgeLineWidth) {
        return {s.marking, false};
    }
    // With 2 dashes and a fill of 0.5, paint covers v from 0 to 0.25 and from 0.5 to 0.75.
    if (s.lanes >= 2 && Fract(v * static_cast<float>(s.dashes)) < s.dashFill) {
        const float lane = (1.0f - 2.0f * kerb) / static_cast<float>(s.lanes);
        for (int line = 1; line < s.lanes; ++line) {
            // Lines sit on the borders between lanes: three lanes and kerbs of 0.06 give lanes
            // about 0.293 wide and centres near 0.353 and 0.647.
            const float centre = kerb + lane * static_cast<float>(line);
            if (std::abs(u - centre) < s.laneLineWidth * 0.5f) {
                return {s.marking, false};
            }
        }
    }
    return {s.asphalt, true};
}

}  // namespace

std::shared_ptr<const Texture> ProceduralTexture::Generate(int width, int height,
                                                           const Generator& generator) {
    if (width < 1 || height < 1 || width > MaxSize || height > MaxSize || !generator) {
        Log::Warning("[ProceduralTexture] cannot make a {0} x {1} texture; using white", width,
                     height);
        return Texture::White();
    }
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const Color c = generator(u, v);
            uint8_t* texel = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            texel[0] = ToByte(c.r);
            texel[1] = ToByte(c.g);
            texel[2] = ToByte(c.b);
            texel[3] = ToByte(c.a);
        }
    }
    return std::make_shared<const Texture>(width, height, std::move(pixels));
}

std::shared_ptr<const Texture> ProceduralTexture::Road(const RoadSettings& settings) {
    const RoadSettings s = settings;
    // Generate refuses bad sizes only later, so the floor of 1 prevents a division by zero here.
    const float du = 1.0f / static_cast<float>(std::max(s.width, 1));
    const float dv = 1.0f / static_cast<float>(std::max(s.height, 1));
    return Generate(s.width, s.height, [s, du, dv](float u, float v) {
        // 4 × 4 samples per texel: thin lines keep their width instead of snapping to texels.
        constexpr int Samples = 4;
        Color sum = Color::Clear();
        int asphalt = 0;
        for (int j = 0; j < Samples; ++j) {
            for (int i = 0; i < Samples; ++i) {
                const float su = u + du * ((static_cast<float>(i) + 0.5f) / Samples - 0.5f);
                const float sv = v + dv * ((static_cast<float>(j) + 0.5f) / Samples - 0.5f);
                const RoadPaint paint = PaintRoad(s, Fract(su), Fract(sv));
                sum = {sum.r + paint.color.r, sum.g + paint.color.g, sum.b + paint.color.b,
                       sum.a + paint.color.a};
                asphalt += paint.asphalt ? 1 : 0;
            }
        }
        constexpr float Count = Samples * Samples;
        const Color paint{sum.r / Count, sum.g / Count, sum.b / Count, sum.a / Count};
        // Grain: coarse blotches and fine speckle, both tiling; paint gets a little of it too.
        const float coarse = TilingNoise(u * 8.0f, v * 8.0f, 8.0f);
        const float fine = TilingNoise(u * 48.0f, v * 48.0f, 48.0f);
        const float grain = s.grain * (0.6f * coarse + 0.4f * fine);
        const float onAsphalt = static_cast<float>(asphalt) / Count;
        // A texel that is all asphalt takes the full grain, one that is all paint 0.4 of it, and
        // those on a line's edge something between.
        return Brighter(paint, grain * (0.4f + 0.6f * onAsphalt));
    });
}

std::shared_ptr<const Texture> ProceduralTexture::Checker(const CheckerSettings& settings) {
    const CheckerSettings s = settings;
    return Generate(s.size, s.size, [s](float u, float v) {
        const auto cells = static_cast<float>(std::max(s.cells, 1));
        const int parity = static_cast<int>(std::floor(u * cells) + std::floor(v * cells)) % 2;
        return parity == 0 ? s.first : s.second;
    });
}

std::shared_ptr<const Texture> ProceduralTexture::Noise(const NoiseSettings& settings) {
    const NoiseSettings s = settings;
    const auto cells = static_cast<float>(std::max(s.cells, 1));
    // Any shift keeps the pattern tiling; the variant picks a far-off stretch of it.
    const float shift = static_cast<float>(s.variant % 1024u) * 7.31f;
    return Generate(s.size, s.size, [s, cells, shift](float u, float v) {
        const float x = u * cells + shift;
        const float y = v * cells + shift * 0.37f;
        // The second layer doubles coordinates and period together, so it tiles as well. The
        // weights add up to 1, and a sum of 0 mixes the two colours half and half.
        const float n = 0.65f * TilingNoise(x, y, cells) +
                        0.35f * TilingNoise(x * 2.0f, y * 2.0f, cells * 2.0f);
        return Mix(s.low, s.high, std::clamp(0.5f + 0.5f * n, 0.0f, 1.0f));
    });
}

}  // namespace platform

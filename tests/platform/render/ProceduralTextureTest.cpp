// Textures made from functions: where the generators put their colours, that they tile, and
// what bad sizes give.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/render/ProceduralTexture.h"

namespace {

using platform::Color;
using platform::ProceduralTexture;
using platform::Texture;

// Builds textures on the CPU and reads their pixels back, without an engine or a graphics device.
// At picks the texel under a texture coordinate, and Bytes turns a setting's colour into what that
// texel should hold; the two are compared exactly, or through Near where sampling may round.
// Tiling is judged without reference colours, by comparing steps in brightness across the wrap
// with those inside the image.
struct Texel {
    int r, g, b, a;
    friend bool operator==(const Texel&, const Texel&) = default;
};

// The texel holding texture coordinate (u, v).
Texel At(const Texture& texture, float u, float v) {
    // Truncation picks the column: at width 2, u = 0.9 gives 1.8 and so column 1. The bound
    // matters at u = 1.0, which would otherwise land one past the last column.
    const int x = std::min(static_cast<int>(u * texture.Width()), texture.Width() - 1);
    const int y = std::min(static_cast<int>(v * texture.Height()), texture.Height() - 1);
    // Four bytes to a texel, rows stored from the bottom up, so a larger v means a later row.
    const uint8_t* p = texture.Pixels().data() + (y * texture.Width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Texel.
void PrintTo(const Texel& t, std::ostream* os) {
    *os << "(" << t.r << ", " << t.g << ", " << t.b << ", " << t.a << ")";
}

// Within rounding: averaged samples may land a step off.
MATCHER_P(Near, expected, "") {
    return std::abs(arg.r - expected.r) <= 1 && std::abs(arg.g - expected.g) <= 1 &&
           std::abs(arg.b - expected.b) <= 1 && std::abs(arg.a - expected.a) <= 1;
}

Texel Bytes(const Color& c) {
    // Adding a half before truncating rounds to the nearest step: 0.25 becomes 63.75 and then 64.
    // Nothing is clamped here, so channels must already lie in 0..1.
    const auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

TEST(ProceduralTexture, GeneratorSeesTexelCentresWithTheFirstRowAtTheBottom) {
    // Centres of two columns are u = 0.25 and 0.75 (bytes 64 and 191); the outer two of four rows
    // are v = 0.125 and 0.875 (32 and 223). The constants 2 and -1 lie outside the range on
    // purpose.
    const auto texture = ProceduralTexture::Generate(2, 4, [](float u, float v) {
        return Color{u, v, 2.0f, -1.0f};
    });
    ASSERT_EQ(texture->Width(), 2);
    ASSERT_EQ(texture->Height(), 4);
    EXPECT_EQ(At(*texture, 0.0f, 0.0f), (Texel{64, 32, 255, 0})) << "clamped to 0..1";
    EXPECT_EQ(At(*texture, 0.9f, 0.0f), (Texel{191, 32, 255, 0}));
    EXPECT_EQ(At(*texture, 0.0f, 0.9f), (Texel{64, 223, 255, 0}));
}

TEST(ProceduralTexture, SizesItCannotMakeGiveWhiteWithAWarning) {
    const auto red = [](float, float) { return Color::Red(); };
    // Zero, negative, and one past the largest size, each paired with a side that is fine by
    // itself.
    const std::vector<std::pair<int, int>> sizes = {
        {0, 4}, {4, -1}, {ProceduralTexture::MaxSize + 1, 1}};
    for (const auto& [width, height] : sizes) {
        // A capture for each size, so that a warning about an earlier one cannot satisfy the
        // check.
        platform::LogCapture log;
        const auto texture = ProceduralTexture::Generate(width, height, red);
        // Compares the handles, not the pixels: the result must be the shared white texture
        // itself.
        EXPECT_EQ(texture, Texture::White()) << width << " x " << height;
        EXPECT_TRUE(log.Contains("[ProceduralTexture] cannot make a")) << width << " x " << height;
    }
    platform::LogCapture log;
    EXPECT_EQ(ProceduralTexture::Generate(4, 4, nullptr), Texture::White());
    EXPECT_TRUE(log.Contains("[ProceduralTexture]"));
}

TEST(ProceduralTexture, RoadHasKerbsEdgeLinesAndDashedLaneLinesOnAsphalt) {
    ProceduralTexture::RoadSettings s;
    // Grain would vary the asphalt, and the samples below are compared with the plain colours of
    // the settings.
    s.grain = 0.0f;
    s.width = 512;
    const auto road = ProceduralTexture::Road(s);
    const Texel asphalt = Bytes(s.asphalt);
    const Texel marking = Bytes(s.marking);
    const float kerbMiddle = s.kerbWidth * 0.5f;
    const float edgeLine = s.kerbWidth + s.edgeLineInset + s.edgeLineWidth * 0.5f;
    // Lanes share the width left between the kerbs, so the first line stands a third of the way
    // across it, and the other is its mirror image.
    const float laneLine = s.kerbWidth + (1.0f - 2.0f * s.kerbWidth) / 3.0f;
    // Kerb blocks alternate along the road, four pairs to a tile, on both sides.
    for (float u : {kerbMiddle, 1.0f - kerbMiddle}) {
        // Eight blocks make each 0.125 long: 0.06 falls in the first, 0.19 in the second and 0.94
        // in the eighth. Ending on the stripe colour keeps the alternation going into the next
        // tile.
        EXPECT_THAT(At(*road, u, 0.06f), Near(Bytes(s.kerbColor)));
        EXPECT_THAT(At(*road, u, 0.19f), Near(Bytes(s.kerbStripeColor)));
        EXPECT_THAT(At(*road, u, 0.94f), Near(Bytes(s.kerbStripeColor)));
    }
    // 0.4 falls in a gap of the lane dashes, which paint 0 to 0.25 and 0.5 to 0.75, so this also
    // shows that edge lines are unbroken.
    EXPECT_THAT(At(*road, edgeLine, 0.4f), Near(marking));
    EXPECT_THAT(At(*road, 1.0f - edgeLine, 0.4f), Near(marking));
    // Two lane lines for three lanes, painted in the first half of each of the two dashes.
    for (float u : {laneLine, 1.0f - laneLine}) {
        EXPECT_THAT(At(*road, u, 0.1f), Near(marking));
        EXPECT_THAT(At(*road, u, 0.6f), Near(marking));
        EXPECT_THAT(At(*road, u, 0.35f), Near(asphalt));
        EXPECT_THAT(At(*road, u, 0.85f), Near(asphalt));
    }
    EXPECT_THAT(At(*road, 0.5f, 0.1f), Near(asphalt)) << "no line down the middle of three lanes";

    s.lanes = 1;
    EXPECT_THAT(At(*ProceduralTexture::Road(s), laneLine, 0.1f), Near(asphalt))
        << "one lane, no lines";
}

// The largest step between neighbouring texels across the wrap (last column to first, top row
// to bottom) against the largest step anywhere inside: a seam shows as a jump at the wrap.
void ExpectTilesSeamlessly(const Texture& texture) {
    const int w = texture.Width();
    const int h = texture.Height();
    const auto brightness = [&](int x, int y) {
        // The modulo brings column w back to 0 and row h back to 0, so the loops below can ask for
        // the neighbour past the last texel.
        const uint8_t* p = texture.Pixels().data() + (((y + h) % h) * w + (x + w) % w) * 4;
        return p[0] + p[1] + p[2];
    };
    int inside = 0;
    int wrap = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Only the step from the last column counts as wrap; the row step below is sorted the
            // same way.
            int& acrossStep = x == w - 1 ? wrap : inside;
            acrossStep = std::max(acrossStep, std::abs(brightness(x, y) - brightness(x + 1, y)));
            int& upStep = y == h - 1 ? wrap : inside;
            upStep = std::max(upStep, std::abs(brightness(x, y) - brightness(x, y + 1)));
        }
    }
    EXPECT_LE(wrap, inside);
}

TEST(ProceduralTexture, NoiseStaysBetweenItsColoursTilesAndChangesWithItsVariant) {
    const ProceduralTexture::NoiseSettings settings{
        .size = 64, .cells = 4, .low = {0.2f, 0.2f, 0.2f, 1.0f}, .high = {0.6f, 0.6f, 0.6f, 1.0f}};
    const auto noise = ProceduralTexture::Noise(settings);
    int lowest = 255;
    int highest = 0;
    // Both colours are grey, so the red byte speaks for the other two.
    for (std::size_t i = 0; i < noise->Pixels().size(); i += 4) {
        lowest = std::min<int>(lowest, noise->Pixels()[i]);
        highest = std::max<int>(highest, noise->Pixels()[i]);
    }
    // The settings' limits in bytes: 0.2 × 255 = 51 and 0.6 × 255 = 153.
    EXPECT_GE(lowest, 51);
    EXPECT_LE(highest, 153);
    EXPECT_GT(highest - lowest, 30) << "blotchy, not flat";
    ExpectTilesSeamlessly(*noise);

    auto other = settings;
    other.variant = 1;
    EXPECT_NE(ProceduralTexture::Noise(other)->Pixels(), noise->Pixels());
    EXPECT_EQ(ProceduralTexture::Noise(settings)->Pixels(), noise->Pixels()) << "repeatable";
}

TEST(ProceduralTexture, RoadGrainTilesAndCheckerAlternates) {
    ExpectTilesSeamlessly(*ProceduralTexture::Road({.width = 64, .height = 64, .grain = 0.1f}));
    // Two cells over 8 texels are 4 texels each, so 0.1 and 0.9 fall in different cells, and cells
    // on a diagonal share a colour.
    const ProceduralTexture::CheckerSettings s{.size = 8, .cells = 2};
    const auto checker = ProceduralTexture::Checker(s);
    EXPECT_EQ(At(*checker, 0.1f, 0.1f), Bytes(s.first));
    EXPECT_EQ(At(*checker, 0.9f, 0.1f), Bytes(s.second));
    EXPECT_EQ(At(*checker, 0.9f, 0.9f), Bytes(s.first));
}

}  // namespace

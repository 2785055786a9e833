/*
 * Draws the UI's icons and rounded panels in code, without image files. Each shape is a shader, a
 * function from a point in the unit square to a colour, and Paint samples it several times per
 * texel to get smooth edges. The geometry helpers supply the distances and inside tests that the
 * shaders are made of. Pictures are painted on first request and kept in static storage, so later
 * calls share the same texture.
 */
#include "content/UiIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "platform/render/Color.h"

namespace content {

namespace {

using platform::Color;
using platform::Texture;

constexpr int IconSize = 128;
constexpr int Samples = 4;  // per axis and texel
constexpr float Pi = 3.14159265f;

struct P {
    float x, y;
};

// What a picture shows at a point of its unit square (y up), with straight alpha.
using Shader = std::function<Color(P)>;

// `solid`, when given, names texels that the shader covers in opaque white at every sample:
// those are written without sampling.
std::shared_ptr<const Texture> Paint(int width, int height, const Shader& shader,
                                     const std::function<bool(int, int)>& solid = {}) {
    // Four bytes per texel, row by row. Row 0 is the bottom of the picture, since y points up in
    // the shader's square.
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (solid && solid(x, y)) {
                std::fill_n(&rgba[(static_cast<std::size_t>(y) * width + x) * 4], 4, uint8_t{255});
                continue;
            }
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid within the texel: at offsets
                    // 0.125, 0.375, 0.625 and 0.875.
                    const P p{(x + (sx + 0.5f) / Samples) / width,
                              (y + (sy + 0.5f) / Samples) / height};
                    const Color c = shader(p);
                    // Weighted by alpha, so a transparent sample adds no colour. Plain averaging
                    // would bleed the colour of uncovered samples into the edges.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            const auto byte = [](float v) {
                return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            // Colour averaged over the covered samples only: edges keep their colour and fade.
            out[0] = byte(a > 0 ? r / a : 1.0f);
            out[1] = byte(a > 0 ? g / a : 1.0f);
            out[2] = byte(a > 0 ? b / a : 1.0f);
            // Divides by all 16 samples, unlike the colour: with 8 of them opaque, alpha is 0.5
            // and the byte is 128.
            out[3] = byte(a / (Samples * Samples));
        }
    }
    return std::make_shared<const Texture>(width, height, std::move(rgba));
}

std::shared_ptr<const Texture> PaintIcon(const Shader& shader) {
    return Paint(IconSize, IconSize, shader);
}

float Length(P p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}

float Distance(P a, P b) {
    return Length({a.x - b.x, a.y - b.y});
}

// Distance from p to the segment ab.
float SegmentDistance(P p, P a, P b) {
    const P ab{b.x - a.x, b.y - a.y};
    const P ap{p.x - a.x, p.y - a.y};
    // Projects p onto the line through a and b and clamps to the ends, so points beyond an end
    // measure to that end. The two points must differ, as their squared distance is the divisor.
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
    return Distance(p, {a.x + ab.x * t, a.y + ab.y * t});
}

template <std::size_t N>
bool Inside(P p, const std::array<P, N>& polygon) {
    // Even-odd rule: counts the edges crossed by a ray going right from p, and an odd count means
    // inside. An edge counts only if its ends lie on different sides of p's height, which also
    // skips horizontal edges and so keeps the division from meeting zero. Starting j at the last
    // vertex closes the polygon.
    bool inside = false;
    for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
        const P a = polygon[i];
        const P b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

template <std::size_t N>
float EdgeDistance(P p, const std::array<P, N>& polygon) {
    float best = 1e9f;
    for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
        best = std::min(best, SegmentDistance(p, polygon[j], polygon[i]));
    }
    return best;
}

Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

constexpr Color White{1, 1, 1, 1};
// White at zero alpha, matching the white that Paint writes for texels without any coverage.
constexpr Color None{1, 1, 1, 0};

std::shared_ptr<const Texture> PaintRoundedRect(int width, int height, float radius) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const auto shader = [=](P p) {
        // In texels from the nearest corner's centre.
        const float x = std::max(0.0f, std::abs(p.x * w - w * 0.5f) - (w * 0.5f - radius));
        const float y = std::max(0.0f, std::abs(p.y * h - h * 0.5f) - (h * 0.5f - radius));
        return Length({x, y}) <= radius ? White : None;
    };
    // Outside the corner squares the shape is solid: within the band between the left and right
    // corners, or between the top and bottom ones. A texel of margin keeps the test clear of
    // the shader's rounding.
    const auto solid = [=](int x, int y) {
        const auto within = [radius](int at, int size) {
            return static_cast<float>(at) >= radius + 1.0f &&
                   static_cast<float>(at + 1) <= static_cast<float>(size) - radius - 1.0f;
        };
        // For width 100 and radius 20, texels 21 to 78 pass. One axis is enough, since the shape
        // then reaches the border on the other; only the corner squares and the margin around them
        // get sampled.
        return within(x, width) || within(y, height);
    };
    return Paint(width, height, shader, solid);
}

}  // namespace

std::shared_ptr<const Texture> UiIcons::RoundedRect(int width, int height, float radius) {
    static std::map<std::tuple<int, int, float>, std::shared_ptr<const Texture>> painted;
    // The lookup creates an empty entry for a new size, and the reference lets the painted texture
    // be stored straight into it. Each distinct width, height and radius keeps its own texture for
    // the rest of the run.
    std::shared_ptr<const Texture>& texture = painted[{width, height, radius}];
    if (texture == nullptr) {
        texture = PaintRoundedRect(width, height, radius);
    }
    return texture;
}

std::shared_ptr<const Texture> UiIcons::Disc() {
    static const std::shared_ptr<const Texture> texture = [] {
        // A radius of 0.48 instead of 0.5 leaves about 2.5 texels clear at the border, so the
        // smoothed edge is not cut off.
        return PaintIcon([](P p) { return Distance(p, {0.5f, 0.5f}) <= 0.48f ? White : None; });
    }();
    return texture;
}

std::shared_ptr<const Texture> UiIcons::Ring() {
    static const std::shared_ptr<const Texture> texture = [] {
        return PaintIcon([](P p) {
            const float d = Distance(p, {0.5f, 0.5f});
            return d <= 0.48f && d >= 0.38f ? White : None;
        });
    }();
    return texture;
}

std::shared_ptr<const Texture> UiIcons::Gear() {
    static const std::shared_ptr<const Texture> texture = [] {
        return PaintIcon([](P p) {
            const P c{p.x - 0.5f, p.y - 0.5f};
            const float d = Length(c);
            const float angle = std::atan2(c.y, c.x);
            // The cosine peaks eight times round the circle, giving eight teeth, one pointing
            // right. The threshold of 0.2 makes each about 20 of its 45 degrees wide; a higher one
            // narrows them. The jump of atan2 at the left does not show, as the cosine has the
            // same value on both sides.
            const bool tooth = std::cos(angle * 8.0f) > 0.2f;
            const float outer = tooth ? 0.46f : 0.36f;
            return d <= outer && d >= 0.15f ? White : None;
        });
    }();
    return texture;
}

std::shared_ptr<const Texture> UiIcons::Retry() {
    static const std::shared_ptr<const Texture> texture = [] {
        // A ring open at the upper right, its end turned into an arrowhead pointing round.
        const P centre{0.5f, 0.47f};
        constexpr float radius = 0.3f;
        constexpr float gapFrom = 20.0f * Pi / 180.0f;  // the gap spans 20° to 75°
        constexpr float gapTo = 75.0f * Pi / 180.0f;
        // The ring's end at 75 degrees, about (0.58, 0.76). The arrowhead built on it points
        // right, which is clockwise at that place.
        const P tip{centre.x + radius * std::cos(gapTo), centre.y + radius * std::sin(gapTo)};
        const std::array<P, 3> head{P{tip.x - 0.02f, tip.y + 0.17f},
                                    P{tip.x - 0.02f, tip.y - 0.17f}, P{tip.x + 0.17f, tip.y}};
        return PaintIcon([=](P p) {
            const P c{p.x - centre.x, p.y - centre.y};
            float angle = std::atan2(c.y, c.x);
            // The gap lies well inside atan2's range of -180 to 180 degrees, so two plain
            // comparisons do; a gap across the left side would need wrapping.
            const bool inGap = angle > gapFrom && angle < gapTo;
            const bool onRing = std::abs(Length(c) - radius) <= 0.06f && !inGap;
            return onRing || Inside(p, head) ? White : None;
        });
    }();
    return texture;
}

std::shared_ptr<const Texture> UiIcons::Thunder() {
    static const std::shared_ptr<const Texture> texture = [] {
        const std::array<P, 7> bolt{P{0.60f, 0.96f}, P{0.18f, 0.44f}, P{0.45f, 0.44f},
                                    P{0.32f, 0.03f}, P{0.83f, 0.57f}, P{0.55f, 0.57f},
                                    P{0.74f, 0.96f}};
        constexpr Color rim{0.85f, 0.45f, 0.0f, 1.0f};
        constexpr Color top{1.0f, 0.97f, 0.55f, 1.0f};
        constexpr Color bottom{1.0f, 0.80f, 0.10f, 1.0f};
        return PaintIcon([=](P p) {
            if (!Inside(p, bolt)) {
                return None;
            }
            // Points outside have already returned, so the rim grows inwards only, about 4.5
            // texels wide. The rest shades from the bottom colour to the top one by height.
            return EdgeDistance(p, bolt) < 0.035f ? rim : Mix(bottom, top, p.y);
        });
    }();
    return texture;
}

std::shared_ptr<const Texture> UiIcons::Meteor() {
    static const std::shared_ptr<const Texture> texture = [] {
        const P head{0.38f, 0.38f};
        const P tail{0.92f, 0.92f};
        constexpr float headRadius = 0.24f;
        constexpr Color rock{0.55f, 0.27f, 0.12f, 1.0f};
        constexpr Color hot{1.0f, 0.55f, 0.12f, 1.0f};
        constexpr Color flameNear{1.0f, 0.85f, 0.25f, 1.0f};
        constexpr Color flameFar{0.95f, 0.25f, 0.05f, 0.0f};
        const std::array<P, 3> craters{P{0.30f, 0.44f}, P{0.45f, 0.28f}, P{0.44f, 0.47f}};
        return PaintIcon([=](P p) {
            const float d = Distance(p, head);
            // The head is decided first and so covers the start of the trail.
            if (d <= headRadius) {
                for (const P crater : craters) {
                    if (Distance(p, crater) < 0.045f) {
                        return rock;
                    }
                }
                // Lit from the flame's side: brighter towards the trail.
                const float lit = ((p.x - head.x) + (p.y - head.y)) / (2.0f * headRadius) + 0.5f;
                return Mix(rock, hot, lit * 0.9f);
            }
            // The trail: a cone from the head's width to nothing at the tail.
            const P axis{tail.x - head.x, tail.y - head.y};
            const float lengthSq = axis.x * axis.x + axis.y * axis.y;
            // Position along the axis: 0 at the head's centre, 1 at the tail. Points before or
            // past the ends are dropped, so the segment distance below is always the perpendicular
            // one.
            const float t = ((p.x - head.x) * axis.x + (p.y - head.y) * axis.y) / lengthSq;
            if (t < 0.0f || t > 1.0f) {
                return None;
            }
            const float off = SegmentDistance(p, head, tail);
            const float width = headRadius * 0.95f * (1.0f - t);
            if (off > width) {
                return None;
            }
            // The far colour has zero alpha, so the trail fades out as well as reddening, both
            // along its length and towards its sides. Halfway along, alpha is 0.5 on the axis and
            // about 0.26 at the edge.
            return Mix(flameNear, flameFar, t + off / headRadius * 0.5f);
        });
    }();
    return texture;
}

std::shared_ptr<const Texture> UiIcons::Coin() {
    static const std::shared_ptr<const Texture> texture = [] {
        constexpr Color rim{0.80f, 0.50f, 0.02f, 1.0f};
        constexpr Color face{1.0f, 0.80f, 0.16f, 1.0f};
        constexpr Color shine{1.0f, 0.95f, 0.60f, 1.0f};
        constexpr Color mark{0.86f, 0.58f, 0.04f, 1.0f};
        return PaintIcon([=](P p) {
            const float d = Distance(p, {0.5f, 0.5f});
            if (d > 0.47f) {
                return None;
            }
            if (d > 0.38f) {
                return rim;
            }
            // A raised bar in the middle, and the face lighter towards the upper left.
            if (std::abs(p.x - 0.5f) < 0.06f && std::abs(p.y - 0.5f) < 0.2f) {
                return mark;
            }
            // Zero along the diagonal through the centre and rising to the upper left: at (0.3,
            // 0.7) it is 0.4 * 1.4 = 0.56. The lower right goes negative, which Mix clamps to the
            // plain face colour.
            return Mix(face, shine, (0.5f - p.x + p.y - 0.5f) * 1.4f);
        });
    }();
    return texture;
}

}  // namespace content

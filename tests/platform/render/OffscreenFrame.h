#pragma once

// Reading colours out of frames drawn offscreen: pixels by screen position and colour matchers
// with a tolerance, shared by the offscreen render tests.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/Color.h"
#include "platform/render/RenderSystem.h"

namespace render_testing {

struct Rgb {
    int r, g, b;
    int Brightness() const { return r + g + b; }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A colour as the 8-bit image stores it.
inline Rgb ToBytes(const platform::Color& c) {
    const auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

// An RGBA image, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // The pixel under a screen position (origin bottom-left, y up); black, and a test
    // failure, off the image.
    Rgb AtScreen(const platform::Vector3& screen) const {
        const uint8_t* p = Texel(screen);
        return p == nullptr ? Rgb{0, 0, 0} : Rgb{p[0], p[1], p[2]};
    }
    int AlphaAtScreen(const platform::Vector3& screen) const {
        const uint8_t* p = Texel(screen);
        return p == nullptr ? 0 : p[3];
    }

private:
    const uint8_t* Texel(const platform::Vector3& screen) const {
        const int x = static_cast<int>(std::floor(screen.x));
        const int y = static_cast<int>(std::floor(screen.y));
        if (x < 0 || y < 0 || x >= width || y >= height) {
            ADD_FAILURE() << "(" << screen.x << ", " << screen.y << ") is off the image";
            return nullptr;
        }
        const int row = height - 1 - y;
        return rgba.data() + (static_cast<std::size_t>(row) * width + x) * 4;
    }
};

// The last frame the render system drew.
inline Image ReadFrame(platform::RenderSystem& render) {
    Image image;
    EXPECT_TRUE(render.ReadLastFrame(image.rgba, image.width, image.height));
    return image;
}

MATCHER_P2(NearColorWithin, expected, tolerance, "") {
    return std::abs(arg.r - expected.r) <= tolerance && std::abs(arg.g - expected.g) <= tolerance &&
           std::abs(arg.b - expected.b) <= tolerance;
}

// Within rounding of the expected colour.
inline auto NearColor(const Rgb& expected) {
    return NearColorWithin(expected, 2);
}

}  // namespace render_testing

/*
 * Makes RGBA images and the two built-in ones. The constructor takes over the bytes, checks their
 * count and falls back to one white texel. White and SoftDot each build their image on the first
 * call and hand out that same shared object afterwards.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"

namespace platform {

namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)), _id(g_nextTextureId.fetch_add(1)) {
    // Widening before multiplying keeps the product out of int; a 32 x 32 image needs 4096 bytes.
    const bool sized =
        width > 0 && height > 0 && _pixels.size() == static_cast<std::size_t>(width) * height * 4;
    if (!sized) {
        Log::Warning("[Texture] {0} bytes do not make a {1} x {2} RGBA image; using white",
                     _pixels.size(), width, height);
        _width = 1;
        _height = 1;
        _pixels.assign(4, 255);
    }
}

std::shared_ptr<const Texture> Texture::White() {
    static const auto white = std::make_shared<const Texture>(1, 1, std::vector<uint8_t>(4, 255));
    return white;
}

std::shared_ptr<const Texture> Texture::SoftDot() {
    static const auto dot = [] {
        constexpr int Size = 32;
        std::vector<uint8_t> pixels(Size * Size * 4, 255);
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / Size * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / Size * 2.0f - 1.0f;
                // The four middle texels lie 0.044 from the centre and get alpha 244; a corner, at
                // 1.37, clamps to 0.
                const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                pixels[(y * Size + x) * 4 + 3] = static_cast<uint8_t>(std::lround(fade * 255.0f));
            }
        }
        return std::make_shared<const Texture>(Size, Size, std::move(pixels));
    }();
    return dot;
}

}  // namespace platform

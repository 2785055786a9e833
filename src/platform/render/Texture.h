#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// An RGBA image with 8 bits per channel, sampled with repeat wrapping and linear filtering.
// Immutable once made; materials share it through shared_ptr and a GL backend uploads it once.
// Row 0 is the bottom of the image (texture coordinate v = 0).
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // `rgba` holds width × height × 4 bytes; a mismatched size leaves a 1 × 1 white texture.
    Texture(int width, int height, std::vector<uint8_t> rgba);

    // One white texel: what a material without a texture samples.
    static std::shared_ptr<const Texture> White();
    // A round dot fading from opaque white at the centre to transparent at the rim: the default
    // look of a particle.
    static std::shared_ptr<const Texture> SoftDot();

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    // Unique for the process: identifies the texture in GPU caches.
    uint64_t Id() const { return _id; }

private:
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    uint64_t _id;
};

}  // namespace platform

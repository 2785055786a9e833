#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/render/Texture.h"

namespace platform {

// The glyphs of one face at one pixel size, rasterised once into one texture (white, the glyph
// coverage in alpha). Holds the printable characters of Latin-1 (U+0020 to U+007E and U+00A0
// to U+00FF). Metrics are in the atlas's pixels.
class GlyphAtlas {
public:
    static constexpr char32_t FirstCharacter = 0x20;
    static constexpr char32_t LastCharacter = 0xFF;

    struct Glyph {
        bool present = false;
        Vector2 uvMin{0.0f};  // lower-left of the ink box in the texture
        Vector2 uvMax{0.0f};
        int width = 0;  // ink box; 0 for blanks
        int height = 0;
        int left = 0;  // ink box's left edge, from the pen position
        int top = 0;   // ink box's top edge, below the top of the line
        int advance = 0;
    };

    GlyphAtlas(int pixelSize, int lineSkip, std::array<Glyph, LastCharacter + 1> glyphs,
               std::shared_ptr<const Texture> texture);

    int PixelSize() const { return _pixelSize; }
    int LineSkip() const { return _lineSkip; }
    // Null for a character outside the atlas.
    const Glyph* Find(char32_t character) const;
    const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }

private:
    int _pixelSize;
    int _lineSkip;
    std::array<Glyph, LastCharacter + 1> _glyphs;
    std::shared_ptr<const Texture> _texture;
};

}  // namespace platform

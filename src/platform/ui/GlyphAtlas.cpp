/*
 * Keeps finished glyph metrics with their texture, indexed directly by code point.
 */
#include "platform/ui/GlyphAtlas.h"

#include <utility>

namespace platform {

GlyphAtlas::GlyphAtlas(int pixelSize, int lineSkip, std::array<Glyph, LastCharacter + 1> glyphs,
                       std::shared_ptr<const Texture> texture)
    : _pixelSize(pixelSize),
      _lineSkip(lineSkip),
      _glyphs(std::move(glyphs)),
      _texture(std::move(texture)) {}

const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t character) const {
    // The range test must come first, as it keeps the array index within bounds.
    if (character > LastCharacter || !_glyphs[character].present) {
        return nullptr;
    }
    return &_glyphs[character];
}

}  // namespace platform

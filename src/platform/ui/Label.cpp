/*
 * Lays out UTF-8 text line by line and appends one textured quad for each glyph that has ink. The
 * atlas is chosen by the size in screen pixels, while positions are computed in canvas units and
 * converted to screen only for the quad corners. Measuring and drawing decode the text through the
 * same helpers, so the width used for alignment matches what is drawn.
 */
#include "platform/ui/Label.h"

#include <cmath>
#include <string_view>

#include "platform/ui/FontCache.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/UIDrawList.h"

namespace platform {

namespace {

constexpr char32_t Replacement = U'?';

// The next code point of UTF-8 text; a malformed sequence gives one replacement character per
// byte.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // A sequence cut off by the end of the text is rejected before its missing bytes are read.
    if (length == 0 || at + length > text.size()) {
        ++at;
        return Replacement;
    }
    // Keeps the payload bits of the lead byte. For C3 A9 the mask is 0x1F, leaving 3; shifting by
    // 6 and adding 0x29 gives U+00E9.
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next >> 6) != 0x2) {
            // Advances by one byte only, so the byte that broke the sequence is read again as a
            // possible lead.
            ++at;
            return Replacement;
        }
        code = (code << 6) | (next & 0x3F);
    }
    at += length;
    return code;
}

// Still null when the face has no "?" either, so callers must check.
const GlyphAtlas::Glyph* GlyphFor(const GlyphAtlas& atlas, char32_t code) {
    const GlyphAtlas::Glyph* glyph = atlas.Find(code);
    return glyph != nullptr ? glyph : atlas.Find(Replacement);
}

// In atlas pixels; the caller scales it to canvas units.
float LineWidth(const GlyphAtlas& atlas, std::string_view line) {
    int width = 0;
    for (std::size_t at = 0; at < line.size();) {
        if (const GlyphAtlas::Glyph* glyph = GlyphFor(atlas, NextCodePoint(line, at))) {
            width += glyph->advance;
        }
    }
    return static_cast<float>(width);
}

}  // namespace

void Label::Populate(UIDrawList& list, const UIDrawContext& context) const {
    if (_text.empty() || _fontSize <= 0 || GetColor().a <= 0.0f || context.fonts == nullptr) {
        return;
    }
    const int pixelSize = static_cast<int>(std::lround(_fontSize * context.canvasScale));
    // The cache clamps the size, so the scale below uses the atlas's own PixelSize: font size 200
    // at canvas scale 2 asks for 400, gets 256, and k = 200/256 keeps the text at its full size.
    const GlyphAtlas* atlas = context.fonts->Get(_bold, pixelSize);
    if (atlas == nullptr) {
        return;
    }
    // Canvas units per atlas pixel: the text is FontSize units high whatever the rounding.
    const float k = static_cast<float>(_fontSize) / static_cast<float>(atlas->PixelSize());
    const float lineHeight = static_cast<float>(atlas->LineSkip()) * k * _lineSpacing;

    const std::string_view text = _text;
    // A trailing newline counts as one more, empty line and so shifts middle and lower aligned
    // text up.
    int lineCount = 1;
    for (char c : text) {
        lineCount += c == '\n' ? 1 : 0;
    }
    // Relies on the alignment values being numbered row by row, three to a row: 5 gives row 1,
    // column 2.
    const int anchor = static_cast<int>(_alignment);
    const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
    const int column = anchor % 3;  // 0 left, 1 centre, 2 right
    const Rect& r = context.rect;
    const float blockHeight = lineHeight * static_cast<float>(lineCount);
    // Y grows upwards, so the block hangs down from this edge and later lines subtract from it.
    const float top = row == 0   ? r.YMax()
                      : row == 1 ? r.Center().y + blockHeight * 0.5f
                                 : r.YMin() + blockHeight;

    std::size_t lineStart = 0;
    for (int lineIndex = 0; lineIndex < lineCount; ++lineIndex) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        const float width = LineWidth(*atlas, line) * k;
        float pen = column == 0   ? r.XMin()
                    : column == 1 ? r.Center().x - width * 0.5f
                                  : r.XMax() - width;
        const float lineTop = top - lineHeight * static_cast<float>(lineIndex);
        for (std::size_t at = 0; at < line.size();) {
            const GlyphAtlas::Glyph* glyph = GlyphFor(*atlas, NextCodePoint(line, at));
            if (glyph == nullptr) {
                // The decoder has already moved on, so skipping here cannot stall the loop.
                continue;
            }
            // Blanks add no quad but still move the pen.
            if (glyph->width > 0) {
                const float x0 = pen + static_cast<float>(glyph->left) * k;
                const float x1 = x0 + static_cast<float>(glyph->width) * k;
                const float y1 = lineTop - static_cast<float>(glyph->top) * k;
                const float y0 = y1 - static_cast<float>(glyph->height) * k;
                list.AddQuad(atlas->GetTexture(),
                             {context.ToScreen({x0, y0}), context.ToScreen({x1, y0}),
                              context.ToScreen({x1, y1}), context.ToScreen({x0, y1})},
                             {Vector2{glyph->uvMin.x, glyph->uvMin.y},
                              Vector2{glyph->uvMax.x, glyph->uvMin.y},
                              Vector2{glyph->uvMax.x, glyph->uvMax.y},
                              Vector2{glyph->uvMin.x, glyph->uvMax.y}},
                             GetColor());
            }
            pen += static_cast<float>(glyph->advance) * k;
        }
        // Steps over the newline. After the last line this lies past the end of the text, where
        // substr would throw, but lineCount ends the loop first.
        lineStart = lineEnd + 1;
    }
}

}  // namespace platform

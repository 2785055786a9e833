/*
 * Rasterises the printable Latin-1 glyphs of a face at one pixel size into a single texture, and
 * keeps the result for later requests. A request first searches the entries for its face and size
 * and stamps the match with the current frame number; a miss runs Build and stores what it
 * returns. The same frame number decides at the end of a frame which atlases have gone unused too
 * long. Build renders and measures the glyphs before it packs them, because the texture size
 * depends on their ink boxes, and copies pixels last.
 */
#include "platform/ui/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

constexpr int Padding = 1;  // transparent texels around each glyph, so filtering never bleeds

struct Rendered {
    char32_t character;
    SDL_Surface* surface = nullptr;  // ARGB8888, one line high
    int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
    int originX = 0;  // pen position within the surface
    int advance = 0;
    int atlasX = 0, atlasY = 0;  // packed place of the ink box, rows from the top
};

// Pitch counts bytes and may exceed four per pixel, so the row is stepped in bytes before the
// cast. Alpha is the top byte of the ARGB8888 value on either byte order.
uint8_t AlphaAt(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch;
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    return static_cast<uint8_t>(pixel >> 24);
}

// Shrinks the glyph to the box around its non-transparent pixels. A blank such as the space never
// moves x1 from -1 and keeps a 0 by 0 box. The surface must be non-null and locked.
void FindInk(Rendered& glyph) {
    const SDL_Surface& s = *glyph.surface;
    int x0 = s.w, x1 = -1, y0 = s.h, y1 = -1;
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            if (AlphaAt(s, x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 >= 0) {
        glyph.inkX = x0;
        glyph.inkY = y0;
        glyph.inkWidth = x1 - x0 + 1;
        glyph.inkHeight = y1 - y0 + 1;
    }
}

}  // namespace

FontCache::FontCache() {
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) {
        Log::Error("[FontCache] cannot start the font renderer: {0}", TTF_GetError());
    }
}

FontCache::~FontCache() {
    _entries.clear();
    if (_ttfReady) {
        TTF_Quit();
    }
}

// The cache owns the returned atlas, and the pointer holds until EndFrame drops the entry; growth
// of the vector moves only the unique_ptr. A failed build is not stored, so the next request tries
// the font file again.
const GlyphAtlas* FontCache::Get(bool bold, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, Label::MaxPixelSize);
    for (Entry& entry : _entries) {
        if (entry.bold == bold && entry.pixelSize == pixelSize) {
            entry.lastUsed = _frame;
            return entry.atlas.get();
        }
    }
    std::unique_ptr<GlyphAtlas> atlas = Build(bold, pixelSize);
    if (atlas == nullptr) {
        return nullptr;
    }
    _entries.push_back({bold, pixelSize, _frame, std::move(atlas)});
    return _entries.back().atlas.get();
}

void FontCache::EndFrame() {
    ++_frame;
    // An atlas last used in frame 10 survives while the counter reads 130 and goes when it reaches
    // 131.
    std::erase_if(_entries, [this](const Entry& e) { return _frame - e.lastUsed > KeepFrames; });
}

std::unique_ptr<GlyphAtlas> FontCache::Build(bool bold, int pixelSize) {
    const char* path = bold ? BoldFontPath : RegularFontPath;
    TTF_Font* font = _ttfReady ? TTF_OpenFont(path, pixelSize) : nullptr;
    if (font == nullptr) {
        if (!_reported[bold ? 1 : 0]) {
            _reported[bold ? 1 : 0] = true;
            Log::Error("[FontCache] cannot open the font {0}: {1}", path, TTF_GetError());
        }
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);

    std::vector<Rendered> rendered;
    const SDL_Color white{255, 255, 255, 255};
    for (char32_t c = GlyphAtlas::FirstCharacter; c <= GlyphAtlas::LastCharacter; ++c) {
        // 0x7F to 0x9F are control codes. A skipped character keeps present false, so the atlas
        // lookup gives null for it.
        if ((c > 0x7E && c < 0xA0) || !TTF_GlyphIsProvided32(font, c)) {
            continue;
        }
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) != 0) {
            continue;
        }
        Rendered glyph{c};
        glyph.advance = advance;
        // The surface starts at the ink's left edge when the ink reaches left of the pen.
        glyph.originX = -std::min(minX, 0);
        glyph.surface = TTF_RenderGlyph32_Blended(font, c, white);
        // AlphaAt reads 32-bit ARGB pixels, so other formats are converted first. If rendering or
        // conversion fails, the glyph stays in the list without ink but with its advance.
        if (glyph.surface != nullptr && glyph.surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* converted =
                SDL_ConvertSurfaceFormat(glyph.surface, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(glyph.surface);
            glyph.surface = converted;
        }
        if (glyph.surface != nullptr) {
            // Stays locked until the copy loop has read the pixels, then unlocks and frees it.
            SDL_LockSurface(glyph.surface);
            FindInk(glyph);
        }
        rendered.push_back(glyph);
    }

    // Shelf packing, rows from the top, into a width that makes the atlas roughly square.
    long area = 0;
    for (const Rendered& g : rendered) {
        area += static_cast<long>(g.inkWidth + 2 * Padding) * (g.inkHeight + 2 * Padding);
    }
    // The extra quarter allows for gaps the shelves leave: an area of 20000 asks for 25000, so the
    // width doubles from 64 past 128 (16384) to 256.
    int width = 64;
    while (static_cast<long>(width) * width < area * 5 / 4) {
        width *= 2;
    }
    int x = 0, y = 0, shelf = 0;
    for (Rendered& g : rendered) {
        const int w = g.inkWidth + 2 * Padding;
        const int h = g.inkHeight + 2 * Padding;
        // A glyph that would cross the right edge opens a new shelf below the tallest glyph of the
        // current one; an exact fit stays.
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        g.atlasX = x + Padding;
        g.atlasY = y + Padding;
        x += w;
        shelf = std::max(shelf, h);
    }
    // At least one row, so the UV divisions below never divide by zero when no glyph was rendered.
    const int height = std::max(y + shelf, 1);

    // Texture rows run from the bottom, so image row r is texture row height - 1 - r.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    std::array<GlyphAtlas::Glyph, GlyphAtlas::LastCharacter + 1> glyphs{};
    for (Rendered& g : rendered) {
        for (int row = 0; row < g.inkHeight; ++row) {
            const int textureRow = height - 1 - (g.atlasY + row);
            for (int column = 0; column < g.inkWidth; ++column) {
                uint8_t* texel =
                    &pixels[(static_cast<std::size_t>(textureRow) * width + g.atlasX + column) * 4];
                texel[0] = texel[1] = texel[2] = 255;
                texel[3] = AlphaAt(*g.surface, g.inkX + column, g.inkY + row);
            }
        }
        GlyphAtlas::Glyph& out = glyphs[g.character];
        out.present = true;
        out.width = g.inkWidth;
        out.height = g.inkHeight;
        // Turns the surface column back into an offset from the pen: a minX of -2 gives originX 2,
        // so ink in column 0 ends up at -2.
        out.left = g.inkX - g.originX;
        out.top = g.inkY;
        out.advance = g.advance;
        const float fw = static_cast<float>(width);
        const float fh = static_cast<float>(height);
        // With height 40, atlasY 1 and ink 10 high, v runs from 29/40 to 39/40, matching texture
        // rows 29 to 38 written above.
        out.uvMin = {static_cast<float>(g.atlasX) / fw,
                     static_cast<float>(height - g.atlasY - g.inkHeight) / fh};
        out.uvMax = {static_cast<float>(g.atlasX + g.inkWidth) / fw,
                     static_cast<float>(height - g.atlasY) / fh};
        if (g.surface != nullptr) {
            SDL_UnlockSurface(g.surface);
            SDL_FreeSurface(g.surface);
        }
    }
    const int lineSkip = TTF_FontLineSkip(font);
    TTF_CloseFont(font);
    return std::make_unique<GlyphAtlas>(
        pixelSize, lineSkip, glyphs,
        std::make_shared<const Texture>(width, height, std::move(pixels)));
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class GlyphAtlas;

// The glyph atlases that labels draw with, one per face and pixel size, each built on first
// request and kept while labels ask for it. The fonts come from fonts-dejavu-core
// (/usr/share/fonts/truetype/dejavu). A face that cannot be opened is reported once and its
// labels draw nothing.
class FontCache {
public:
    static constexpr const char* RegularFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BoldFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Atlases nobody asked for during this many frames are dropped (a window resized through
    // many sizes would otherwise keep one per size).
    static constexpr int64_t KeepFrames = 120;

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The atlas of the face at `pixelSize` (clamped to 1 to 256); null when the face is missing.
    const GlyphAtlas* Get(bool bold, int pixelSize);
    // Ends a frame of requests.
    void EndFrame();
    std::size_t AtlasCount() const { return _entries.size(); }

private:
    struct Entry {
        bool bold;
        int pixelSize;
        int64_t lastUsed;
        std::unique_ptr<GlyphAtlas> atlas;
    };

    std::unique_ptr<GlyphAtlas> Build(bool bold, int pixelSize);

    std::vector<Entry> _entries;
    int64_t _frame = 0;
    bool _ttfReady = false;
    bool _reported[2] = {false, false};  // a missing face, by bold
};

}  // namespace platform

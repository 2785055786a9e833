#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

// A text label: UTF-8 text in the DejaVu Sans face (regular or bold), "\n" starting a new line,
// laid out in its rectangle by its alignment. Lines are not wrapped and not clipped: a line
// wider than the rectangle runs over its edges. Glyphs are rasterised at the label's size in
// screen pixels (font size × canvas scale, at most MaxPixelSize), from Latin-1; characters the
// face or that range lack show as "?".
class Label final : public Graphic {
public:
    static constexpr int MaxPixelSize = 256;

    Label() = default;

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    // The em size in canvas units.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }

    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }

    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }

    // Multiplies the font's own distance between lines.
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

    void Populate(UIDrawList& list, const UIDrawContext& context) const override;

private:
    std::string _text;
    int _fontSize = 32;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _bold = false;
    float _lineSpacing = 1.0f;
};

}  // namespace platform

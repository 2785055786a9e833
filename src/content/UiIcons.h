#pragma once

#include <memory>

#include "platform/render/Texture.h"

namespace content {

// The in-game UI's pictures, drawn in code at load: plain white shapes that an image tints, and
// coloured icons. Edges are anti-aliased by supersampling. Each picture is drawn once and kept:
// later requests (another button, the next level's canvas) share the same texture.
class UiIcons {
public:
    // A white rectangle of width × height texels with corners rounded by `radius` texels. Made
    // at the aspect of the element that shows it, so that stretching keeps the corners round.
    static std::shared_ptr<const platform::Texture> RoundedRect(int width, int height,
                                                                float radius);
    static std::shared_ptr<const platform::Texture> Disc();   // white
    static std::shared_ptr<const platform::Texture> Ring();   // white, a tenth of the size thick
    static std::shared_ptr<const platform::Texture> Gear();   // white
    static std::shared_ptr<const platform::Texture> Retry();  // white, a circular arrow

    static std::shared_ptr<const platform::Texture> Thunder();  // a yellow bolt
    static std::shared_ptr<const platform::Texture> Meteor();   // a burning rock and its trail
    static std::shared_ptr<const platform::Texture> Coin();     // a gold coin
};

}  // namespace content

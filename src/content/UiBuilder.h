#pragma once

#include <memory>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/render/Color.h"
#include "platform/render/Texture.h"
#include "platform/ui/TextAnchor.h"

namespace platform {
class GameObject;
class Image;
class Label;
class Transform;
}  // namespace platform

namespace content {

// Small steps that UI templates are built from: elements placed in their parent, pictures and
// bold captions.
class UiBuilder {
public:
    // Where an element stands in its parent (see RectTransform).
    struct Box {
        platform::Vector2 anchorMin{0.5f, 0.5f};
        platform::Vector2 anchorMax{0.5f, 0.5f};
        platform::Vector2 pivot{0.5f, 0.5f};
        platform::Vector2 position{0.0f, 0.0f};
        platform::Vector2 size{100.0f, 100.0f};
    };

    // Centred in the parent, offset by `position`.
    static Box Centred(platform::Vector2 position, platform::Vector2 size);
    // Filling the parent.
    static Box Stretched();

    static platform::GameObject* Element(const std::string& name, platform::Transform* parent,
                                         const Box& box);
    // A picture on the object; it takes the pointer only when asked to.
    static platform::Image* Paint(platform::GameObject* object, const platform::Color& color,
                                  std::shared_ptr<const platform::Texture> texture = nullptr,
                                  bool raycast = false);
    // A bold caption on a child of `parent` that ignores the pointer.
    static platform::Label* Text(
        platform::GameObject* parent, const std::string& text, int size,
        const platform::Color& color, const Box& box = Stretched(),
        platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
};

}  // namespace content

/*
 * Provides the building steps for UI templates: a Box describes a placement, Element turns it into
 * a child object with a RectTransform, and Paint and Text add what is seen. Text goes through
 * Element itself, whereas Paint works on an object that already exists.
 */
#include "content/UiBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace content {

UiBuilder::Box UiBuilder::Centred(platform::Vector2 position, platform::Vector2 size) {
    return {.position = position, .size = size};
}

UiBuilder::Box UiBuilder::Stretched() {
    // With the anchors on the parent's corners, size is what is added to the parent's own, so zero
    // means an exact fit. The default of 100 would stick out by 50 on each side.
    return {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .size = {0.0f, 0.0f}};
}

platform::GameObject* UiBuilder::Element(const std::string& name, platform::Transform* parent,
                                         const Box& box) {
    platform::GameObject* object = platform::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<platform::RectTransform>();
    rect->SetAnchors(box.anchorMin, box.anchorMax);
    rect->SetPivot(box.pivot);
    rect->SetSizeDelta(box.size);
    rect->SetAnchoredPosition(box.position);
    return object;
}

platform::Image* UiBuilder::Paint(platform::GameObject* object, const platform::Color& color,
                                  std::shared_ptr<const platform::Texture> texture, bool raycast) {
    auto* image = object->AddComponent<platform::Image>();
    image->SetColor(color);
    // Without a texture the image is given null, leaving the plain colour.
    image->SetTexture(std::move(texture));
    image->SetRaycastTarget(raycast);
    return image;
}

platform::Label* UiBuilder::Text(platform::GameObject* parent, const std::string& text, int size,
                                 const platform::Color& color, const Box& box,
                                 platform::TextAnchor alignment) {
    platform::GameObject* object = Element("Text", &parent->transform(), box);
    auto* label = object->AddComponent<platform::Label>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetBold(true);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace content

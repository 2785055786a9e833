/*
 * Builds the layer of warning markers shown along the screen's edges. Build makes the layer, fills
 * it with MarkerCount hidden markers from BuildMarker and hands them to the view, which gets a
 * root to place and a pointer to turn for each one. The arrowhead is computed once as a texture
 * and shared by the markers.
 */
#include "content/EdgeMarkerLook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/UiBuilder.h"
#include "content/UiIcons.h"
#include "game/screens/EdgeMarkerView.h"
#include "platform/core/GameObject.h"
#include "platform/render/Color.h"
#include "platform/render/Texture.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace content {

namespace {

using platform::GameObject;
using platform::Vector2;

constexpr platform::Color kBadge{0.92f, 0.2f, 0.16f, 0.95f};
constexpr platform::Color kRim{1.0f, 1.0f, 1.0f, 0.95f};
constexpr float BadgeSize = 120.0f;

// A white arrowhead pointing up, its edges smoothed by four by four samples a texel.
std::shared_ptr<const platform::Texture> Arrowhead() {
    static const std::shared_ptr<const platform::Texture> texture = [] {
        constexpr int Size = 64;
        constexpr int Samples = 4;
        // Inside the triangle (0.08, 0.1), (0.92, 0.1), (0.5, 0.92) of the unit square.
        const auto inside = [](float x, float y) {
            // The half-width shrinks from 0.42 at y = 0.1 to 0 at y = 0.92. Above the tip the
            // limit turns negative, which no absolute value can meet, so no upper bound is tested.
            return y >= 0.1f && std::abs(x - 0.5f) <= 0.42f * (0.92f - y) / 0.82f;
        };
        // Every byte starts at 255, so the colour stays white up to the transparent texels and can
        // be tinted; the loop writes alpha only.
        std::vector<uint8_t> rgba(static_cast<std::size_t>(Size) * Size * 4, 255);
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                int covered = 0;
                for (int s = 0; s < Samples * Samples; ++s) {
                    // Sample s stands at the centre of its sub-square: s = 6 is column 2, row 1,
                    // at (0.625, 0.375) of the texel.
                    covered += inside((x + (s % Samples + 0.5f) / Samples) / Size,
                                      (y + (s / Samples + 0.5f) / Samples) / Size);
                }
                // Alpha is the covered share: 16 of 16 samples give 255, and 8 give 127.
                rgba[(static_cast<std::size_t>(y) * Size + x) * 4 + 3] =
                    static_cast<uint8_t>(covered * 255 / (Samples * Samples));
            }
        }
        return std::make_shared<const platform::Texture>(Size, Size, std::move(rgba));
    }();
    return texture;
}

game::EdgeMarkerView::Marker BuildMarker(platform::Transform* layer, int index) {
    GameObject* root = UiBuilder::Element("Marker" + std::to_string(index), layer,
                                          UiBuilder::Centred({0.0f, 0.0f}, {200.0f, 200.0f}));
    // Under the badge, so that the badge's rim covers the arrowhead's base.
    GameObject* pointer = UiBuilder::Element("Pointer", &root->transform(), UiBuilder::Stretched());
    // The arrow sits 80 units off the pointer's centre, so turning the pointer carries it round
    // the badge. Its box starts at 80 - 33 = 47, inside the rim's radius of 68.
    UiBuilder::Paint(UiBuilder::Element("Arrow", &pointer->transform(),
                                        UiBuilder::Centred({0.0f, 80.0f}, {92.0f, 66.0f})),
                     kBadge, Arrowhead());
    UiBuilder::Paint(
        UiBuilder::Element("Rim", &root->transform(),
                           UiBuilder::Centred({0.0f, 0.0f}, Vector2{BadgeSize + 16.0f})),
        kRim, UiIcons::Disc());
    // The badge is not a child of the pointer, so the exclamation mark stays upright while the
    // arrow turns.
    GameObject* badge = UiBuilder::Element("Badge", &root->transform(),
                                           UiBuilder::Centred({0.0f, 0.0f}, Vector2{BadgeSize}));
    UiBuilder::Paint(badge, kBadge, UiIcons::Disc());
    UiBuilder::Text(badge, "!", 96, kRim);
    root->SetActive(false);
    return {.root = root->GetComponent<platform::RectTransform>(),
            .pointer = &pointer->transform()};
}

}  // namespace

game::EdgeMarkerView* EdgeMarkerLook::Build(platform::Transform* hud, float bottomCover) {
    // Raising the centre by half the cover and shortening the height by all of it moves only the
    // bottom edge: for 350, the centre rises 175 and the top stays put.
    GameObject* layer = UiBuilder::Element("EdgeMarkers", hud,
                                           {.anchorMin = {0.0f, 0.0f},
                                            .anchorMax = {1.0f, 1.0f},
                                            .position = {0.0f, bottomCover / 2.0f},
                                            .size = {0.0f, -bottomCover}});
    std::vector<game::EdgeMarkerView::Marker> markers;
    for (int i = 0; i < MarkerCount; ++i) {
        markers.push_back(BuildMarker(&layer->transform(), i));
    }
    auto* view = layer->AddComponent<game::EdgeMarkerView>();
    view->Configure({.markers = std::move(markers), .markerInset = 150.0f});
    return view;
}

}  // namespace content

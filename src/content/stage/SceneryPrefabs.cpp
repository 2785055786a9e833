/*
 * Builds the surroundings of the run: rows of buildings, a stretch of road with grass verges, and
 * the light, fog and sky. Rows and roads are recipes that copy their parameters, and both extend
 * from their root along +Z. A building's height, width and colour come from a hash of the row's
 * variant and its place in the row, so the same arguments give the same row again. Textures are
 * generated once and shared, while materials whose tiling depends on a size are made for each
 * piece. The atmosphere is not a template: it creates its objects straight away.
 */
#include "content/stage/SceneryPrefabs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "content/stage/StageLook.h"
#include "game/stage/Building.h"
#include "game/stage/BuildingElement.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Light.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/RenderSystem.h"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::PrimitiveType;
using platform::Vector3;

namespace {

// Walls in white with a 2 × 2 block of windows per tile, tinted by each building's colour.
std::shared_ptr<const platform::Texture> WindowTexture() {
    static const auto texture = platform::ProceduralTexture::Generate(64, 64, [](float u, float v) {
        // Doubling and keeping the fraction repeats the pattern twice each way: u = 0.25 and u =
        // 0.75 both give 0.5, the middle of a window.
        const float cu = std::fmod(u * 2.0f, 1.0f);
        const float cv = std::fmod(v * 2.0f, 1.0f);
        const bool window = cu > 0.22f && cu < 0.78f && cv > 0.28f && cv < 0.82f;
        if (!window) {
            return Color{1.0f, 1.0f, 1.0f, 1.0f};
        }
        // Glass catching the sky: lighter at the top of each pane.
        const float sheen = 0.32f + 0.25f * (cv - 0.28f) / 0.54f;
        // The sheen runs from 0.32 to 0.57 over the pane, so even the strongest channel, 0.57 ×
        // 1.25 ≈ 0.71, stays below 1.
        return Color{sheen * 0.75f, sheen * 0.9f, sheen * 1.25f, 1.0f};
    });
    return texture;
}

// A small fixed hash, so that a row's looks depend on its variant alone and draw nothing from
// the game's random source.
uint32_t Mix(uint32_t value) {
    // Unsigned arithmetic wraps by definition, so the result is the same on every platform. Zero
    // maps to zero: building 0 of variant 0 gets two storeys, width 6 and the first wall colour.
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

constexpr std::array<Color, 6> WallColors{{{1.0f, 0.78f, 0.62f, 1},
                                           {0.62f, 0.86f, 0.84f, 1},
                                           {1.0f, 0.93f, 0.7f, 1},
                                           {0.72f, 0.8f, 1.0f, 1},
                                           {1.0f, 0.72f, 0.78f, 1},
                                           {0.82f, 0.92f, 0.66f, 1}}};
constexpr float Floor = 3.0f;  // a window tile is two floors of two windows

}  // namespace

platform::Prefab BuildingRowPrefab(int count, float spacing, uint32_t variant) {
    return platform::Prefab("BuildingRow", [count, spacing, variant] {
        GameObject* root = GameObject::Create("BuildingRow");
        static const auto roof = StageLook::Lit("Roof", {0.42f, 0.36f, 0.38f, 1});
        std::vector<platform::Ref<game::BuildingElement>> elements;
        // A count of zero or less adds no blocks and leaves the list of elements empty.
        for (int i = 0; i < count; ++i) {
            // The large factor keeps neighbouring variants apart: their inputs would overlap only
            // in rows of more than 7919 buildings.
            const uint32_t hash = Mix(variant * 7919u + static_cast<uint32_t>(i));
            const float floors = static_cast<float>(2 + hash % 4);  // 2 to 5 storeys of tiles
            // Either 6 or 8 wide, but capped to leave 0.6 between neighbours: a spacing of 8
            // limits the wider kind to 7.4. The spacing must be above 0.6, or the width is no
            // longer positive.
            const float width =
                std::min(spacing - 0.6f, 6.0f + static_cast<float>(hash >> 8 & 1) * 2.0f);
            const float height = floors * Floor;
            GameObject* block = GameObject::Create("Building", &root->transform());
            // Moved out by half its width, so the near walls line up at x = 0 whatever the width,
            // and the row grows towards +X.
            block->transform().SetLocalPosition({width / 2, 0, static_cast<float>(i) * spacing});
            // A new material per building, because both tint and tiling differ; a shared one would
            // take on the values of the last.
            auto wall = StageLook::Lit("Wall", WallColors[(hash >> 4) % WallColors.size()]);
            wall->SetMainTexture(WindowTexture());
            // One tile covers 6 units each way: a width of 6 takes one tile, and 3 storeys, 9
            // units high, take 1.5.
            wall->SetMainTextureScale({width / (2 * Floor), floors / 2});
            StageLook::AddPart(block->transform(), "Walls", PrimitiveType::Cube, std::move(wall),
                               {0, height / 2, 0}, {width, height, width});
            StageLook::AddPart(block->transform(), "Roof", PrimitiveType::Cube, roof,
                               {0, height + 0.15f, 0}, {width + 0.3f, 0.3f, width + 0.3f});
            auto* element = block->AddComponent<game::BuildingElement>();
            // The full length of the row: 5 buildings 9 apart give 45, one spacing beyond the last
            // one at 36.
            element->Configure({.rewindPositionZ = static_cast<float>(count) * spacing});
            elements.emplace_back(element);
        }
        root->AddComponent<game::Building>()->Configure({.elements = std::move(elements)});
        return root;
    });
}

platform::Prefab RoadPrefab(float length, float width, float verge) {
    return platform::Prefab("Road", [length, width, verge] {
        GameObject* root = GameObject::Create("Road");
        root->SetLayer(platform::LayerMask::GroundLayer);
        auto* ground = root->AddComponent<platform::BoxCollider>();
        const float across = width + 2 * verge;
        ground->SetSize({across, 1.0f, length});
        // The box is 1 thick and lowered by half of that, so its top lies at y = 0, level with the
        // road, and it runs from the root to the full length.
        ground->SetCenter({0, -0.5f, length / 2});

        static const auto asphalt = platform::ProceduralTexture::Road({});
        static const auto grassTexture = platform::ProceduralTexture::Noise({});
        auto road = StageLook::Lit("RoadSurface", Color::White());
        road->SetMainTexture(asphalt);
        // One tile per 8 units of road.
        road->SetMainTextureScale({1.0f, length / 8.0f});
        // The plane primitive is 10 × 10.
        StageLook::AddPart(root->transform(), "Surface", PrimitiveType::Plane, std::move(road),
                           {0, 0.0f, length / 2}, {width / 10, 1, length / 10});
        auto grass = StageLook::Lit("Grass", Color::White());
        grass->SetMainTexture(grassTexture);
        grass->SetMainTextureScale({verge / 6, length / 6});
        for (float side : {-1.0f, 1.0f}) {
            // Centred so that the verge begins where the road ends: a width of 8 and a verge of 6
            // put the centre at 7, covering 4 to 10. It lies 0.01 lower than the road's surface.
            StageLook::AddPart(root->transform(), "Verge", PrimitiveType::Plane, grass,
                               {side * (width + verge) / 2, -0.01f, length / 2},
                               {verge / 10, 1, length / 10});
        }
        return root;
    });
}

// Creates a new sun and environment on each call, so call it once per scene. It also sets the
// ambient light on the current RenderSystem, which has to exist by then.
void BuildStageAtmosphere() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({48, 25, 0});
    auto* light = sun->AddComponent<platform::Light>();
    light->SetColor({1.0f, 0.96f, 0.88f, 1});
    light->SetIntensity(0.85f);
    platform::RenderSystem::Current().SetAmbientLight({0.46f, 0.5f, 0.58f, 1});
    // Shared by the fog and the sky's horizon, so that distant buildings fade into the sky without
    // a visible edge.
    const Color horizon{0.78f, 0.87f, 0.96f, 1};
    GameObject::Create("Environment")
        ->AddComponent<platform::RenderEnvironment>()
        ->Configure({.fog = true,
                     .fogColor = horizon,
                     .fogStart = 30.0f,
                     .fogEnd = 120.0f,
                     .sky = true,
                     .skyTopColor = {0.26f, 0.52f, 0.9f, 1},
                     .skyHorizonColor = horizon,
                     .skyGroundColor = {0.5f, 0.6f, 0.45f, 1},
                     .skyTopElevation = 30.0f});
}

}  // namespace content

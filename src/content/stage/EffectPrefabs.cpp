/*
 * Builds the one-shot effect templates, each a main particle burst plus a set of interchangeable
 * variants. The variants are passed as small functions that build themselves under a given parent,
 * so a burst, a ring and a pile of coins can stand side by side in one list. The common builder
 * runs them in order, leaves the first switched on and stores them in a holder, where a variant's
 * place in the list is its index. The Effect component is configured last with the lifetime, the
 * main burst and that holder.
 */
#include "content/stage/EffectPrefabs.h"

#include <functional>
#include <initializer_list>
#include <memory>

#include "content/stage/StageLook.h"
#include "game/stage/Effect.h"
#include "platform/core/GameObject.h"
#include "toolkit/KivObjectHolder.h"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::ParticleSystem;
using platform::PrimitiveType;
using platform::Transform;
using platform::Vector3;

namespace {

// White, because each burst brings its own colour in its shape; one material can then serve bursts
// of different colours.
std::shared_ptr<platform::Material> Dot() {
    static const auto material = StageLook::Glow("EffectDot", Color::White());
    return material;
}
std::shared_ptr<platform::Material> Puff() {
    static const auto material = StageLook::Haze("EffectPuff", Color::White());
    return material;
}

using BurstShape = StageLook::BurstShape;

// An effect root with its main burst (drawn with `main`), its variants built by `variants` under
// it (all but the first switched off), and its lifetime.
GameObject* BuildEffect(const char* name, float time, const BurstShape& mainBurst,
                        std::shared_ptr<platform::Material> main,
                        std::initializer_list<std::function<GameObject*(Transform&)>> variants) {
    GameObject* root = GameObject::Create(name);
    auto* particle = StageLook::AddParticles(root->transform(), "Main", {0, 0, 0},
                                             StageLook::Burst(mainBurst), std::move(main));
    std::vector<platform::Ref<GameObject>> objects;
    for (const auto& variant : variants) {
        GameObject* object = variant(root->transform());
        // The list is still empty only for the first variant, so this must run before the object
        // is added; the other way round, every variant would start switched off.
        object->SetActive(objects.empty());
        objects.emplace_back(object);
    }
    auto* holder = root->AddComponent<toolkit::KivObjectHolder>();
    // The list is moved into the holder in the order given, so reordering the variants of an
    // effect changes what each index shows.
    holder->SetObjects(std::move(objects));
    root->AddComponent<game::Effect>()->Configure(
        {.time = time, .mainParticle = particle, .effectObjects = holder});
    return root;
}

// A variant that is one burst of particles.
std::function<GameObject*(Transform&)> BurstVariant(const char* name, const BurstShape& burst,
                                                    std::shared_ptr<platform::Material> material) {
    // Everything is captured by value. The shape in particular is often a temporary that is gone
    // once this function returns, while the variant runs later, inside BuildEffect. The name is
    // copied only as a pointer, so it has to be a string literal or live as long.
    return [name, burst, material](Transform& parent) {
        return &StageLook::AddParticles(parent, name, {0, 0, 0}, StageLook::Burst(burst), material)
                    ->gameObject();
    };
}

// A glowing ring that swells and fades along the ground.
std::function<GameObject*(Transform&)> RingVariant(const char* name, Color color) {
    return [name, color](Transform& parent) {
        static const auto gold = StageLook::Glow("EffectRingGold", {1.0f, 0.8f, 0.2f, 1});
        // Lifted 0.05 off the ground, so that the flat ring does not coincide with the road's
        // surface.
        auto* ring = StageLook::AddMesh(parent, name, StageLook::RingMesh(), gold, {0, 0.05f, 0},
                                        Vector3{0.5f});
        // Coloured through the ring's own material instance, since the gold material is static and
        // shared by all rings.
        ring->MaterialInstance().SetMainColor(color);
        StageLook::Fade(ring->gameObject(), 0.0f, 0.6f, 3.0f);
        return &ring->gameObject();
    };
}

// Gold coins, lying flat and popping up out of the sparkle.
std::function<GameObject*(Transform&)> CoinVariant(const char* name, int coins) {
    return [name, coins](Transform& parent) {
        static const auto gold = StageLook::Lit("Coin", {1.0f, 0.78f, 0.12f, 1});
        GameObject* pile = GameObject::Create(name, &parent);
        for (int i = 0; i < coins; ++i) {
            // Spreads the coins about the middle with integer division: 3 coins stand at -0.25, 0
            // and 0.25, a single one at 0. An even number would sit off centre, 2 coins at -0.25
            // and 0.
            const float x = 0.25f * static_cast<float>(i - coins / 2);
            // Each coin is 0.12 higher than the one before and turned 20 degrees further, so the
            // pile looks tossed rather than stacked.
            StageLook::AddPart(pile->transform(), "Coin", PrimitiveType::Cylinder, gold,
                               {x, 0.6f + 0.12f * static_cast<float>(i), 0}, {0.5f, 0.04f, 0.5f},
                               {80, 20.0f * static_cast<float>(i), 0});
        }
        StageLook::Fade(*pile, 0.4f, 0.35f, 1.4f);
        return pile;
    };
}

}  // namespace

const platform::Prefab& BreakBlockEffectPrefab() {
    static const platform::Prefab prefab("BreakBlock", [] {
        // The materials of a block differ only in name and colour; the shape of the burst is the
        // same for all three.
        const auto chunks = [](const char* name, Color color) {
            return BurstVariant(name, {24, 6.0f, 0.8f, 0.3f, color, 2.0f, 0.3f}, Dot());
        };
        return BuildEffect(
            "BreakBlock", 1.0f, {14, 2.0f, 0.9f, 1.1f, {0.8f, 0.72f, 0.6f, 0.6f}, -0.1f}, Puff(),
            {chunks("Wood", {0.75f, 0.5f, 0.25f, 1}), chunks("Stone", {0.7f, 0.7f, 0.72f, 1}),
             chunks("Brick", {0.85f, 0.35f, 0.22f, 1})});
    });
    return prefab;
}

const platform::Prefab& CrushDeadEffectPrefab() {
    static const platform::Prefab prefab("CrushDead", [] {
        // Both splats share one burst shape, so only the colour tells the zombies apart.
        const auto splat = [](const char* name, Color color) {
            return BurstVariant(name, {30, 5.0f, 0.6f, 0.4f, color, 2.5f, 0.2f}, Dot());
        };
        return BuildEffect(
            "CrushDead", 1.2f, {12, 1.5f, 1.1f, 1.4f, {0.15f, 0.15f, 0.18f, 0.7f}, -0.2f}, Puff(),
            {splat("Green", {0.45f, 0.95f, 0.2f, 1}), splat("Purple", {0.7f, 0.3f, 0.95f, 1})});
    });
    return prefab;
}

const platform::Prefab& CoinGetPlayerEffectPrefab() {
    static const platform::Prefab prefab("CoinGetPlayer", [] {
        // The variants are of different kinds here, a mesh ring and a particle burst; the holder
        // treats them alike because each is just an object to switch on.
        return BuildEffect(
            "CoinGetPlayer", 1.0f, {36, 2.5f, 0.9f, 0.3f, {1.0f, 0.85f, 0.3f, 1}, -0.6f, 0.6f},
            Dot(),
            {RingVariant("GoldRing", {1.0f, 0.8f, 0.2f, 1}),
             BurstVariant("StarBurst", {20, 7.0f, 0.4f, 0.45f, Color::White(), 0.0f}, Dot())});
    });
    return prefab;
}

const platform::Prefab& CoinGetItemEffectPrefab() {
    static const platform::Prefab prefab("CoinGetItem", [] {
        return BuildEffect("CoinGetItem", 0.8f,
                           {24, 3.5f, 0.6f, 0.25f, {1.0f, 0.9f, 0.45f, 1}, 0.5f, 0.3f}, Dot(),
                           {CoinVariant("OneCoin", 1), CoinVariant("CoinPile", 3)});
    });
    return prefab;
}

std::vector<platform::Prefab> EffectPrefabs() {
    // The vector holds copies, and the static templates themselves stay as they are.
    return {BreakBlockEffectPrefab(), CrushDeadEffectPrefab(), CoinGetPlayerEffectPrefab(),
            CoinGetItemEffectPrefab()};
}

}  // namespace content

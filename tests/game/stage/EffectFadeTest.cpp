/*
 * Runs one fading sphere through its delay, fade and switch-off in quarter-second frames, checking
 * alpha, scale and active state along the way. It then shows the sphere again to check that it
 * starts over.
 */
#include "game/stage/EffectFade.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

using platform::GameObject;

TEST(EffectFadeTest, FadesAfterItsDelayGrowsSwitchesOffAndStartsAgainWhenShown) {
    platform::Engine engine;
    auto shared = std::make_shared<platform::Material>("Glow", platform::Color{1, 0.5f, 0, 0.8f});
    GameObject* flash = GameObject::Create("Flash");
    flash->transform().SetLocalScale(platform::Vector3{2});
    auto* renderer = flash->AddComponent<platform::MeshRenderer>(
        platform::Mesh::Primitive(platform::PrimitiveType::Sphere), shared);
    flash->AddComponent<game::EffectFade>()->Configure(
        {.delay = 0.25f, .duration = 0.5f, .endScale = 3.0f});
    // Asks the renderer for its material on each call: the fade shows there, while the material in
    // `shared` must keep its alpha of 0.8.
    const auto alpha = [renderer] { return renderer->SharedMaterial()->MainColor().a; };

    engine.RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(alpha(), 0.8f) << "still within its delay";
    engine.RunFrames(1, 0.25f);
    // At 0.5 s the fade is 0.25 s past its delay, half of its duration, so alpha is 0.8 * 0.5.
    EXPECT_FLOAT_EQ(alpha(), 0.4f);
    EXPECT_GT(flash->transform().LocalScale().x, 2.0f);
    EXPECT_EQ(shared->MainColor().a, 0.8f) << "the shared material is left alone";
    engine.RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    // The end scale multiplies the scale the object started with: 2 * 3 = 6.
    EXPECT_FLOAT_EQ(flash->transform().LocalScale().x, 6.0f);
    EXPECT_FALSE(flash->ActiveSelf());

    flash->SetActive(true);
    // No frame runs after SetActive, so the reset has to happen during that call.
    EXPECT_FLOAT_EQ(alpha(), 0.8f);
    EXPECT_FLOAT_EQ(flash->transform().LocalScale().x, 2.0f);
}

}  // namespace

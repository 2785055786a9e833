// Instanced batching and material instances, headless (the draw calls a backend would issue).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace {

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Material;
using platform::Mesh;
using platform::MeshRenderer;
using platform::PrimitiveType;
using platform::RenderSystem;

// Runs frames without a window and checks how many draw calls the render system counted. The
// fixture supplies an engine, a camera and one shared material; tests add shapes and compare the
// count with the number of distinct mesh and material pairs in view. The RenderMaterial tests
// cover the other side: a renderer that takes its own material instance stops sharing state with
// the others, and so leaves their batch. A count belongs to the latest frame, so any change to the
// scene needs another frame before it is read.
class RenderBatching : public ::testing::Test {
protected:
    RenderBatching() {
        // Members are built before this body runs, so the engine already exists when the first
        // object is created.
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetPosition({0.0f, 0.0f, -50.0f});
        eye->AddComponent<platform::Camera>();
    }

    // A null material is allowed and stands for the default one. Objects differ only in x, so they
    // stay at one depth in front of the camera.
    MeshRenderer* Add(PrimitiveType type, std::shared_ptr<Material> material, float x = 0.0f) {
        GameObject* object = GameObject::Create("Shape");
        object->transform().SetPosition({x, 0.0f, 0.0f});
        return object->AddComponent<MeshRenderer>(Mesh::Primitive(type), std::move(material));
    }

    // Runs exactly one frame first, because the count describes a frame already drawn, not the
    // scene as it stands.
    int DrawCallsOfOneFrame() {
        engine.RunFrames(1);
        return RenderSystem::Current().DrawCallCount();
    }

    Engine engine;
    std::shared_ptr<Material> stone = std::make_shared<Material>("Stone");
};

TEST_F(RenderBatching, IdenticalMeshAndMaterialDrawInOneCallHoweverMany) {
    // A camera with nothing to look at issues no calls.
    EXPECT_EQ(DrawCallsOfOneFrame(), 0);
    // The cubes pile up from pass to pass, so the frames hold 1, 11 and 511 of them.
    for (int count : {1, 10, 500}) {
        for (int i = 0; i < count; ++i) {
            // Keeps x within -10..9, inside the view at a distance of 50, so that culling does not
            // thin out the batch.
            Add(PrimitiveType::Cube, stone, static_cast<float>(i % 20) - 10.0f);
        }
        EXPECT_EQ(DrawCallsOfOneFrame(), 1) << "after adding " << count;
    }
}

TEST_F(RenderBatching, EachDistinctMeshOrMaterialIsACallOfItsOwnPerCamera) {
    auto wood = std::make_shared<Material>("Wood");
    Add(PrimitiveType::Cube, stone);
    Add(PrimitiveType::Cube, stone);
    Add(PrimitiveType::Sphere, stone);
    Add(PrimitiveType::Cube, wood);
    Add(PrimitiveType::Cube, nullptr);  // the default material
    Add(PrimitiveType::Cube, nullptr);
    // Cube with stone, sphere with stone, cube with wood and cube with the default material: six
    // objects, four pairs.
    EXPECT_EQ(DrawCallsOfOneFrame(), 4);

    GameObject::Create("Second camera")
        ->AddComponent<platform::Camera>()
        ->transform()
        .SetPosition({0.0f, 0.0f, -40.0f});
    // Batches are drawn afresh for each camera, and both see everything: 2 × 4.
    EXPECT_EQ(DrawCallsOfOneFrame(), 8);
}

TEST_F(RenderBatching, ObjectsOutOfViewCostNoDrawCall) {
    Add(PrimitiveType::Cube, stone);
    // A mesh of its own, so it would cost a second call if it were not culled.
    Add(PrimitiveType::Sphere, stone, -1000.0f);
    EXPECT_EQ(DrawCallsOfOneFrame(), 1);
}

TEST(RenderCrowd, StaysOneCallPerMeshAndMaterialInEveryModeAndItsShadowsOneMore) {
    struct Mode {
        Material::Lighting lighting;
        Material::Blend blend;
    };
    for (const Mode mode : {Mode{Material::Lighting::Lit, Material::Blend::Opaque},
                            Mode{Material::Lighting::Unlit, Material::Blend::Opaque},
                            Mode{Material::Lighting::Unlit, Material::Blend::Transparent},
                            Mode{Material::Lighting::Lit, Material::Blend::Additive}}) {
        // Made inside the loop, so each mode starts with an empty scene and the previous crowd is
        // gone.
        Engine engine;
        GameObject::Create("Camera")->AddComponent<platform::Camera>()->transform().SetPosition(
            {0.0f, 0.0f, -50.0f});
        auto skin = std::make_shared<Material>("Skin");
        skin->SetLighting(mode.lighting);
        skin->SetBlend(mode.blend);
        const auto capsule = Mesh::Primitive(PrimitiveType::Capsule);
        for (int i = 0; i < 300; ++i) {
            GameObject* zombie = GameObject::Create("Zombie");
            // Thirty columns from -15 to 14, ten zombies deep in each, all within the camera's
            // width.
            zombie->transform().SetPosition({static_cast<float>(i % 30) - 15.0f, 0.0f, 0.0f});
            zombie->AddComponent<MeshRenderer>(capsule, skin);
            zombie->AddComponent<platform::BlobShadow>();
        }
        engine.RunFrames(1);
        // One call for 300 capsules and one for their 300 shadows, whatever the lighting or blend.
        EXPECT_EQ(RenderSystem::Current().DrawCallCount(), 2)
            << "blend " << static_cast<int>(mode.blend);
    }
}

TEST_F(RenderBatching, OpaqueAndBlendedOfOneMeshAreSeparateCalls) {
    auto glow = std::make_shared<Material>("Glow");
    glow->SetBlend(Material::Blend::Additive);
    auto glass = std::make_shared<Material>("Glass");
    glass->SetBlend(Material::Blend::Transparent);
    for (int i = 0; i < 10; ++i) {
        Add(PrimitiveType::Cube, stone, static_cast<float>(i));
        Add(PrimitiveType::Cube, glow, static_cast<float>(i));
        Add(PrimitiveType::Cube, glass, static_cast<float>(i));
        Add(PrimitiveType::Sphere, glass, static_cast<float>(i));
    }
    // Forty objects, four pairs: the cube with stone, glow and glass, and the sphere with glass.
    // Sharing a mesh does not join different materials, nor does sharing glass join different
    // meshes.
    EXPECT_EQ(DrawCallsOfOneFrame(), 4);
}

TEST(RenderMaterial, AnInstanceLeavesTheSharedMaterialAndItsOtherUsersAlone) {
    Engine engine;
    auto shared = std::make_shared<Material>("Skin", Color{0.2f, 0.6f, 0.3f, 1.0f});
    shared->SetLighting(Material::Lighting::Unlit);
    auto* body = GameObject::Create("Body")->AddComponent<MeshRenderer>(
        Mesh::Primitive(PrimitiveType::Capsule), shared);
    auto* other = GameObject::Create("Other")->AddComponent<MeshRenderer>(
        Mesh::Primitive(PrimitiveType::Capsule), shared);

    // The first request makes the copy and puts it on this renderer, so the setters below act on
    // that copy alone.
    Material& own = body->MaterialInstance();
    own.SetMainColor({0.1f, 0.1f, 0.1f, 1.0f});
    own.SetMainTextureOffset({0.25f, 0.0f});
    own.SetBlend(Material::Blend::Transparent);

    EXPECT_EQ(shared->MainColor(), (Color{0.2f, 0.6f, 0.3f, 1.0f}));
    EXPECT_EQ(shared->MainTextureOffset(), platform::Vector2(0.0f, 0.0f));
    EXPECT_EQ(shared->GetBlend(), Material::Blend::Opaque);
    EXPECT_EQ(own.GetLighting(), Material::Lighting::Unlit) << "copied with the rest";
    EXPECT_EQ(other->SharedMaterial(), shared);
    EXPECT_EQ(own.Name(), "Skin (Instance)");
    EXPECT_NE(own.Id(), shared->Id());
    EXPECT_EQ(&body->MaterialInstance(), &own) << "taken once, then kept";
    // From now on the renderer's shared material is the instance, so code that compares it with
    // the original will no longer match.
    EXPECT_EQ(body->SharedMaterial().get(), &own);
}

TEST(RenderMaterial, AnInstanceIsTakenFromTheDefaultWhenThereIsNoMaterialAndAfreshAfterAReplace) {
    Engine engine;
    auto* renderer = GameObject::Create("Shape")->AddComponent<MeshRenderer>(
        Mesh::Primitive(PrimitiveType::Cube));
    // Without a material the copy starts from the default one, which is white.
    Material& fromDefault = renderer->MaterialInstance();
    EXPECT_EQ(fromDefault.MainColor(), Color::White());
    fromDefault.SetMainColor(Color::Red());

    auto replacement = std::make_shared<Material>("Glass");
    renderer->SetSharedMaterial(replacement);
    // Setting a shared material drops the earlier instance, so this request copies the
    // replacement; the name shows which material it came from.
    Material& fresh = renderer->MaterialInstance();
    EXPECT_EQ(fresh.Name(), "Glass (Instance)");
    EXPECT_NE(&fresh, replacement.get());
    // Neither the red set earlier nor taking the copy has touched the replacement.
    EXPECT_EQ(replacement->MainColor(), Color::White());
}

TEST(RenderMaterial, AnInstanceSplitsItsRendererFromTheBatch) {
    Engine engine;
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPosition({0.0f, 0.0f, -20.0f});
    eye->AddComponent<platform::Camera>();
    auto shared = std::make_shared<Material>("Skin");
    std::vector<MeshRenderer*> zombies;
    for (int i = 0; i < 5; ++i) {
        zombies.push_back(GameObject::Create("Zombie")->AddComponent<MeshRenderer>(
            Mesh::Primitive(PrimitiveType::Capsule), shared));
    }
    engine.RunFrames(1);
    EXPECT_EQ(RenderSystem::Current().DrawCallCount(), 1);
    // Four capsules still share one material and the third now has its own, which makes two calls.
    // A different colour is not merged back, although the mesh is the same.
    zombies[2]->MaterialInstance().SetMainColor({0.1f, 0.1f, 0.1f, 1.0f});
    engine.RunFrames(1);
    EXPECT_EQ(RenderSystem::Current().DrawCallCount(), 2);
}

}  // namespace

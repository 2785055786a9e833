#include "platform/render/RenderSystem.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <sys/stat.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/RenderNotificationReceiver.h"
#include "platform/render/RenderOverlay.h"

namespace platform {

namespace {

// What a renderer without a material of its own draws with.
const Material& DefaultMaterial() {
    static const Material material;
    return material;
}

template <class T>
void EraseFirst(std::vector<T*>& list, T* item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) {
        list.erase(found);
    }
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) {
    engine.AddPhaseStep(PhaseStep::RenderWorld, [this] { RenderFrame(); });
}

RenderSystem::~RenderSystem() {
    ReleaseBackend();
}

RenderSystem& RenderSystem::Current() {
    Engine* engine = Engine::Current();
    assert(engine != nullptr && "No engine is running: create a platform::Engine first");
    return engine->GetModule<RenderSystem>();
}

void RenderSystem::MakeContextCurrent() {
    // A window's context stays current from its creation on; an offscreen one may have been
    // displaced by another engine's.
    if (_offscreen) {
        _offscreen->MakeCurrent();
    }
}

bool RenderSystem::HasOverlay(const RenderOverlay* overlay) const {
    return std::find(_overlays.begin(), _overlays.end(), overlay) != _overlays.end();
}

void RenderSystem::ReleaseBackend() {
    // GL objects go while their context is current, the overlays' first, then the context.
    if (_backend) {
        MakeContextCurrent();
        // A copy: an overlay may remove itself or others from its ReleaseGraphics.
        const std::vector<RenderOverlay*> overlays = _overlays;
        for (RenderOverlay* overlay : overlays) {
            if (HasOverlay(overlay)) {
                ReleaseOverlay(overlay);
            }
        }
        MakeContextCurrent();
    }
    _backend.reset();
    ++_backendReleases;
    _offscreen.reset();
    _window.reset();
    _mode = RenderMode::Headless;
}

bool RenderSystem::UseOffscreen(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the offscreen image needs a positive size";
        return false;
    }
    ReleaseBackend();
    _offscreen = OffscreenContext::Create(error);
    if (!_offscreen) {
        return false;
    }
    _backend = GlRenderBackend::Create(GlRenderBackend::Target::Image, width, height, error);
    if (!_backend) {
        _offscreen.reset();
        return false;
    }
    _mode = RenderMode::Offscreen;
    _screenWidth = width;
    _screenHeight = height;
    return true;
}

bool RenderSystem::UseWindow(const Window::Settings& settings, std::string& error) {
    ReleaseBackend();
    _window = Window::Create(settings, error);
    if (!_window) {
        return false;
    }
    _backend = GlRenderBackend::Create(GlRenderBackend::Target::DefaultFramebuffer, 0, 0, error);
    if (!_backend) {
        _window.reset();
        return false;
    }
    _mode = RenderMode::Windowed;
    _screenWidth = _window->DrawableWidth();
    _screenHeight = _window->DrawableHeight();
    return true;
}

void RenderSystem::Present() {
    if (_window) {
        _window->SwapBuffers();
    } else if (_offscreen) {
        MakeContextCurrent();
        _offscreen->FinishFrame();
    }
}

void RenderSystem::SetScreenSize(int width, int height) {
    if (_mode == RenderMode::Headless && width > 0 && height > 0) {
        _screenWidth = width;
        _screenHeight = height;
    }
}

bool RenderSystem::ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!_backend || _drawnFrames == 0) {
        return false;
    }
    MakeContextCurrent();
    return _backend->ReadPixels(rgba, width, height);
}

bool RenderSystem::WriteScreenshot(const std::string& path) {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    if (!ReadLastFrame(pixels, width, height)) {
        Log::Error("[RenderSystem] no drawn frame to write to {0}", path);
        return false;
    }
    // The fastest deflate level and one row filter for the whole image: a screenshot is written
    // once at the end of a run, where the default's search for the smallest file took as long
    // as starting the game.
    stbi_write_png_compression_level = 1;
    stbi_write_force_png_filter = 1;  // each byte less the one to its left
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4) == 0) {
        Log::Error("[RenderSystem] could not encode the screenshot {0}", path);
        return false;
    }
    // stb's own file writer does not look at what fwrite and fclose answer, so a full disk gave
    // an empty file and success; here every step is checked, and a file cut short is removed.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(png.data(), 1, png.size(), file) == png.size() &&
                   std::fflush(file) == 0;
    int error = errno;
    if (file != nullptr && std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        struct stat info {};
        if (file != nullptr && ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            std::remove(path.c_str());
        }
        Log::Error("[RenderSystem] could not write the screenshot {0}: {1}", path,
                   std::strerror(error));
        return false;
    }
    return true;
}

// [SECTION] Registration. Lists change only through these; the frame works on copies.

void RenderSystem::AddRenderer(Renderer& renderer) {
    if (renderer._system != nullptr) {
        return;
    }
    renderer._system = this;
    renderer._registryIndex = _renderers.size();
    _renderers.push_back(&renderer);
}

void RenderSystem::RemoveRenderer(Renderer& renderer) {
    if (renderer._system != this) {
        return;
    }
    // Swap with the last: O(1), and the order only decides batch order, never what is drawn.
    const std::size_t index = renderer._registryIndex;
    Renderer* last = _renderers.back();
    _renderers[index] = last;
    last->_registryIndex = index;
    _renderers.pop_back();
    renderer._system = nullptr;
}

void RenderSystem::AddOverlay(RenderOverlay* overlay) {
    if (overlay != nullptr && !HasOverlay(overlay)) {
        _overlays.push_back(overlay);
    }
}

void RenderSystem::RemoveOverlay(RenderOverlay* overlay) {
    auto found = std::find(_overlays.begin(), _overlays.end(), overlay);
    if (found == _overlays.end()) {
        return;
    }
    _overlays.erase(found);
    if (_backend && overlay != _releasingOverlay) {
        MakeContextCurrent();
        ReleaseOverlay(overlay);
    }
}

void RenderSystem::ReleaseOverlay(RenderOverlay* overlay) {
    // Nested when one overlay's ReleaseGraphics removes another.
    RenderOverlay* const outer = _releasingOverlay;
    _releasingOverlay = overlay;
    RunGuarded([overlay] { overlay->ReleaseGraphics(); });
    _releasingOverlay = outer;
}

void RenderSystem::AddCamera(Camera& camera) {
    _cameras.push_back(&camera);
}
void RenderSystem::RemoveCamera(Camera& camera) {
    EraseFirst(_cameras, &camera);
}
void RenderSystem::AddLight(Light& light) {
    _lights.push_back(&light);
}
void RenderSystem::RemoveLight(Light& light) {
    EraseFirst(_lights, &light);
}
void RenderSystem::AddShadow(BlobShadow& shadow) {
    shadow._registryIndex = _shadows.size();
    _shadows.push_back(&shadow);
}
void RenderSystem::RemoveShadow(BlobShadow& shadow) {
    // Swap with the last, as for renderers: darkening discs in any order gives the same image.
    const std::size_t index = shadow._registryIndex;
    BlobShadow* last = _shadows.back();
    _shadows[index] = last;
    last->_registryIndex = index;
    _shadows.pop_back();
}
void RenderSystem::AddEnvironment(RenderEnvironment& environment) {
    _environments.push_back(&environment);
}
void RenderSystem::RemoveEnvironment(RenderEnvironment& environment) {
    EraseFirst(_environments, &environment);
}

const RenderEnvironment* RenderSystem::Environment() const {
    return _environments.empty() ? nullptr : _environments.front();
}

// [SECTION] The frame

void RenderSystem::RenderFrame() {
    const float deltaTime = Time::DeltaTime();
    if (_window) {
        _screenWidth = _window->DrawableWidth();
        _screenHeight = _window->DrawableHeight();
    }
    _frameRenderers.clear();
    for (Renderer* renderer : _renderers) {
        FrameRenderer entry;
        entry.renderer = renderer;
        renderer->_isVisible = false;
        if (renderer->_kind == Renderer::Kind::Particles) {
            auto& particles = static_cast<ParticleSystem&>(*renderer);
            particles.Simulate(deltaTime);
            entry.bounds = particles.WorldBounds();
            entry.drawable = particles.ParticleCount() > 0;
        } else {
            const auto& mesh = static_cast<MeshRenderer&>(*renderer).GetMesh();
            if (mesh) {
                entry.matrix = renderer->transform().LocalToWorldMatrix();
                entry.bounds = mesh->LocalBounds().Transformed(entry.matrix);
                entry.drawable = true;
            }
        }
        _frameRenderers.push_back(entry);
    }

    FrameDrawList& list = _drawList;
    list.width = _screenWidth;
    list.height = _screenHeight;
    list.instances.clear();
    list.particleVertices.clear();
    list.shadowInstances.clear();
    list.viewCount = 0;
    list.ambient = _ambient;
    list.lightColor = Color::Black();
    for (Light* light : _lights) {
        if (light->IsActiveAndEnabled()) {
            const Color& c = light->GetColor();
            const float k = light->Intensity();
            list.lightColor = {c.r * k, c.g * k, c.b * k, 1.0f};
            list.lightDirection = Vec3::Normalized(light->transform().Forward());
            break;
        }
    }

    GatherEnvironment(list);
    GatherShadows();

    _drawCallCount = 0;
    _frameCameras.assign(_cameras.begin(), _cameras.end());
    for (Camera* camera : _frameCameras) {
        if (camera->IsActiveAndEnabled()) {
            DrawCamera(*camera);
        }
    }

    if (_backend) {
        MakeContextCurrent();
        _backend->Draw(list);
        ++_drawnFrames;
        // Over the world, before the frame is shown or read back. A copy: overlays may add or
        // remove overlays while they draw; the ones added wait for the next frame.
        const uint64_t releases = _backendReleases;
        _frameOverlays.assign(_overlays.begin(), _overlays.end());
        for (RenderOverlay* overlay : _frameOverlays) {
            // An overlay may even have switched to another context or to headless.
            if (_backendReleases != releases) {
                break;
            }
            if (HasOverlay(overlay)) {
                MakeContextCurrent();
                _backend->BeginOverlay();
                RunGuarded([this, overlay] { overlay->DrawOverlay(_screenWidth, _screenHeight); });
            }
        }
    }
}

void RenderSystem::GatherEnvironment(FrameDrawList& list) const {
    list.fog = {};
    list.sky = {};
    const RenderEnvironment* environment = Environment();
    if (environment == nullptr) {
        return;
    }
    const RenderEnvironment::Settings& s = environment->GetSettings();
    list.fog = {s.fog && s.fogEnd > s.fogStart, s.fogColor, s.fogStart, s.fogEnd};
    list.sky = {s.sky, s.skyTopColor, s.skyHorizonColor, s.skyGroundColor, s.skyTopElevation};
}

void RenderSystem::GatherShadows() {
    _frameShadows.clear();
    for (BlobShadow* shadow : _shadows) {
        shadow->_isVisible = false;
        const BlobShadow::Settings& s = shadow->GetSettings();
        const Transform& transform = shadow->transform();
        const Vector3 position = transform.Position();
        // Fades out and shrinks to half its size as the object rises to fadeHeight.
        const float height = std::max(position.y - s.groundHeight - s.pivotHeight, 0.0f);
        const float rise = s.fadeHeight > 0.0f ? std::min(height / s.fadeHeight, 1.0f) : 0.0f;
        FrameDrawList::ShadowInstance disc;
        disc.center = {position.x, s.groundHeight, position.z};
        disc.radius = s.radius * std::abs(transform.LossyScale().x) * (1.0f - 0.5f * rise);
        disc.opacity = std::clamp(s.opacity, 0.0f, 1.0f) * (1.0f - rise);
        disc.softness = std::clamp(s.softness, 0.0f, 1.0f);
        if (disc.radius <= 0.0f || disc.opacity <= 0.0f) {
            continue;
        }
        const Bounds bounds{disc.center, {disc.radius, 0.0f, disc.radius}};
        _frameShadows.push_back({shadow, disc, bounds});
    }
}

void RenderSystem::NotifyWillRender(Renderer& renderer) {
    const GameObject& object = renderer.gameObject();
    if (renderer._receiversVersion != object.ComponentsVersion()) {
        renderer._receiversVersion = object.ComponentsVersion();
        renderer._receivers.clear();
        _components.clear();
        object.GetComponents(_components);
        for (Component* component : _components) {
            if (auto* receiver = dynamic_cast<RenderNotificationReceiver*>(component)) {
                renderer._receivers.emplace_back(component, receiver);
            }
        }
    }
    // Components are destroyed at the end of the frame, so every receiver listed is still alive
    // here even if one of them removes another; one added by a receiver hears from next frame.
    for (const auto& [component, receiver] : renderer._receivers) {
        if (component->IsActiveAndEnabled()) {
            RunGuarded([receiver = receiver] { receiver->OnWillRenderObject(); });
        }
    }
}

void RenderSystem::DrawCamera(Camera& camera) {
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Frustum frustum = Frustum::FromViewProjection(viewProjection);

    _visible.clear();
    for (uint32_t i = 0; i < _frameRenderers.size(); ++i) {
        const FrameRenderer& entry = _frameRenderers[i];
        if (entry.drawable && frustum.Intersects(entry.bounds)) {
            _visible.push_back(i);
        }
    }
    // Receivers may switch renderers (or their objects) off; those are then not drawn. What
    // they switch on waits for the next frame.
    for (uint32_t index : _visible) {
        Renderer& renderer = *_frameRenderers[index].renderer;
        if (renderer._system == this) {
            renderer._isVisible = true;
            NotifyWillRender(renderer);
        }
    }

    FrameDrawList& list = _drawList;
    if (list.views.size() <= list.viewCount) {
        list.views.emplace_back();
    }
    FrameDrawList::View& view = list.views[list.viewCount++];
    view.viewProjection = viewProjection;
    view.eye = camera.transform().Position();
    view.pixelRect = camera.PixelRect();
    view.background = camera.BackgroundColor();
    view.batches.clear();
    view.blended.clear();
    view.particles.clear();

    // Discs under objects that a receiver switched off just now stay out.
    view.firstShadow = static_cast<uint32_t>(list.shadowInstances.size());
    for (const FrameShadow& entry : _frameShadows) {
        if (entry.shadow->_system == this && frustum.Intersects(entry.bounds)) {
            entry.shadow->_isVisible = true;
            list.shadowInstances.push_back(entry.disc);
        }
    }
    view.shadowCount = static_cast<uint32_t>(list.shadowInstances.size()) - view.firstShadow;

    const Quaternion facing = camera.transform().Rotation();
    const Vector3 right = facing * Vec3::Right;
    const Vector3 up = facing * Vec3::Up;
    const Vector3 forward = facing * Vec3::Forward;
    _sortItems.clear();
    for (uint32_t index : _visible) {
        Renderer& renderer = *_frameRenderers[index].renderer;
        if (renderer._system != this) {
            continue;
        }
        const Material& material =
            renderer._sharedMaterial ? *renderer._sharedMaterial : DefaultMaterial();
        if (renderer._kind == Renderer::Kind::Mesh) {
            const auto& mesh = static_cast<MeshRenderer&>(renderer).GetMesh();
            if (mesh) {
                const bool blended = material.GetBlend() != Material::Blend::Opaque;
                const float depth =
                    blended ? glm::dot(_frameRenderers[index].bounds.center - view.eye, forward)
                            : 0.0f;
                _sortItems.push_back({material.Id(), mesh->Id(), index, depth, blended});
            }
            continue;
        }
        // A particle system: its quads, built facing this camera.
        const auto& particles = static_cast<ParticleSystem&>(renderer);
        const glm::mat4 toWorld = particles.GetSettings().worldSpace
                                      ? glm::mat4(1.0f)
                                      : particles.transform().LocalToWorldMatrix();
        const auto first = static_cast<uint32_t>(list.particleVertices.size());
        for (const ParticleSystem::Particle& p : particles.Particles()) {
            const Vector3 centre = Vector3(toWorld * glm::vec4(p.position, 1.0f));
            const Vector3 r = right * (p.size * 0.5f);
            const Vector3 u = up * (p.size * 0.5f);
            const FrameDrawList::ParticleVertex a{centre - r - u, {0.0f, 0.0f}, p.color};
            const FrameDrawList::ParticleVertex b{centre - r + u, {0.0f, 1.0f}, p.color};
            const FrameDrawList::ParticleVertex c{centre + r + u, {1.0f, 1.0f}, p.color};
            const FrameDrawList::ParticleVertex d{centre + r - u, {1.0f, 0.0f}, p.color};
            list.particleVertices.insert(list.particleVertices.end(), {a, b, c, a, c, d});
        }
        const auto count = static_cast<uint32_t>(list.particleVertices.size()) - first;
        if (count > 0) {
            view.particles.push_back({&material, first, count});
        }
    }

    // Opaque before blended; identical mesh and material side by side, then one instanced
    // draw per run. Within a blended run the instances go far to near, so that a transparent
    // crowd covers itself properly while staying one draw.
    std::sort(_sortItems.begin(), _sortItems.end(), [](const SortItem& a, const SortItem& b) {
        if (a.blended != b.blended) {
            return b.blended;
        }
        if (a.materialId != b.materialId) {
            return a.materialId < b.materialId;
        }
        if (a.meshId != b.meshId) {
            return a.meshId < b.meshId;
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.frameIndex < b.frameIndex;
    });
    _blendedOrder.clear();
    for (std::size_t i = 0; i < _sortItems.size(); ++i) {
        const SortItem& item = _sortItems[i];
        Renderer& renderer = *_frameRenderers[item.frameIndex].renderer;
        const bool continues = i > 0 && _sortItems[i - 1].materialId == item.materialId &&
                               _sortItems[i - 1].meshId == item.meshId;
        std::vector<FrameDrawList::Batch>& batches = item.blended ? view.blended : view.batches;
        if (!continues) {
            FrameDrawList::Batch batch;
            batch.mesh = static_cast<MeshRenderer&>(renderer).GetMesh().get();
            batch.material =
                renderer._sharedMaterial ? renderer._sharedMaterial.get() : &DefaultMaterial();
            batch.firstInstance = static_cast<uint32_t>(list.instances.size());
            batches.push_back(batch);
            if (item.blended) {
                // The run's first item is its farthest.
                _blendedOrder.push_back({item.depth, static_cast<uint32_t>(batches.size() - 1)});
            }
        }
        list.instances.push_back(_frameRenderers[item.frameIndex].matrix);
        ++batches.back().instanceCount;
    }
    // Blended runs far to near by their farthest instance (additive ones do not care), runs of
    // one depth in batch order. A sort in place: a stable sort would allocate its buffer.
    std::sort(_blendedOrder.begin(), _blendedOrder.end(),
              [](const BlendedRun& a, const BlendedRun& b) {
                  return a.depth != b.depth ? a.depth > b.depth : a.batch < b.batch;
              });
    _blendedBatches.clear();
    for (const BlendedRun& run : _blendedOrder) {
        _blendedBatches.push_back(view.blended[run.batch]);
    }
    view.blended.swap(_blendedBatches);

    _drawCallCount += static_cast<int>(view.batches.size() + view.blended.size() +
                                       view.particles.size() + (view.shadowCount > 0 ? 1 : 0));
}

}  // namespace platform

/*
 * Keeps a camera registered with the render system from waking to destruction, and converts
 * between world space and screen pixels. World to screen goes through the view matrix, the
 * projection matrix and the pixel rectangle; screen to world inverts the same matrices to build a
 * ray. All of these are computed afresh on each call, so a changed setting or transform takes
 * effect at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace platform {

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : RenderSystem::Current().Cameras()) {
        // Disabled cameras stay in the list, since registration follows Awake and OnDestroy rather
        // than enabling.
        if (!camera->IsActiveAndEnabled()) {
            continue;
        }
        if (camera->_taggedMain) {
            return camera;
        }
        if (first == nullptr) {
            first = camera;
        }
    }
    return first;
}

void Camera::Awake() {
    _system = &RenderSystem::Current();
    _system->AddCamera(*this);
}

void Camera::OnDestroy() {
    if (_system != nullptr) {
        _system->RemoveCamera(*this);
        _system = nullptr;
    }
}

RenderSystem& Camera::System() const {
    // Before Awake and after OnDestroy no system is held, so the current one supplies the screen
    // size.
    return _system != nullptr ? *_system : RenderSystem::Current();
}

Rect Camera::PixelRect() const {
    const auto width = static_cast<float>(System().ScreenWidth());
    const auto height = static_cast<float>(System().ScreenHeight());
    // Clamps the edges, not the size: x -0.25 with width 0.5 gives edges 0 and 0.25, which is 200
    // pixels of an 800 pixel screen.
    const float x0 = std::clamp(_rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(_rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(_rect.x + _rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(_rect.y + _rect.height, 0.0f, 1.0f);
    return {x0 * width, y0 * height, (x1 - x0) * width, (y1 - y0) * height};
}

float Camera::Aspect() const {
    const platform::Rect pixels = PixelRect();
    // A viewport without height gives 1 instead of dividing by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = transform();
    // The inverse of the camera's placement: the translation is undone first, then the rotation,
    // whose conjugate is its inverse as long as the quaternion has unit length.
    return glm::mat4_cast(glm::conjugate(t.Rotation())) *
           glm::translate(glm::mat4(1.0f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (_orthographic) {
        const float halfHeight = _orthographicSize;
        const float halfWidth = halfHeight * Aspect();
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, _near, _far);
    }
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), Aspect(), _near, _far);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const glm::vec4 view = WorldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    const platform::Rect pixels = PixelRect();
    // Orthographic clip w is 1; perspective w is the depth, so a point behind the camera lands
    // mirrored, as it does on any pinhole.
    const float w = clip.w != 0.0f ? clip.w : 1e-20f;
    const float ndcX = clip.x / w;
    const float ndcY = clip.y / w;
    return {pixels.x + (ndcX + 1.0f) * 0.5f * pixels.width,
            pixels.y + (ndcY + 1.0f) * 0.5f * pixels.height, view.z};
}

namespace {

// Normalised device x, y of a pixel of `pixels`.
Vector2 PixelToNdc(const Rect& pixels, const Vector3& screen) {
    const float width = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float height = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / width * 2.0f - 1.0f,
            (screen.y - pixels.y) / height * 2.0f - 1.0f};
}

Vector3 Unproject(const glm::mat4& inverseViewProjection, const Vector2& ndc, float ndcZ) {
    const glm::vec4 p = inverseViewProjection * glm::vec4(ndc, ndcZ, 1.0f);
    return Vector3(p) / p.w;
}

}  // namespace

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Ray ray = ScreenPointToRay(screen);
    // The ray starts on the near plane; walk on to depth z along the forward axis.
    const Vector3 forward = transform().Forward();
    // Away from the view's centre a perspective ray is slanted, so it must go further than the
    // depth: with `along` 0.5, 4 units of depth take 8 along the ray.
    const float along = glm::dot(ray.direction, forward);
    const float depthFromNear = screen.z - _near;
    return ray.origin + ray.direction * (along > 1e-6f ? depthFromNear / along : 0.0f);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPosition) const {
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * WorldToCameraMatrix());
    const Vector2 ndc = PixelToNdc(PixelRect(), screenPosition);
    // Both projections map depth to -1..1, so -1 unprojects onto the near plane and 1 onto the far
    // plane.
    const Vector3 nearPoint = Unproject(inverse, ndc, -1.0f);
    const Vector3 farPoint = Unproject(inverse, ndc, 1.0f);
    const Vector3 direction = Vec3::Normalized(farPoint - nearPoint);
    return {nearPoint, direction == Vec3::Zero ? transform().Forward() : direction};
}

}  // namespace platform

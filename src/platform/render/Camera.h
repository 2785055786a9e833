#pragma once

#include <glm/mat4x4.hpp>

#include "platform/core/Component.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/render/Color.h"
#include "platform/render/DepthTextureMode.h"

namespace platform {

class RenderSystem;

// A view into the world from its object's position, looking along its forward (+Z) axis with
// +Y up. Every enabled camera culls the renderers against its view volume each frame, tells the
// visible ones' objects that they are about to be drawn, and (with a GL backend) draws them into
// its viewport. Screen positions are in pixels of the render system's screen, origin at the
// bottom-left, y up; they need no GL and work headless.
class Camera final : public Component {
public:
    // The first enabled camera tagged main, else the first enabled camera, else null. "First"
    // is the order in which the cameras woke.
    static Camera* Main();

    // Tags this camera as the main camera (see Main).
    bool IsTaggedMain() const { return _taggedMain; }
    void SetTaggedMain(bool tagged) { _taggedMain = tagged; }

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Vertical angle of view in degrees (perspective).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Half the height of the view in world units (orthographic).
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }

    // The part of the screen the camera draws into, as fractions of the screen (0..1).
    // (Within this class `Rect` names the accessor, hence the qualified type.)
    const platform::Rect& Rect() const { return _rect; }
    void SetRect(const platform::Rect& rect) { _rect = rect; }
    // The camera's viewport clears to this colour before it draws.
    const Color& BackgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& color) { _background = color; }

    // Extra images the camera is asked to render (bit flags). The forward renderer draws with
    // a depth buffer in every case; the flags record the request for effects that read it.
    DepthTextureMode GetDepthTextureMode() const { return _depthTextureMode; }
    void SetDepthTextureMode(DepthTextureMode mode) { _depthTextureMode = mode; }

    // The viewport in pixels, and its width over its height.
    platform::Rect PixelRect() const;
    float Aspect() const;

    // World space to the camera's own space (x right, y up, z forward), ignoring scale.
    glm::mat4 WorldToCameraMatrix() const;
    // Camera space to clip space (-w..w on every axis, depth growing with distance).
    glm::mat4 ProjectionMatrix() const;

    // x, y: the pixel the point lands on; z: its distance in front of the camera along its
    // forward axis (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point at pixel (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The ray from the near plane through pixel (x, y) (z is ignored); its direction is a unit
    // vector, the camera's forward for an orthographic camera.
    Ray ScreenPointToRay(const Vector3& screenPosition) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    RenderSystem& System() const;

    bool _taggedMain = false;
    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    platform::Rect _rect{0.0f, 0.0f, 1.0f, 1.0f};
    Color _background{0.19f, 0.30f, 0.47f, 1.0f};
    DepthTextureMode _depthTextureMode = DepthTextureMode::None;
    RenderSystem* _system = nullptr;  // set while registered
};

}  // namespace platform

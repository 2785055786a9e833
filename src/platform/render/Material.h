#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/render/Color.h"
#include "platform/render/Texture.h"

namespace platform {

// How a surface looks: a main colour multiplied with a main texture, lit by the scene's
// directional light and ambient light (particles draw it unlit). Renderers share materials
// through shared_ptr, so changing a shared material changes every renderer that uses it;
// Renderer::MaterialInstance gives a renderer a copy of its own.
class Material {
public:
    explicit Material(std::string name = "Default-Material", Color mainColor = Color::White());
    // A copy is a new material (its own Id) with the same values.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const Color& MainColor() const { return _mainColor; }
    void SetMainColor(const Color& color) { _mainColor = color; }

    // Null samples white.
    const std::shared_ptr<const Texture>& MainTexture() const { return _mainTexture; }
    void SetMainTexture(std::shared_ptr<const Texture> texture) {
        _mainTexture = std::move(texture);
    }
    // Texture coordinates are uv × scale + offset; the texture repeats, so scrolling the offset
    // scrolls the image.
    const Vector2& MainTextureOffset() const { return _mainTextureOffset; }
    void SetMainTextureOffset(const Vector2& offset) { _mainTextureOffset = offset; }
    const Vector2& MainTextureScale() const { return _mainTextureScale; }
    void SetMainTextureScale(const Vector2& scale) { _mainTextureScale = scale; }

    // Unique for the process: renderers with the same mesh and the same material Id are drawn
    // together in one instanced draw call.
    uint64_t Id() const { return _id; }

private:
    std::string _name;
    Color _mainColor;
    std::shared_ptr<const Texture> _mainTexture;
    Vector2 _mainTextureOffset{0.0f};
    Vector2 _mainTextureScale{1.0f};
    uint64_t _id;
};

}  // namespace platform

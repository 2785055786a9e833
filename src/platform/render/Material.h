#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/render/Color.h"
#include "platform/render/Texture.h"

namespace platform {

// How a surface looks: a main colour multiplied with a main texture, lit by the scene's
// directional light and ambient light or drawn at its own colour, opaque or blended over what
// is behind it. Renderers share materials through shared_ptr, so changing a shared material
// changes every renderer that uses it; Renderer::MaterialInstance gives a renderer a copy of
// its own.
class Material {
public:
    // Whether the scene's light shades the surface. Particles are always unlit.
    enum class Lighting : int {
        Lit,    // colour × (ambient + directional light on the surface's normal)
        Unlit,  // the colour itself, full strength whatever the light: glows, bolts, markers
    };
    // How the surface combines with what is already drawn. Transparent and additive surfaces
    // are drawn after every opaque one and the blob shadows, test depth but do not write it,
    // and keep the instanced batching of identical mesh and material.
    enum class Blend : int {
        Opaque,       // replaces what is behind it; writes depth
        Transparent,  // mixed over it by the alpha of colour × texture; batches far to near
        Additive,     // adds colour × texture × alpha to it: fire, flashes, sparks; never darkens
    };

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

    Lighting GetLighting() const { return _lighting; }
    void SetLighting(Lighting lighting) { _lighting = lighting; }
    Blend GetBlend() const { return _blend; }
    void SetBlend(Blend blend) { _blend = blend; }
    // Draws the back faces too (flat cards such as a bolt or a flash seen from either side).
    bool DoubleSided() const { return _doubleSided; }
    void SetDoubleSided(bool doubleSided) { _doubleSided = doubleSided; }
    // False leaves the surface clear of the scene's distance fog (see RenderEnvironment).
    bool ReceivesFog() const { return _receivesFog; }
    void SetReceivesFog(bool receivesFog) { _receivesFog = receivesFog; }

    // Unique for the process: renderers with the same mesh and the same material Id are drawn
    // together in one instanced draw call.
    uint64_t Id() const { return _id; }

private:
    std::string _name;
    Color _mainColor;
    std::shared_ptr<const Texture> _mainTexture;
    Vector2 _mainTextureOffset{0.0f};
    Vector2 _mainTextureScale{1.0f};
    Lighting _lighting = Lighting::Lit;
    Blend _blend = Blend::Opaque;
    bool _doubleSided = false;
    bool _receivesFog = true;
    uint64_t _id;
};

}  // namespace platform

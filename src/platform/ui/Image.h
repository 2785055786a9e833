#pragma once

#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A rectangle in a colour, over a texture when it has one. A filled image shows only the part
// FillAmount (0 to 1) of its rectangle, growing from one edge: a gauge.
class Image final : public Graphic {
public:
    enum class Type : int {
        Simple,  // the whole rectangle
        Filled,  // the FillAmount part of it
    };
    enum class FillMethod : int {
        Horizontal,  // grows along x
        Vertical,    // grows along y
    };
    enum class FillOrigin : int {
        Start,  // from the left or bottom edge
        End,    // from the right or top edge
    };

    Image() = default;

    // Null: the plain colour.
    const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<const Texture> texture) { _texture = std::move(texture); }

    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    // Clamped to [0, 1]; NaN counts as 0.
    void SetFillAmount(float amount);

    void Populate(UIDrawList& list, const UIDrawContext& context) const override;

private:
    std::shared_ptr<const Texture> _texture;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Start;
    float _fillAmount = 1.0f;
};

}  // namespace platform

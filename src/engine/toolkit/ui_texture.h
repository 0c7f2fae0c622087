#pragma once

#include "engine/toolkit/ui_basic_sprite.h"

namespace zqd {

// Draws a texture, or a part of it. Without one it draws its material's, and without a material nothing.
class UITexture : public UIBasicSprite {
    ZQD_COMPONENT(UITexture, UIBasicSprite);

public:
    Shared<Texture> MainTexture() const;
    void SetMainTexture(Shared<Texture> texture);

    // From the texture's bottom left corner, 0 to 1.
    void SetUVRect(Rect uv) { Change(uv_, uv); }
    // Left, top, right and bottom, in pixels, for the type `Sliced`.
    Vector4 Border() const { return border_; }
    void SetBorder(Vector4 border) { Change(border_, border); }

protected:
    Vector2 PictureSize() override;
    void OnFill(QuadWriter& writer) override;
    void OnCopied(const Component& source, const CloneMap& map) override;

private:
    Shared<Texture> texture_;
    Rect uv_{0, 0, 1, 1};
    Vector4 border_;
};

}  // namespace zqd

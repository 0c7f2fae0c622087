/*
 * Supplies the quads' texture, part and border to the basic sprite's filling, with the widget's
 * own texture going before its material's. Setters report changes so that the quads are built
 * anew.
 */
#include "engine/toolkit/ui_texture.h"

#include "engine/assets/asset_store.h"
#include "engine/render/material.h"
#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(UITexture) {
    info.Setter("texture", &UITexture::SetMainTexture)
        .Setter("uv", &UITexture::SetUVRect)
        .Setter("border", &UITexture::SetBorder);
}

Shared<Texture> UITexture::MainTexture() const {
    return texture_ || !OwnMaterial() ? texture_ : OwnMaterial()->MainTexture();
}

void UITexture::SetMainTexture(Shared<Texture> texture) {
    if (texture == texture_) return;
    // Only a texture being replaced or removed needs the whole panel redrawn, so that the panel
    // lets go of it.
    if (texture_) MarkPanelAsChanged();
    texture_ = std::move(texture);
    OnPictureChanged();
}

Vector2 UITexture::PictureSize() {
    const Shared<Texture> texture = MainTexture();
    if (!texture) return {};
    // A negative width or height in `uv_` still yields a positive size: 256 pixels at -0.5 give
    // 128.
    return {static_cast<float>(texture->Width()) * std::abs(uv_.width),
            static_cast<float>(texture->Height()) * std::abs(uv_.height)};
}

void UITexture::OnFill(QuadWriter& writer) {
    if (texture_ || OwnMaterial()) FillWith(writer, {MainTexture(), uv_, PictureSize(), border_});
}

void UITexture::OnCopied(const Component& source, const CloneMap& map) {
    UIBasicSprite::OnCopied(source, map);
    const auto& original = static_cast<const UITexture&>(source);
    texture_ = original.texture_;
    uv_ = original.uv_;
    border_ = original.border_;
}

}  // namespace zqd

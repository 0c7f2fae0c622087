#pragma once

#include <string>
#include <string_view>

#include "engine/toolkit/ui_basic_sprite.h"

namespace zqd {

class UIAtlas;
struct UISpriteData;

// Draws a picture of an atlas. An empty name draws nothing; a name that the atlas lacks is logged as an error when the
// widget is drawn.
class UISprite : public UIBasicSprite {
    ZQD_COMPONENT(UISprite, UIBasicSprite);

public:
    // Called whenever the sprite has looked up its picture. A result replaces that picture and its name.
    using SetSpriteHook = Delegate<Shared<UISpriteData>()>;

    // The common atlas until another, or none, is set.
    Shared<UIAtlas> Atlas() const;
    void SetAtlas(Shared<UIAtlas> atlas);
    const std::string& SpriteName() const { return name_; }
    // A name in the present atlas.
    void SetSpriteName(std::string_view name);
    // Sets atlas and name from "Atlas/name", or from "name" in the common atlas.
    void SetSprite(std::string_view path);

    bool ContainSprite(std::string_view name) const;
    // Empty when the atlas has no picture of the name.
    Shared<UISpriteData> GetAtlasSprite();
    void SetOnSetSprite(SetSpriteHook hook);

protected:
    Vector2 PictureSize() override;
    void OnFill(QuadWriter& writer) override;
    void OnAssetsChanged() override { Forget(); }
    void OnCopied(const Component& source, const CloneMap& map) override;

private:
    void Forget();
    void ReportMissing();

    std::optional<Shared<UIAtlas>> atlas_;
    std::string name_;
    SetSpriteHook on_set_sprite_;
    Shared<UISpriteData> sprite_;
    uint32_t found_version_ = 0;
    std::string reported_name_;
};

}  // namespace zqd

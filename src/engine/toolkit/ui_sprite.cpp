#include "engine/toolkit/ui_sprite.h"

#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_atlas.h"

namespace zqd {

ZQD_DESCRIBE(UISprite) {
    info.Setter<std::string>("sprite", [](UISprite& sprite, std::string path) {
        sprite.SetSprite(path);
        // An atlas that holds nothing yet, as a skin's reference during a patch, shows the sprite once it has it.
        const Shared<UIAtlas> atlas = sprite.Atlas();
        if (!sprite.name_.empty() && !sprite.ContainSprite(sprite.name_) && !(atlas && atlas->IsEmpty())) {
            throw Error("There is no sprite \"" + path + "\"");
        }
    });
    info.Setter<std::string>("atlas", [](UISprite& sprite, std::string name) {
        const Shared<UIAtlas> atlas = UIAtlas::Find(name);
        if (!atlas) throw Error("There is no atlas \"" + name + "\"");
        sprite.SetAtlas(atlas);
    });
}

Shared<UIAtlas> UISprite::Atlas() const {
    return atlas_ ? atlas_.value() : UIAtlas::Common();
}

void UISprite::SetAtlas(Shared<UIAtlas> atlas) {
    if (std::exchange(atlas_, atlas) != atlas) Forget();
}

void UISprite::SetSpriteName(std::string_view name) {
    if (name == name_) return;
    name_ = name;
    Forget();
}

void UISprite::SetSprite(std::string_view path) {
    const auto [atlas_name, name] = UIAtlas::SplitPath(path);
    const Shared<UIAtlas> atlas = UIAtlas::Find(atlas_name);
    if (!atlas) LogError("There is no atlas for the sprite \"" + std::string(path) + "\"");
    if (atlas_ == atlas && name == name_) return;
    atlas_ = atlas;
    name_ = name;
    Forget();
}

bool UISprite::ContainSprite(std::string_view name) const {
    const Shared<UIAtlas> atlas = Atlas();
    return atlas && atlas->GetSprite(name);
}

Shared<UISpriteData> UISprite::GetAtlasSprite() {
    if (std::exchange(found_version_, AssetsVersion()) == AssetsVersion()) return sprite_;

    const Shared<UIAtlas> atlas = name_.empty() ? nullptr : Atlas();
    sprite_ = atlas ? atlas->GetSprite(name_) : nullptr;
    // The hook may stand in also for a name that the atlas lacks, as for another edition's variant.
    if (const Shared<UISpriteData> other = atlas ? on_set_sprite_() : nullptr) {
        sprite_ = other;
        name_ = other->name;
    }
    return sprite_;
}

void UISprite::SetOnSetSprite(SetSpriteHook hook) {
    on_set_sprite_ = std::move(hook);
    Forget();
}

void UISprite::Forget() {
    found_version_ = 0;
    OnPictureChanged();
}

Vector2 UISprite::PictureSize() {
    const Shared<UISpriteData> sprite = GetAtlasSprite();
    return sprite ? sprite->Size() : Vector2();
}

void UISprite::OnFill(QuadWriter& writer) {
    const Shared<UISpriteData> sprite = GetAtlasSprite();
    const Shared<UIAtlas> atlas = name_.empty() ? nullptr : Atlas();
    // An atlas without a texture waits for its content.
    if (!atlas || !atlas->GetTexture()) return;
    if (!sprite) return ReportMissing();
    const Shared<Texture>& texture = atlas->GetTexture(*sprite);
    FillWith(writer, {texture, sprite->UV(*texture), sprite->Size(), sprite->Border()});
}

void UISprite::ReportMissing() {
    if (std::exchange(reported_name_, name_) == name_) return;
    LogError("Missing sprite \"" + Atlas()->Name() + "/" + name_ + "\" on " + Object().Path());
}

void UISprite::OnCopied(const Component& source, const CloneMap& map) {
    UIBasicSprite::OnCopied(source, map);
    auto& original = const_cast<UISprite&>(static_cast<const UISprite&>(source));
    // A copy has no hook, so that it would look up what an original without one looks up: the original does it once for
    // all its copies, where an atlas or a font has changed since it last looked.
    if (!original.on_set_sprite_) original.GetAtlasSprite();
    atlas_ = original.atlas_;
    name_ = original.name_;
    sprite_ = original.sprite_;
    found_version_ = original.found_version_;
}

}  // namespace zqd

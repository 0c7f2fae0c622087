/*
 * Reads atlas files into sprites and sheet materials, keeps atlases by name, and answers lookups
 * for widgets. AtlasLoader fills a new atlas directly, while Find loads one on first use and keeps
 * it in the registry. Lookups and changes go through End, so they reach the last atlas of a
 * replacement chain, but DropContent clears the atlas itself. Whatever changes the shown content
 * calls UIWidget::NotifyAssetsChanged last, once the new state is in place.
 */
#include "engine/toolkit/ui_atlas.h"

#include <set>

#include "base/log.h"
#include "base/xml.h"
#include "engine/assets/asset_type.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/field_type.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {
namespace {

// Allocated once and never freed, so it stays usable during exit.
std::map<std::string, Shared<UIAtlas>, std::less<>>& Registry() {
    static auto* registry = new std::map<std::string, Shared<UIAtlas>, std::less<>>;
    return *registry;
}

// The number of pages counts the first sheet too: with two Page nodes it is 3, and a sprite may
// name page 0, 1 or 2.
UISpriteData ReadSprite(const XmlNode& node, float scale, int pages) {
    const auto number = [&](std::string_view name) { return Parse<float>(node.Attribute(name)); };
    UISpriteData sprite{
        node.Attribute("name"), {number("x"), number("y"), number("width"), number("height")}, {}, scale};
    ParseField(node.Attribute("border", "0"), sprite.border);
    sprite.page = Parse<int>(node.Attribute("page", "0"));
    if (sprite.page < 0 || sprite.page >= pages) throw Error(node.Location() + ": the atlas has no such page");
    return sprite;
}

Shared<Texture> ReadSheet(const XmlNode& node, AssetStore& store) {
    const auto image = store.Load<TextAsset>(node.Attribute("texture"));
    const Shared<Texture> texture = image ? Texture::DecodeLater(image->Data()) : nullptr;
    if (!texture) throw Error(node.Location() + ": the texture cannot be read");
    return texture;
}

}  // namespace

// Builds an atlas that no widget knows yet, and so has nobody to tell.
class AtlasLoader {
public:
    static Shared<UIAtlas> Load(AssetFile& file) {
        const XmlNode root = XmlDocument::Parse(TextAsset(std::move(file.content)).Text(), file.path).Root();
        const float scale = Parse<float>(root.Attribute("scale", "1"));
        if (scale <= 0) throw Error(root.Location() + ": the scale must be above 0");

        const auto atlas = MakeShared<UIAtlas>();
        for (const XmlNode& node : root.Children("Page")) {
            const auto page = MakeShared<Material>();
            page->SetMainTexture(ReadSheet(node, file.store));
            atlas->pages_.Add(page);
        }
        // Sprites come after the pages because their page numbers are checked against the count.
        // Of two sprites with one name, the later stays.
        for (const XmlNode& node : root.Children("Sprite")) {
            const auto sprite = MakeShared<UISpriteData>(ReadSprite(node, scale, atlas->pages_.Count() + 1));
            atlas->sprites_[sprite->name] = sprite;
        }
        if (root.HasAttribute("texture")) atlas->material_->SetMainTexture(ReadSheet(root, file.store));
        return atlas;
    }
};

const AssetType kAtlasType({".atlas"}, &AtlasLoader::Load);

Rect UISpriteData::UV(const Texture& texture) const {
    const auto width = static_cast<float>(texture.Width());
    const auto height = static_cast<float>(texture.Height());
    // Flips y, as areas count from the top: with a texture height of 256, y 32 and area height 64,
    // v starts at 1 - 96/256 = 0.625 and spans 0.25.
    return {area.x / width, 1 - area.YMax() / height, area.width / width, area.height / height};
}

UIAtlas::UIAtlas() : material_(MakeShared<Material>()) {}

// Cuts at the last slash, so "a/b/c" gives the atlas "a/b" and the sprite "c". The views point
// into the path or kCommon and own nothing.
UIAtlas::SpritePath UIAtlas::SplitPath(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {kCommon, path};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

Shared<UIAtlas> UIAtlas::Find(std::string_view name) {
    if (const auto found = Registry().find(name); found != Registry().end()) return found->second;
    const auto atlas = Assets::Load<UIAtlas>("Atlas/" + std::string(name));
    // A failed load is not remembered, so the next call tries again.
    if (atlas) Registry().emplace(name, atlas);
    return atlas;
}

void UIAtlas::Register(const Shared<UIAtlas>& atlas) {
    Registry()[atlas->Name()] = atlas;
    UIWidget::NotifyAssetsChanged();
}

void UIAtlas::SetReplacement(Shared<UIAtlas> replacement) {
    if (replacement == replacement_) return;
    // Checked before anything is stored, since End would never return from a circle: if B already
    // stands for A, giving A the replacement B reaches A again and throws. Null skips the loop and
    // brings the atlas's own content back.
    for (const UIAtlas* link = replacement.Get(); link; link = link->replacement_.Get()) {
        if (link == this) throw Error("The atlas " + Name() + " cannot stand for itself");
    }
    replacement_ = std::move(replacement);
    UIWidget::NotifyAssetsChanged();
}

Shared<UISpriteData> UIAtlas::GetSprite(std::string_view name) const {
    const auto& sprites = End().sprites_;
    const auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : found->second;
}

List<std::string> UIAtlas::SpriteNames() const {
    List<std::string> names;
    for (const auto& [name, sprite] : End().sprites_) names.Add(name);
    return names;
}

void UIAtlas::AddSprite(UISpriteData sprite) {
    End().sprites_[sprite.name] = MakeShared<UISpriteData>(sprite);
    UIWidget::NotifyAssetsChanged();
}

const Shared<Texture>& UIAtlas::GetTexture() const {
    return End().material_->MainTexture();
}

const Shared<Texture>& UIAtlas::GetTexture(const UISpriteData& sprite) const {
    return SpriteMaterial(sprite)->MainTexture();
}

const Shared<Material>& UIAtlas::SpriteMaterial(const UISpriteData& sprite) const {
    const UIAtlas& end = End();
    // Page 1 is pages_[0]. The number only fits the atlas it was read for, so the sprite must come
    // from the present end of the chain.
    return sprite.page == 0 ? end.material_ : end.pages_[sprite.page - 1];
}

void UIAtlas::ReleasePagesNotDrawn() {
    const auto release_if_not_drawn = [](const Shared<Material>& sheet) {
        if (const Shared<Texture>& texture = sheet->MainTexture(); texture && !texture->TakeDrawn())
            texture->ReleaseDeviceCopy();
    };
    // A name may stand for an atlas that is known by another name, or by none, as a skin is; each is asked once.
    const auto common = Registry().find(kCommon);
    const UIAtlas* common_end = common == Registry().end() ? nullptr : &common->second->End();
    std::set<const UIAtlas*> asked;
    for (const auto& [name, atlas] : Registry()) {
        UIAtlas& end = atlas->End();
        if (!asked.insert(&end).second) continue;
        if (&end != common_end) release_if_not_drawn(end.material_);
        for (const Shared<Material>& page : end.pages_) release_if_not_drawn(page);
    }
}

void UIAtlas::SetTexture(Shared<Texture> texture) {
    End().material_->SetMainTexture(std::move(texture));
    UIWidget::NotifyAssetsChanged();
}

bool UIAtlas::InitAtlasBytesImage(bool preload) {
    if (replacement_) return End().InitAtlasBytesImage(preload);
    if (bytes_image_preloaded_ && !preload) return false;
    bytes_image_preloaded_ = preload;
    if (!bytes_image_) return false;

    // Only the first user decodes. After two Init calls without preload, the first UnInit takes
    // the count from 2 to 1 and keeps the texture; the second reaches 0 and drops it.
    if (bytes_image_users_ == 0) {
        const Shared<Texture> texture = Texture::Decode(bytes_image_->Data());
        if (!texture) {
            LogWarning("- Init AtlasBytesImage: Load texture 2D from bytes failed!");
            // The count has not risen yet, so a failed call needs no UnInit.
            return false;
        }
        SetTexture(texture);
    }
    ++bytes_image_users_;
    return true;
}

void UIAtlas::UnInitAtlasBytesImage(bool preload) {
    if (replacement_) return End().UnInitAtlasBytesImage(preload);
    // The test for 0 comes before the decrement, so an extra call cannot make the count negative.
    if ((bytes_image_preloaded_ && !preload) || bytes_image_users_ == 0 || --bytes_image_users_ > 0) return;
    bytes_image_preloaded_ = false;
    SetTexture(nullptr);
}

void UIAtlas::DropContent() {
    sprites_.clear();
    material_->SetMainTexture(nullptr);
    pages_.Clear();
    bytes_image_ = nullptr;
    bytes_image_users_ = 0;
    UIWidget::NotifyAssetsChanged();
}

}  // namespace zqd

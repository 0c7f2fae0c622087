#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/assets/asset.h"
#include "engine/math/rect.h"

namespace zqd {

class Material;
class Texture;

// One picture of an atlas, in the texture's pixels with y from the top.
struct UISpriteData {
    // The size in units, and the border (left, top, right, bottom) likewise.
    Vector2 Size() const { return area.Size() / scale; }
    Vector4 Border() const { return border * (1 / scale); }
    Rect UV(const Texture& texture) const;

    std::string name;
    Rect area;
    Vector4 border;
    float scale = 1;  // pixels to a unit
    // The atlas's sheet that holds it: 0 for the first.
    int page = 0;
};

// Textures with named pictures, from an ".atlas" file: the first sheet, and further pages that the graphics device
// holds only while they are drawn. An atlas with a replacement shows that one's content in place of its own: every
// operation below acts on the end of the chain, and sprites follow at once.
class UIAtlas : public Asset {
public:
    static constexpr std::string_view kCommon = "Common";

    // A picture's full name is "Atlas/name", or "name" for one of the common atlas.
    struct SpritePath {
        std::string_view atlas;
        std::string_view sprite;
    };
    static SpritePath SplitPath(std::string_view path);

    UIAtlas();

    // The registered atlas of that name, or the one in the resource folder "Atlas", which is then kept. Empty if none.
    static Shared<UIAtlas> Find(std::string_view name);
    static Shared<UIAtlas> Common() { return Find(kCommon); }
    // Makes `Find` give this atlas under its name.
    static void Register(const Shared<UIAtlas>& atlas);

    const Shared<UIAtlas>& Replacement() const { return replacement_; }
    // Throws when the chain would become a circle.
    void SetReplacement(Shared<UIAtlas> replacement);

    Shared<UISpriteData> GetSprite(std::string_view name) const;
    // Without any sprite, as a skin's reference atlas is while its skin is detached.
    bool IsEmpty() const { return End().sprites_.empty(); }
    // Sorted.
    List<std::string> SpriteNames() const;
    void AddSprite(UISpriteData sprite);

    // Those of the first sheet.
    const Shared<Texture>& GetTexture() const;
    void SetTexture(Shared<Texture> texture);
    // The plain material with the texture, from which others can be copied.
    const Shared<Material>& SpriteMaterial() const { return End().material_; }
    // Those of the sheet that holds the sprite.
    const Shared<Texture>& GetTexture(const UISpriteData& sprite) const;
    const Shared<Material>& SpriteMaterial(const UISpriteData& sprite) const;

    // Lets the graphics device drop every sheet that was not drawn since the last call, of every atlas known by name
    // and of those that they stand for: the pages, and the first sheet of each atlas but the common one, which nearly
    // every screen draws. A sheet drawn again is decoded from its file again.
    static void ReleasePagesNotDrawn();

    // The texture can be held as an image file and decoded only while somebody needs it. Each successful `Init` is
    // paired with an `UnInit`. While the atlas is preloaded, calls without `preload` do nothing.
    const Shared<TextAsset>& BytesImageAsset() const { return End().bytes_image_; }
    void SetBytesImageAsset(Shared<TextAsset> image) { End().bytes_image_ = std::move(image); }
    bool InitAtlasBytesImage(bool preload);
    void UnInitAtlasBytesImage(bool preload);

    void DropContent() override;

private:
    friend class AtlasLoader;

    const UIAtlas& End() const { return replacement_ ? std::as_const(*replacement_).End() : *this; }
    UIAtlas& End() { return replacement_ ? replacement_->End() : *this; }

    Shared<UIAtlas> replacement_;
    std::map<std::string, Shared<UISpriteData>, std::less<>> sprites_;
    Shared<Material> material_;
    // The sheets after the first.
    List<Shared<Material>> pages_;
    Shared<TextAsset> bytes_image_;
    int bytes_image_users_ = 0;
    bool bytes_image_preloaded_ = false;
};

}  // namespace zqd

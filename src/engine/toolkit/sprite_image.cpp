/*
 * Turns a sprite path into a texture and its UV rectangle, with an empty result when the path,
 * atlas, sprite or texture is missing.
 */
#include "engine/toolkit/sprite_image.h"

#include "base/log.h"
#include "engine/render/texture.h"
#include "engine/toolkit/ui_atlas.h"

namespace zqd {

SpriteImage SpriteImage::Find(std::string_view path, std::string_view default_atlas) {
    if (path.empty()) return {};
    const bool names_atlas = path.find('/') != std::string_view::npos;
    const auto [atlas_name, name] = names_atlas ? UIAtlas::SplitPath(path) : UIAtlas::SpritePath{default_atlas, path};
    const Shared<UIAtlas> atlas = UIAtlas::Find(atlas_name);
    const Shared<UISpriteData> sprite = atlas ? atlas->GetSprite(name) : nullptr;
    // A missing atlas leaves `sprite` null, so testing that first keeps `atlas` from being
    // dereferenced.
    if (!sprite || !atlas->GetTexture()) {
        LogError("Missing sprite " + std::string(atlas_name) + "/" + std::string(name));
        return {};
    }
    const Shared<Texture>& texture = atlas->GetTexture(*sprite);
    return {texture, sprite->UV(*texture)};
}

}  // namespace zqd

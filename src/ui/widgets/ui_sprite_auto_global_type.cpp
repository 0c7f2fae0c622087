/*
 * Hooks into the sprite on the same object and, when the sprite calls back, looks up the picture
 * that fits the edition, then applies the size listed for that edition. A null result means that
 * no other picture was found or needed.
 */
#include "ui/widgets/ui_sprite_auto_global_type.h"

#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/global_data.h"

namespace zqd {

ZQD_DESCRIBE(UISpriteAutoGlobalType::GlobalTypeData) {
    ZQD_FIELDS(m_GlobalType, m_Width, m_Height);
}

ZQD_DESCRIBE(UISpriteAutoGlobalType) {
    ZQD_OPTIONAL_FIELDS(m_GlobalTypeDataList);
}

void UISpriteAutoGlobalType::OnEnabled() {
    if (const Ref<UISprite> sprite = GetComponent<UISprite>()) {
        sprite->SetOnSetSprite(Bind(this, &UISpriteAutoGlobalType::OnSetSpriteCallback));
    }
}

Shared<UISpriteData> UISpriteAutoGlobalType::OnSetSpriteCallback() {
    constexpr const char* kSuffix = "-CN";
    const Ref<UISprite> sprite = GetComponent<UISprite>();
    const std::string name = sprite->SpriteName();
    if (name == mLastSpriteName) return nullptr;

    Shared<UISpriteData> other;
    const bool wants_variant = GlobalData::IsGlobal(eGlobalType::CN);
    // Only a mismatch needs a lookup. In the CN edition "Logo" asks the atlas for "Logo-CN", while
    // "Logo-CN" stays; elsewhere it is the other way round.
    if (wants_variant != name.ends_with(kSuffix)) {
        const std::string wanted = wants_variant ? name + kSuffix : Replace(name, kSuffix, "");
        other = sprite->Atlas()->GetSprite(wanted);
        mLastSpriteName = other ? wanted : wants_variant ? name : "";
    }
    const GlobalTypeData size =
        m_GlobalTypeDataList.Find([](const auto& entry) { return GlobalData::IsGlobal(entry.m_GlobalType); });
    // Each side is tested by itself, so an entry of 120 by 0 sets the width alone.
    if (size.m_Width >= 1) sprite->SetWidth(size.m_Width);
    if (size.m_Height >= 1) sprite->SetHeight(size.m_Height);
    return other;
}

}  // namespace zqd

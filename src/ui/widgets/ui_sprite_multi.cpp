/*
 * Puts one look out of a list on the sprite of its object, chosen by index or by name. Both
 * setters store their key and run UpdateSprite, which derives the other key from the look it
 * finds.
 */
#include "ui/widgets/ui_sprite_multi.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_sprite.h"

namespace zqd {

ZQD_DESCRIBE(UISpriteMulti::SpriteMultiData) {
    ZQD_FIELDS(m_SpriteName, m_PixelPerfect, m_Width, m_Height);
}

ZQD_DESCRIBE(UISpriteMulti) {
    ZQD_FIELDS(m_UseWidgetDimension, m_SpriteDataList);
    ZQD_COPIED_FIELDS(mActiveIndex, mActiveName);
}

Ref<UISprite> UISpriteMulti::Sprite() const {
    return GetComponent<UISprite>();
}

void UISpriteMulti::SetActiveIndex(int index) {
    mActiveIndex = index;
    UpdateSprite(false);
}

void UISpriteMulti::SetActiveName(std::string name) {
    mActiveName = std::move(name);
    UpdateSprite(true);
}

void UISpriteMulti::UpdateSprite(bool useName) {
    if (useName) {
        mActiveIndex = m_SpriteDataList.FindIndex([&](const auto& look) { return look.m_SpriteName == mActiveName; });
    }
    // Comes before the sprite is touched, so a key without a look leaves picture and size alone.
    if (!m_SpriteDataList.HasIndex(mActiveIndex)) return;
    const SpriteMultiData& look = m_SpriteDataList[mActiveIndex];
    mActiveName = look.m_SpriteName;
    Sprite()->SetSpriteName(mActiveName);
    if (!m_UseWidgetDimension && look.m_PixelPerfect) Sprite()->MakePixelPerfect();
    if (!m_UseWidgetDimension && !look.m_PixelPerfect) Sprite()->SetDimensions(look.m_Width, look.m_Height);
    // The button holds a normal sprite of its own, so it has to be given the new name too.
    if (const Ref<UIButton> button = GetComponent<UIButton>()) button->SetNormalSprite(mActiveName);
}

}  // namespace zqd

/*
 * Turns a small-card row into a touchable one that reports clicks to its opener. Init takes the
 * callback, makes the card through the base and resets the looks, so a reused row starts plain;
 * UnInit drops the callback and the card.
 */
#include "ui/widgets/ui_card_small_quick_selection_item.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {

ZQD_DESCRIBE(UICardSmallQuickSelectionItem) {
    ZQD_FIELDS(m_CheckIcon, m_SelectedFrame, m_Tag, m_TagText, m_DisableImg, m_collider, m_RedBlockImg, m_BanMark);
    ZQD_HANDLERS(OnClicked);
}

void UICardSmallQuickSelectionItem::Init(delegateSelected callback) {
    mCallback = std::move(callback);
    UICardSmallListItem::Init();
    ResetLooks();
}

void UICardSmallQuickSelectionItem::UnInit() {
    mCallback = nullptr;
    UICardSmallListItem::UnInit();
}

int UICardSmallQuickSelectionItem::CardIDN() const {
    return mCardSmall ? mCardSmall->CardIDN() : 0;
}

void UICardSmallQuickSelectionItem::OnClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // After UnInit a click only plays the sound.
    if (mCallback) mCallback(this);
}

}  // namespace zqd

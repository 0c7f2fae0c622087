#include "ui/widgets/ui_card_small_quick_selection_item.h"

#include "app/localize_text.h"
#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {

ZQD_DESCRIBE(UICardSmallQuickSelectionItem) {
    ZQD_FIELDS(m_CheckIcon, m_SelectedFrame, m_Tag, m_TagText, m_DisableImg, m_collider, m_RedBlockImg, m_BanMark);
    ZQD_HANDLERS(OnClicked);
}

void UICardSmallQuickSelectionItem::Init(delegateSelected callback) {
    mCallback = std::move(callback);
    UICardSmallListItem::Init();
    SetChecked(false);
    SetSelected(false);
    SetTag(false, eTagColor::gold, "");
    SetEnable(true);
    SetRedBlock(false);
    SetBanMark(false);
}

void UICardSmallQuickSelectionItem::UnInit() {
    mCallback = nullptr;
    UICardSmallListItem::UnInit();
}

int UICardSmallQuickSelectionItem::CardIDN() const {
    return mCardSmall ? mCardSmall->CardIDN() : 0;
}

void UICardSmallQuickSelectionItem::SetChecked(bool on) {
    m_CheckIcon->SetAlpha(on ? 1 : 0);
}

void UICardSmallQuickSelectionItem::SetSelected(bool selected) {
    m_SelectedFrame->SetAlpha(selected ? 1 : 0);
}

void UICardSmallQuickSelectionItem::SetTag(bool show, eTagColor color, const std::string& text_key) {
    if (!show) {
        m_Tag->SetAlpha(0);
        m_TagText->SetText("");
        return;
    }
    m_Tag->SetAlpha(1);
    m_Tag->SetSpriteName(Format("img_tag_{0}", color));
    const bool known = color == eTagColor::blue || color == eTagColor::gold || color == eTagColor::red;
    if (const Ref<UILabel> caption = m_TagText->GetComponent<UILabel>(); caption && known) {
        caption->SetEffectColor(UIColor::GetColor(UIEquipQuickSelectionItem::TagOutlineCode(color)));
    }
    m_TagText->SetText(text_key);
}

void UICardSmallQuickSelectionItem::SetEnable(bool enable) {
    m_DisableImg->SetEnabled(!enable);
    m_collider->SetEnabled(enable);
}

void UICardSmallQuickSelectionItem::SetRedBlock(bool show) {
    m_RedBlockImg->SetEnabled(show);
}

void UICardSmallQuickSelectionItem::SetBanMark(bool show) {
    m_BanMark->SetEnabled(show);
}

void UICardSmallQuickSelectionItem::OnClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mCallback) mCallback(this);
}

}  // namespace zqd

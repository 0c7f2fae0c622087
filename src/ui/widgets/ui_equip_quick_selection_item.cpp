#include "ui/widgets/ui_equip_quick_selection_item.h"

#include "app/localize_text.h"
#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"

namespace zqd {

ZQD_DESCRIBE(UIEquipQuickSelectionItem) {
    ZQD_FIELDS(m_CheckIcon, m_SelectedFrame, m_Tag, m_TagText, m_DisableImg, m_collider, m_RedBlockImg, m_BanMark);
    ZQD_HANDLERS(OnClick);
}

const char* UIEquipQuickSelectionItem::TagOutlineCode(eTagColor color) {
    switch (color) {
        case UIEquipQuickSelectionItem::eTagColor::blue: return "503C6E";
        case UIEquipQuickSelectionItem::eTagColor::gold: return "6E4620";
        case UIEquipQuickSelectionItem::eTagColor::red: return "680E00";
    }
    return "6E4620";
}

void UIEquipQuickSelectionItem::Init(delegateSelected callback) {
    mCallback = std::move(callback);
    UIEquipListItem::Init();
    SetChecked(false);
    SetSelected(false);
    SetTag(false, eTagColor::gold, "");
    SetEnable(true);
    SetRedBlock(false);
    SetBanMark(false);
}

void UIEquipQuickSelectionItem::UnInit() {
    mCallback = nullptr;
    UIEquipListItem::UnInit();
}

void UIEquipQuickSelectionItem::SetChecked(bool checked) {
    m_CheckIcon->SetAlpha(checked ? 1 : 0);
}

void UIEquipQuickSelectionItem::SetSelected(bool selected) {
    m_SelectedFrame->SetAlpha(selected ? 1 : 0);
}

void UIEquipQuickSelectionItem::SetTag(bool enable, eTagColor color, const std::string& text_key) {
    if (!enable) {
        m_Tag->SetAlpha(0);
        m_TagText->SetText("");
        return;
    }
    m_Tag->SetAlpha(1);
    m_Tag->SetSpriteName(Format("img_tag_{0}", color));
    if (const Ref<UILabel> caption = m_TagText->GetComponent<UILabel>()) {
        caption->SetEffectColor(UIColor::GetColor(TagOutlineCode(color)));
    }
    m_TagText->SetText(text_key);
}

void UIEquipQuickSelectionItem::SetEnable(bool enable) {
    m_DisableImg->SetEnabled(!enable);
    m_collider->SetEnabled(enable);
}

void UIEquipQuickSelectionItem::SetRedBlock(bool enable) {
    m_RedBlockImg->SetEnabled(enable);
}

void UIEquipQuickSelectionItem::SetBanMark(bool enable) {
    m_BanMark->SetEnabled(enable);
}

void UIEquipQuickSelectionItem::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mCallback(this);
}

}  // namespace zqd

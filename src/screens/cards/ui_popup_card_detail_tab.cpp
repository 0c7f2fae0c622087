/*
 * Switches a tab's look and shows or hides its body to match. A click is only reported to the
 * popup, which answers by calling Selected; the tab never selects itself. Init must come before
 * Selected, since it hands the body the popup link.
 */
#include "screens/cards/ui_popup_card_detail_tab.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "screens/cards/ui_popup_card_detail_body_base.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"

namespace zqd {

namespace {

struct TabLook {
    float button_alpha;
    Color top;
    Color bottom;
};

const TabLook kUnselected{0.01f, Color::Rgb(0x9C8864), Color::Rgb(0xEDD6AC)};
const TabLook kSelected{1.0f, Color::Rgb(0xC4BF9C), Color::Rgb(0xFFFFFF)};

}  // namespace

ZQD_DESCRIBE(UIPopupCardDetailTab) {
    ZQD_FIELDS(m_Button, m_Label, m_Body, m_IsDefaultSelected);
    ZQD_HANDLERS(OnClick);
}

void UIPopupCardDetailTab::Init(Ref<CardDetailPopupLink> popup) {
    mPopupDetail = std::move(popup);
    // The look is applied directly, because Selected(false) would return early on a state that is
    // already false. The body is initialised but not shown.
    mIsSelected = false;
    ShowState();
    m_Body->Init(mPopupDetail);
}

void UIPopupCardDetailTab::Selected(bool selected) {
    // Keeps Show and Hide from running twice in a row for the same state.
    if (selected == mIsSelected) return;
    mIsSelected = selected;
    ShowState();
    selected ? m_Body->Show() : m_Body->Hide();
}

void UIPopupCardDetailTab::UnInit() {
    // From here on a click still sounds but reaches no popup.
    mPopupDetail = nullptr;
    m_Body->UnInit();
}

void UIPopupCardDetailTab::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (mPopupDetail) mPopupDetail->OnClickedTab(this, false);
}

void UIPopupCardDetailTab::ShowState() {
    const TabLook& look = mIsSelected ? kSelected : kUnselected;
    m_Button->SetAlpha(look.button_alpha);
    UIColor::SetLabelTextGradientColor(m_Label, look.top, look.bottom);
}

}  // namespace zqd

/*
 * Labels a step button with its piece count and hands a tap to the enchant page, passing the
 * button itself so that the page can read CardPieceCount; a tap does not light the button, which
 * is done through SetupOn.
 */
#include "screens/cards/ui_card_enchant_card_piece_pick_radio_button.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "screens/cards/page_card_enchant.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

ZQD_DESCRIBE(UICardEnchantCardPiecePickRadioButton) {
    ZQD_FIELDS(m_On, m_RadioName);
    ZQD_HANDLERS(OnClick);
}

void UICardEnchantCardPiecePickRadioButton::Init(Ref<PAGE_CardEnchant> page, int count) {
    mPAGE_CardEnchant = std::move(page);
    CardPieceCount = count;
    m_RadioName->SetText("PAGE_CardEnchant_CardPiecePick", {count});
    // Starts unlit, so a button has to be chosen explicitly after Init.
    SetupOn(false);
}

void UICardEnchantCardPiecePickRadioButton::SetupOn(bool on) {
    m_On->SetAlpha(on ? 1.0f : 0.0f);
}

void UICardEnchantCardPiecePickRadioButton::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPAGE_CardEnchant) mPAGE_CardEnchant->OnRadioButtonClicked(this);
}

}  // namespace zqd

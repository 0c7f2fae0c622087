/*
 * Fills both decks, the description and the record of a finished battle, then evens out the two
 * result labels and, for a draw, gives the losing side the winner's look. SetShow switches the
 * alpha at once, without a fade, and the button closes the panel.
 */
#include "screens/results/ui_battle_result_pvp.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_battle_result_user_deck.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_UI_TEMPLATE(UI_BattleResult_PvP, "UI_BattleResult_PvP");
ZQD_DESCRIBE(UI_BattleResult_PvP) {
    ZQD_FIELDS(m_Root, m_WinDeck, m_DefeatDeck, m_Description, m_RecordText);
    // Prefabs may leave these out, so Setup tests them before use.
    ZQD_OPTIONAL_FIELDS(m_WinText, m_DefeatLeaf, m_DefeatText);
    ZQD_HANDLERS(OnClickedOk);
}

void UI_BattleResult_PvP::Setup(const List<Shared<Card>>& win_cards, const List<Shared<Card>>& defeat_cards,
                                const PlayerText& win_nickname, const PlayerText& defeat_nickname, int win_count,
                                int defeat_count, bool is_draw) {
    m_WinDeck->Setup(win_nickname, win_cards);
    m_DefeatDeck->Setup(defeat_nickname, defeat_cards);
    const Ref<UILabel>& win_label = m_WinDeck->m_ResultText;
    const Ref<UILabel>& defeat_label = m_DefeatDeck->m_ResultText;
    // Runs after both decks are set up, as the labels belong to them. The deck with the narrower
    // label receives the wider one: with widths of 120 and 90 the defeat deck is given the win
    // label. Equal widths need no change.
    if (win_label && defeat_label) {
        if (win_label->Width() > defeat_label->Width()) {
            m_DefeatDeck->SetResultIconWidth(win_label);
        } else if (win_label->Width() < defeat_label->Width()) {
            m_WinDeck->SetResultIconWidth(defeat_label);
        }
    }
    if (is_draw) {
        for (const Ref<UISpriteMulti>& leaf : m_DefeatLeaf) {
            if (leaf) leaf->SetActiveIndex(1);
        }
        // Both are needed, because the colour is copied from the win text.
        if (m_DefeatText && m_WinText) {
            m_DefeatText->SetText("POPUP_BattleResult_PvP_Win");
            m_DefeatText->SetColor(m_WinText->GetColor());
        }
    }
    // The name is wrapped in its colour before it goes into the sentence, so only the name is
    // tinted.
    m_Description->SetText("POPUP_BattleResult_PvP_Description",
                           {UIColor::GetColorizePreSetString(defeat_nickname.ToString(), "WhiteGra")});
    m_RecordText->SetText("POPUP_BattleResult_PvP_Record", {win_count, defeat_count});
}

void UI_BattleResult_PvP::SetShow(bool show) {
    m_Root->SetAlpha(show ? 1.0f : 0.01f);
}

void UI_BattleResult_PvP::OnClickedOk() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    InvokeClose();
}

void UI_BattleResult_PvP::Uninit() {
    // Both decks are shut down before the base class.
    m_WinDeck->UnInit();
    m_DefeatDeck->UnInit();
    UIBase::Uninit();
}

}  // namespace zqd

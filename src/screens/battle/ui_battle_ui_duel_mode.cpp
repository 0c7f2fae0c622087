/*
 * Runs the versus display of a duel: set-up hides the frame and prepares each plate, the battle's
 * start reveals the frame and hands over the decks, and chat goes to each plate. Anchors are
 * placed last in set-up, since they need the HUD that the base stores.
 */
#include "screens/battle/ui_battle_ui_duel_mode.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_vs_user.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_UIDuelMode) {
    ZQD_FIELDS(m_AnchorTC, m_VSFrame, m_VSRoot, m_VSUsers);
}

void UIBattle_UIDuelMode::UIInit(Ref<PAGE_Battle> page, eBattleMode mode, Ref<UIBattle_UI> hud) {
    UIBattle_UIModeBase::UIInit(std::move(page), mode, hud);
    m_VSFrame->SetAlpha(0);
    for (int i = 0; i < m_VSUsers.Count(); ++i) m_VSUsers[i]->Init(mode, i == 1);
    FitToHud();
}

void UIBattle_UIDuelMode::PlaceAnchors() {
    PlaceOn(m_AnchorTC, mBattleUI->m_AnchotTC);
}

void UIBattle_UIDuelMode::UIUnInit() {
    for (const Ref<UIBattle_VSUser>& user : m_VSUsers) user->UnInit();
    UIBattle_UIModeBase::UIUnInit();
}

void UIBattle_UIDuelMode::BattleStart(Ref<UIBattle_Deck> deck_bottom, Ref<UIBattle_Deck> deck_top) {
    m_VSFrame->SetAlpha(1);
    // Entry 0 takes the bottom deck and entry 1 the top one, so the list needs at least two.
    m_VSUsers[0]->BattleStart(deck_bottom);
    m_VSUsers[1]->BattleStart(deck_top);
}

void UIBattle_UIDuelMode::OnBattleChat(const Shared<CS_Chatting>& message) {
    for (const Ref<UIBattle_VSUser>& user : m_VSUsers) user->OnChatMessage(message);
}

}  // namespace zqd

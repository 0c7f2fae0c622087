/*
 * Switches the duel page between its two steps and passes refreshes, the back key and the page's
 * back on to whatever shows. Begin picks the step from a flag in the player data, and GoToEnter
 * and GoToRound end the step that shows before they begin the other. The battle panel lies over
 * the round step, so it is refreshed together with that step and closed first when the player goes
 * back.
 */
#include "screens/pvp/duel2/page_duel2.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "screens/pvp/duel2/ui_page_duel2_popup_battle.h"
#include "screens/pvp/duel2/ui_page_duel2_step_enter.h"
#include "screens/pvp/duel2/ui_page_duel2_step_round.h"
#include "system/save/save_data.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_Duel2) {
    ZQD_FIELDS(m_StepEnter, m_StepRound, m_PopupBattle);
}

PAGE_Duel2::CDuel2Memory& PAGE_Duel2::Duel2Memory() {
    // Built at the first call and kept until the program ends. Callers get a reference, so they
    // all read and change the same object.
    static CDuel2Memory memory;
    return memory;
}

std::string PAGE_Duel2::GetDeckIndexSpriteName(int deck_group_idx) {
    return Format("img_DeckNumber_{0}", ToText(deck_group_idx, "0#"));
}

Routine PAGE_Duel2::PostInit() {
    m_StepEnter->Init(Ref<PAGE_Duel2>(this));
    m_StepRound->Init(Ref<PAGE_Duel2>(this));
    m_PopupBattle->Init(Ref<PAGE_Duel2>(this));
    co_await NextFrame();
}

void PAGE_Duel2::Begin() {
    PageBase::Begin();
    if (PlayerDuel2Data::Instance().HasFlag(eDuel2Flag::EnterSet)) {
        GoToEnter();
    } else {
        GoToRound();
    }
}

void PAGE_Duel2::UnInit() {
    PageBase::UnInit();
    m_StepEnter->UnInit();
    m_StepRound->UnInit();
    m_PopupBattle->UnInit();
}

void PAGE_Duel2::Refresh() {
    PageBase::Refresh();
    if (m_StepEnter->IsShow()) m_StepEnter->Refresh();
    if (m_StepRound->IsShow()) {
        m_StepRound->Refresh();
        if (m_PopupBattle->IsShow()) m_PopupBattle->Refresh();
    }
}

bool PAGE_Duel2::CloseBattlePopup() {
    if (!m_PopupBattle->IsShow()) return false;
    m_PopupBattle->OnCloseClicked();
    return true;
}

bool PAGE_Duel2::HandleBackKeyClicked() {
    // An open panel uses up the key press; the base class gets it only when there was no panel to
    // close.
    return CloseBattlePopup() || PageBase::HandleBackKeyClicked();
}

// The menu's back button has played its own sound, so the battle panel closes without one.
bool PAGE_Duel2::ProcessWhenPageBack() {
    if (!m_PopupBattle->IsShow()) return PageBase::ProcessWhenPageBack();
    m_PopupBattle->End();
    return true;
}

// The collection notices wait until the three introductions of the mode have been seen.
bool PAGE_Duel2::AutoEnableCollectionNotification() {
    const SaveUserData& save = SaveData::Instance();
    return save.ClientDialogueFlagV2_Has(eClientDialogueFlagV2::Duel2Introduce1) &&
           save.ClientDialogueFlagV2_Has(eClientDialogueFlagV2::Duel2Introduce2) &&
           save.ClientDialogueFlagV2_Has(eClientDialogueFlagV2::Duel2Introduce3);
}

void PAGE_Duel2::GoToEnter() {
    // With the two tests a repeated call changes nothing: a step that already shows is not begun a
    // second time.
    if (m_StepRound->IsShow()) m_StepRound->End();
    if (!m_StepEnter->IsShow()) m_StepEnter->Begin();
}

void PAGE_Duel2::GoToRound() {
    if (m_StepEnter->IsShow()) m_StepEnter->End();
    if (!m_StepRound->IsShow()) m_StepRound->Begin();
}

void PAGE_Duel2::OpenPopupBattle(const Shared<PlayerDuel2Data::RoundContainer>& round) {
    m_PopupBattle->Open(round);
}

}  // namespace zqd

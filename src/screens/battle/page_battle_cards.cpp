/*
 * Ties a card's turn on the battle page to the tutorials, and clears the command UI when a card
 * dies. The two guide routines read a step string kept in BattleData, show the guide that belongs
 * to it and write the next step. The command input host moves the same strings on in between, so a
 * change to a step name has to be made on both sides.
 */
#include "battle/battle.h"
#include "battle/card.h"
#include "player/battle_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "tables/dialogue_guide_info.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/services/tutorial.h"

namespace zqd {

// What a card's turn asks of the page, and what the page does at a card's death and resurrection.

// The guides of the tutorials that point at a skill once the commands are open. The step moves on only when the
// guide was shown.
Routine PAGE_Battle::TurnPlaybackHost::ShowCommandGuides(Shared<WaitEventDelegate> wait) {
    BattleData& data = BattleData::Instance();
    Tutorial& tutorial = Tutorial::Current();
    // Returns false when the guide row, the command container or the row's skill command is
    // missing. The caller then leaves the step as it is, and the guide is tried again at the next
    // call.
    const auto guide_on_skill = [this, &tutorial](int scene, int step, bool auto_close) {
        const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, step);
        if (!row || !mPage.m_CommandContainer) return false;
        const Ref<UIBattle_Command> command = mPage.m_CommandContainer->FindSkillCommand(row->GuideValue);
        if (!command) return false;
        tutorial.Guide(scene, step, &command->Object(), auto_close);
        return true;
    };
    if (mPage.GetBattle()->BattleMode() == eBattleMode::Prolog) {
        if (data.PrologSceneStep == "103_0") {
            if (guide_on_skill(103, 1, false)) data.PrologSceneStep = "103_1";
        } else if (data.PrologSceneStep == "103_2_1") {
            if (guide_on_skill(103, 3, false)) data.PrologSceneStep = "103_3";
        } else if (data.PrologSceneStep == "103_5") {
            tutorial.TalkWait(104, wait, true, true, false);
            // Talk 104 has to end before the guide on the skill appears.
            co_await WaitFor(wait);
            if (guide_on_skill(104, 1, false)) data.PrologSceneStep = "104_1";
        }
        co_return;
    }
    if (!IsGuideEnable(2)) co_return;
    if (data.GuideSceneStep == "301_0") {
        if (guide_on_skill(301, 1, true)) data.GuideSceneStep = "301_1";
    } else if (data.GuideSceneStep == "301_3") {
        if (guide_on_skill(301, 4, true)) data.GuideSceneStep = "301_4";
    }
}

// The guide that points at the auto button; it shows only while the battle allows automatic play.
Routine PAGE_Battle::TurnPlaybackHost::ShowAutoButtonGuide(Shared<WaitEventDelegate> wait) {
    BattleData& data = BattleData::Instance();
    if (data.GuideSceneStep != "341_0" || !mPage.IsAutoBattleGuideEnable()) co_return;
    mPage.SetIsCurrentAutoBattle(false);
    mPage.GetBattle()->SetBattleFlag(eBattleFlags::CannotAuto, true);
    if (mPage.m_BattleUI) mPage.m_BattleUI->AutoButtonUpdateAll();
    // The step moves before the wait, so a second call made while the talk is open stops at the
    // check above. TakeAutoBattleGuide accepts the switch to Auto only at 341_1.
    data.GuideSceneStep = "341_1";
    Tutorial::Current().TalkWait(341, wait, true, true, false);
    co_await WaitFor(wait);
    Tutorial::Current().Guide(341, 1, mPage.m_BattleUI ? mPage.m_BattleUI->m_Guide_AutoButton : nullptr, true);
}

void PAGE_Battle::OnDead(Card& card) {
    for (const Ref<UIBattle_Deck>& deck_view : m_CardDecks)
        if (deck_view) deck_view->OnDead(card);
    if (!mActionsControl.ActiveCard()) return;
    // The death of a card other than the active one is left to the command input. Past this line
    // the active card itself has died, so its open command and item lists are closed and the
    // selection is dropped.
    if (mActionsControl.ActiveCard()->GetCard().Get() != &card) return mActionsControl.CommandInput().OnCardDied(card);
    if (m_CommandContainer) m_CommandContainer->Close(nullptr);
    if (m_UseItemCmdContainer) m_UseItemCmdContainer->Close(nullptr);
    CommandUnSelect();
    if (!GetBattle()->WithServerSide()) mFlowControl.SetTimePause(false);
}

void PAGE_Battle::OnResurrection(Card& card) {
    for (const Ref<UIBattle_Deck>& deck_view : m_CardDecks)
        if (deck_view) deck_view->OnResurrection(card);
}

}  // namespace zqd

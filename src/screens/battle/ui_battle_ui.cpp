#include "screens/battle/ui_battle_ui.h"

#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/battle/page_battle.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_UI) {
    ZQD_OPTIONAL_FIELDS(m_BossAlertWidget, m_BossAlertTween);
}

void UIBattle_UI::Init(Ref<PAGE_Battle> page) {
    mPageBattle = std::move(page);
    mBattleUIStarted = false;
}

void UIBattle_UI::UnInit() {
    mPageBattle = nullptr;
}

void UIBattle_UI::PlayBattleStart(const std::string& /*text*/, const Shared<WaitEventDelegate>& /*wait*/,
                                  const std::string& /*anim*/) {
    NotBuilt("battle banners");
}

void UIBattle_UI::BattleUIStart(Ref<UIBattle_Deck> /*self_deck*/, Ref<UIBattle_Deck> /*enemy_deck*/) {
    mBattleUIStarted = true;
}

void UIBattle_UI::BattleUINextStep(Ref<UIBattle_Deck> /*self_deck*/, Ref<UIBattle_Deck> /*enemy_deck*/,
                                   int /*curr_step*/) {}

void UIBattle_UI::UpdateBattleStep(int /*enemy_step*/, int /*my_step*/) {}

void UIBattle_UI::SetupWatingDecks(const Shared<CardDeck>& /*next_my_deck*/,
                                   const Shared<CardDeck>& /*next_enemy_deck*/) {}

void UIBattle_UI::BattleFinished() {}

void UIBattle_UI::SetAlphaUIMode(float /*alpha*/) {}

void UIBattle_UI::UpdateBattleSpeed(int /*speed_idx*/) {}

void UIBattle_UI::OnAutoBattleClicked() {
    if (mPageBattle) mPageBattle->SetAutoBattle(!mPageBattle->IsCurrentAutoBattle());
}

void UIBattle_UI::AutoButtonUpdateAll() {}

void UIBattle_UI::_OnPauseClicked(bool /*ignore_dialogue_check*/) {
    NotBuilt("pause menu");
}

void UIBattle_UI::OnPauseClose() {
    mIsPause = false;
}

void UIBattle_UI::ShowBattleCardInfo(Ref<UIBattle_Card> /*battle_card*/) {
    NotBuilt("card information panel");
}

void UIBattle_UI::HideBattleCardInfo() {
    mIsOpenCardInfo = false;
}

void UIBattle_UI::ShowNetworkStatePopup(bool /*show*/) {}

void UIBattle_UI::HideCommandWaiting(bool /*is_self*/) {}

void UIBattle_UI::SetRewardTotals(int gold, int item_count) {
    mGoldValue = gold;
    mRewardItemCountValue = item_count;
}

}  // namespace zqd

#include "base/log.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "net/packets/battle_action.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_card_large.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_text_container.h"
#include "screens/battle/ui_battle_top.h"

namespace zqd {

// The playback of a card's turn: its activation, casting and fire. These forms play the model's card actions at once;
// the card views' own playback takes their place.

Routine PAGE_Battle::PlainPlayback(Shared<BattleAction> action, std::string name, bool send_to_server) {
    mBattle->CurrentBattleAction = action->action_type;
    mBattleClickEnable = false;
    co_await DoRoutine_DeckActions();
    CommandUnSelect();
    mBattle->PUSH_BattleAction(action);
    mBattleClickEnable = true;
    mTimePause = false;
    CheckFinishedActionProcess(name, send_to_server);
}

Routine PAGE_Battle::Process_CardActivated(int deck_idx, int card_idx, Shared<BattleAction> action) {
    NotBuilt("card activation playback");
    if (action) mBattle->CurrentBattleAction = action->action_type;
    const Ref<UIBattle_Deck> deck_view = GetBattleDeck(deck_idx);
    const Ref<UIBattle_Card> card = deck_view->GetCard(card_idx);
    if (action) mBattle->PUSH_BattleAction(action);
    if (!card || card->GetCard()->IsDead()) {
        mTimePause = false;
        co_return;
    }
    if (deck_view->IsEnemy() || mIsCurrentAutoBattle) {
        co_await AI_Fire(card);
        co_return;
    }
    mActiveCard = card;
    card->SetSelected(true);
    m_CommandContainer->Open(card, nullptr, true);
    mCommandSelectEnable = true;
    mBackgroundClickEnable = true;
    CheckFinishedActionProcess("Process_CardActivated", false);
}

Routine PAGE_Battle::Process_ActiveCardChange(int deck_idx, int card_idx) {
    NotBuilt("change of the active card");
    co_await Process_CardActivated(deck_idx, card_idx, nullptr);
}

Routine PAGE_Battle::Process_AcitveCardDeactive() {
    NotBuilt("holding back the active card");
    mTimePause = false;
    co_return;
}

Routine PAGE_Battle::Process_CastingSkill(Shared<BattleAction> action) {
    NotBuilt("casting playback");
    return PlainPlayback(action, "Process_CastingSkill", true);
}

Routine PAGE_Battle::Process_CastingEndSkill(Shared<BattleAction> action) {
    NotBuilt("casting playback");
    return PlainPlayback(action, "Process_CastingEndSkill", true);
}

float PAGE_Battle::ShowBattleText(Ref<UIBattle_Card> card, const Shared<CardAction>& action, float start_delay,
                                  bool& forced_waiting) {
    const Ref<UIBattle_TextContainer> container = m_BattleTop ? m_BattleTop->TextContainer() : nullptr;
    if (!card || !action || !container) return start_delay;

    const bool large = card->IsCardLarge();
    const bool enemy = card->IsEnemy();
    UIBattle_TextContainer::TextTarget target;
    target.transform = &card->Object();
    target.scale = container->TextScaleOf(large, enemy);
    // A large card that does not wait for its texts takes them along as it shrinks back to the board.
    if (large && !card->BattleTextWaiting() && card->CardLarge()) {
        target.dynamic_scale = &card->CardLarge()->Object();
        target.dynamic_end = container->DynamicScaleEnd(enemy);
    }
    target.card = card->GetCard();
    target.play_mark_effect = [&card](eCARD_STATE_TYPE state, int count, float delay) {
        return card->PlayMarkEffect(state, count, delay);
    };
    target.take_hit = [&card](int hit, float delay) { card->SetHpMonitor(-hit, -hit, true, delay, true); };
    return container->ShowBattleText(target, *action, start_delay, forced_waiting);
}

void PAGE_Battle::OnDead(Card& card) {
    (void)card;
    NotBuilt("deck views hearing of a death");
    if (!mActiveCard || mActiveCard->GetCard().Get() != &card) return;
    if (m_CommandContainer) m_CommandContainer->Close(nullptr);
    if (m_UseItemCmdContainer) m_UseItemCmdContainer->Close(nullptr);
    CommandUnSelect();
    if (!mBattle->WithServerSide()) mTimePause = false;
}

void PAGE_Battle::OnResurrection(Card& /*card*/) {
    NotBuilt("deck views hearing of a resurrection");
}

}  // namespace zqd

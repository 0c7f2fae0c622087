#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/card.h"
#include "net/packets/battle_action.h"
#include "screens/battle/ui_battle_buff.h"
#include "tests/screens/battle_page_fixture.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {
namespace {

class BattleCardViewTest : public LoadedBattlePageTest {
protected:
    BattleCardViewTest() {
        page_->SetActionPause(true);
        view_ = CardView(0, 0);
        card_ = view_->GetCard();
    }

    Shared<CardAction> Action(eCardActionType type, int skill_index = 0) const {
        const Shared<CardAction> action = card_->NewAction(type);
        action->skill_index = static_cast<uint8_t>(skill_index);
        return action;
    }
    void Queue(std::initializer_list<Shared<CardAction>> actions) const {
        for (const Shared<CardAction>& action : actions) card_->AddCardAction(action);
    }

    Ref<UIBattle_Card> view_;
    Shared<Card> card_;
};

TEST_F(BattleCardViewTest, ASpawnedCardShowsItsHitPoints) {
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    view_->Spawn(wait, false);
    view_->Begin(wait);
    Step();
    EXPECT_FLOAT_EQ(view_->HPBarValue(), static_cast<float>(card_->m_HP()) / static_cast<float>(card_->HPMax()));
    EXPECT_EQ(view_->HPText(), std::to_string(card_->m_HP()) + "/" + std::to_string(card_->HPMax()));
    WaitEventDelegate::Release(wait);
}

}  // namespace
}  // namespace zqd

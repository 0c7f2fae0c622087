/*
 * Passes each call on to the player's side and, where the layout has one, the enemy's. Its own
 * work is `SetPlayerCardsOrder`, which rewrites the card list in the player's record and has the
 * side reload it.
 */
#include "ui/widgets/ui_battle_damage_meter_base.h"

#include "battle/card_meter.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "ui/widgets/ui_battle_damage_meter.h"
#include "ui/widgets/ui_battle_damage_meter_player.h"

namespace zqd {

ZQD_DESCRIBE(UIBattleDamageMeterBase) {
    ZQD_FIELDS(m_Root, m_Player);
    ZQD_OPTIONAL_FIELDS(m_Enemy);
}

void UIBattleDamageMeterBase::Init(Ref<UI_BattleDamageMeter> panel, const Shared<C_BattleDamageMeterDeckData>& player,
                                   const Shared<C_BattleDamageMeterDeckData>& enemy) {
    // `panel` is moved from here, so the sides must be given the member.
    mBattleDamageMeter = std::move(panel);
    m_Player->Init(mBattleDamageMeter, player);
    if (m_Enemy) m_Enemy->Init(mBattleDamageMeter, enemy);
}

void UIBattleDamageMeterBase::UnInit() {
    m_Player->UnInit();
    if (m_Enemy) m_Enemy->UnInit();
    mBattleDamageMeter = nullptr;
}

void UIBattleDamageMeterBase::Refresh(eCardMeterTypeFlag type, bool first) {
    m_Player->Refresh(type, first);
    if (m_Enemy) m_Enemy->Refresh(type, first);
}

void UIBattleDamageMeterBase::SetPlayerCardsOrder(const List<int64_t>& order) {
    const Shared<C_BattleDamageMeterDeckData>& record = m_Player->DamageMeterData();
    if (order.IsEmpty() || !record || !record->card_list) return;
    // A copy, since found cards are taken out of it while the record's own list stays whole until
    // the end.
    List<Shared<C_BattleDamageMeterCardData>> remaining = *record->card_list;
    List<Shared<C_BattleDamageMeterCardData>> slots;
    for (int i = 0; i < remaining.Count(); ++i) slots.Add(nullptr);
    // An entry's position is the slot its card goes to. For cards of players 1, 2 and 3 and the
    // order 3, 0, 1, card 3 takes the first slot and card 1 the third; card 2 fills the gap,
    // giving 3, 2, 1.
    for (int p = 0; p < order.Count(); ++p) {
        if (order[p] <= 0) continue;
        for (int i = 0; i < remaining.Count(); ++i) {
            if (!remaining[i] || remaining[i]->player_idx != order[p]) continue;
            // A card whose position lies beyond the slots stays in `remaining` and fills a gap
            // later.
            if (p < slots.Count()) {
                slots[p] = remaining[i];
                remaining.RemoveAt(i);
            }
            // One entry places one card; a repeated number finds that player's next card, as the
            // first has been removed.
            break;
        }
    }
    int next = 0;
    for (Shared<C_BattleDamageMeterCardData>& slot : slots) {
        if (!slot && next < remaining.Count()) slot = remaining[next++];
    }
    List<Shared<C_BattleDamageMeterCardData>> ordered;
    for (const auto& slot : slots) {
        if (slot) ordered.Add(slot);
    }
    *record->card_list = ordered;
    m_Player->ReloadShownCards();
}

}  // namespace zqd

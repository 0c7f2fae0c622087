/*
 * Fills one side of a damage meter from a deck record and pairs its card slots with the cards of
 * the chosen deck group. Init stores the record, collects the group numbers and finds the slots;
 * Refresh then gives slot i the entry i of the current card list, so that list must be settled
 * before it runs. ShowGroup narrows the list to one group, and both a tab click and
 * ReloadShownCards go through it when there are two groups or more.
 */
#include "ui/widgets/ui_battle_damage_meter_player.h"

#include <algorithm>

#include "base/guards.h"
#include "battle/card_meter.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "ui/widgets/ui_battle_damage_meter.h"
#include "ui/widgets/ui_battle_damage_meter_card.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

ZQD_DESCRIBE(UIBattleDamageMeterPlayer) {
    ZQD_FIELDS(m_PlayerName, m_PlayerGrid);
    ZQD_OPTIONAL_FIELDS(m_PlayerDeckTabManager, m_PlayerDeckTabButton);
}

// Rebuilds the list from nothing and draws nothing itself: the slots change at the next Refresh.
// Without a record the list is simply left empty.
void UIBattleDamageMeterPlayer::ShowGroup(uint8_t group) {
    mCurrentPlayerDeckGroupIDX = group;
    mCurrentDeckGroupDamageMeterCardDataList.Clear();
    if (!mDamageMeterDeckData) return;
    for (const auto& card : OrEmpty(mDamageMeterDeckData->card_list)) {
        if (card && card->deck_group_idx == group) mCurrentDeckGroupDamageMeterCardDataList.Add(card);
    }
}

void UIBattleDamageMeterPlayer::Init(Ref<UI_BattleDamageMeter> panel,
                                     const Shared<C_BattleDamageMeterDeckData>& record) {
    mCurrentPlayerDeckGroupIDX = 1;
    mBattleDamageMeter = std::move(panel);
    mDamageMeterDeckData = record;
    mCurrentDeckGroupDamageMeterCardDataList.Clear();
    mCurrentDeckGroupIDXList.Clear();
    if (record) {
        mCurrentDeckGroupDamageMeterCardDataList = OrEmpty(record->card_list);
        if (m_PlayerDeckTabManager && m_PlayerDeckTabManager->m_Root) {
            // Takes each group number once, in the order met: cards in groups 2, 1, 2 give 2, 1,
            // which the sort turns into 1, 2. The tabs stand for places in this list, so the first
            // tab shows the lowest number.
            for (const auto& card : OrEmpty(record->card_list)) {
                if (card && !mCurrentDeckGroupIDXList.Contains(card->deck_group_idx))
                    mCurrentDeckGroupIDXList.Add(card->deck_group_idx);
            }
            std::sort(mCurrentDeckGroupIDXList.begin(), mCurrentDeckGroupIDXList.end());
            if (!mCurrentDeckGroupIDXList.IsEmpty()) mCurrentPlayerDeckGroupIDX = mCurrentDeckGroupIDXList[0];
            if (mCurrentDeckGroupIDXList.Count() >= 2) {
                m_PlayerDeckTabManager->m_Root->SetAlpha(1);
                m_PlayerDeckTabManager->Init(Bind(this, &UIBattleDamageMeterPlayer::OnTabButtonChangeCallback));
                m_PlayerDeckTabManager->Begin(0);
                // The tab callback returns at once when is_begin is set, so the first group is
                // picked here and not left to it.
                ShowGroup(mCurrentPlayerDeckGroupIDX);
            } else {
                m_PlayerDeckTabManager->m_Root->SetAlpha(0);
            }
        }
        m_PlayerName->SetText(PlayerText(record->user_name));
    }
    // Inactive slots are included because Refresh switches off those without a card, and a later
    // Init must still find them.
    mPlayerCardObjs = m_PlayerGrid->GetComponentsInChildren<UIBattleDamageMeterCard>(Inactive::Include);
    for (const Ref<UIBattleDamageMeterCard>& slot : mPlayerCardObjs) slot->Init(mBattleDamageMeter);
}

void UIBattleDamageMeterPlayer::ReloadShownCards() {
    if (!mDamageMeterDeckData) return;
    // The same choice as in Init: with fewer than two groups the whole card list is shown
    // unfiltered. The group numbers stay those that Init collected.
    if (mCurrentDeckGroupIDXList.Count() >= 2) {
        ShowGroup(mCurrentPlayerDeckGroupIDX);
    } else {
        mCurrentDeckGroupDamageMeterCardDataList = OrEmpty(mDamageMeterDeckData->card_list);
    }
}

void UIBattleDamageMeterPlayer::UnInit() {
    mCurrentDeckGroupDamageMeterCardDataList.Clear();
    if (m_PlayerDeckTabManager) m_PlayerDeckTabManager->UnInit();
    for (const Ref<UIBattleDamageMeterCard>& slot : mPlayerCardObjs) slot->UnInit();
    mDamageMeterDeckData = nullptr;
}

void UIBattleDamageMeterPlayer::Refresh(eCardMeterTypeFlag type, bool first) {
    // One scale for both sides and every group.
    int max_value = 0;
    // If the largest value is 400 on this side and 1000 on the other, both draw against 1000, so
    // their bars can be compared. Without a panel the scale stays 0.
    if (mBattleDamageMeter) {
        for (const auto& card : mBattleDamageMeter->AllBattleDamagemeterCardDataList()) {
            if (card) max_value = std::max(max_value, card->GetValue(type));
        }
    }
    for (int i = 0; i < mPlayerCardObjs.Count(); ++i) {
        const Ref<UIBattleDamageMeterCard>& slot = mPlayerCardObjs[i];
        const Shared<C_BattleDamageMeterCardData> card = mCurrentDeckGroupDamageMeterCardDataList.AtOr(i);
        slot->Object().SetActive(static_cast<bool>(card));
        if (card) slot->Setup(type, card, max_value, first);
    }
    // Comes after the loop, once it is settled which slots are active.
    m_PlayerGrid->Reposition();
}

void UIBattleDamageMeterPlayer::OnTabButtonChangeCallback(Ref<UITabButton> button, bool is_begin) {
    // The test for two groups also keeps the fixed places 0 and 1 below inside the group list.
    if (is_begin || mCurrentDeckGroupIDXList.Count() < 2 || !button) return;
    // Only the first two groups have a tab.
    if (m_PlayerDeckTabButton.Count() >= 2) {
        if (button == m_PlayerDeckTabButton[0]) {
            ShowGroup(mCurrentDeckGroupIDXList[0]);
        } else if (button == m_PlayerDeckTabButton[1]) {
            ShowGroup(mCurrentDeckGroupIDXList[1]);
        }
    }
    // Passes false so that a change of tab does not count as the meter's first showing.
    if (mBattleDamageMeter) Refresh(mBattleDamageMeter->CurrentMeterType(), false);
}

}  // namespace zqd

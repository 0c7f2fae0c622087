/*
 * Passes one deck's battle cards to a fixed row of card slots by position, then forwards updates,
 * resets and teardown to them. The slots are reused from deck to deck, so Setup clears each one
 * before filling or hiding it. An update later finds its slot by the card's idn.
 */
#include "ui/widgets/uipwdr_card_result_group.h"

#include <cmath>

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "net/packets/card_data.h"
#include "ui/widgets/uipwdr_card_result.h"

namespace zqd {

ZQD_DESCRIBE(UIPWDR_CardResultGroup) {
    ZQD_FIELDS(m_Grid, m_CardResults);
}

void UIPWDR_CardResultGroup::Init() {
    for (const Ref<UIPWDR_CardResult>& result : m_CardResults) {
        result->Init();
        result->SetActive(false);
    }
    m_Grid->Reposition();
}

// With three slots and two cards, the slot at index 2 is cleared and hidden, as is one whose entry
// is null. A NaN experience amount becomes 0 before it reaches the slot.
void UIPWDR_CardResultGroup::Setup(uint8_t deck_idx, const Records<BattleData::PrevBattleCardData>& cards) {
    mDeckIdx = deck_idx;
    for (int i = 0; i < m_CardResults.Count(); ++i) {
        const Ref<UIPWDR_CardResult>& slot = m_CardResults[i];
        slot->UnSet();
        if (i >= cards.Count() || !cards[i]) {
            slot->SetActive(false);
            continue;
        }
        const BattleData::PrevBattleCardData& card = *cards[i];
        const float amount = std::isnan(card.m_ExpAmount) ? 0.0f : card.m_ExpAmount;
        const int card_idn = card.m_CardData ? card.m_CardData->card_idn : 0;
        slot->Setup(card_idn, card.m_Level, amount, card.m_CardData);
    }
    m_Grid->RepositionLater();
}

// The first slot with the idn takes the update; without a match nothing happens.
void UIPWDR_CardResultGroup::UpdateExpAndLevel(int card_idn, float update_exp_amount, int result_level,
                                               float counting_time, const std::string& level_up_effect_id) {
    for (const Ref<UIPWDR_CardResult>& slot : m_CardResults) {
        if (slot->CardIDN() != card_idn) continue;
        slot->UpdateExpAndLevel(update_exp_amount, result_level, counting_time, level_up_effect_id);
        return;
    }
}

void UIPWDR_CardResultGroup::Reset() {
    for (const Ref<UIPWDR_CardResult>& slot : m_CardResults) slot->Reset();
}

void UIPWDR_CardResultGroup::UnInit() {
    mDeckIdx = 0;
    for (const Ref<UIPWDR_CardResult>& slot : m_CardResults) slot->UnInit();
}

}  // namespace zqd

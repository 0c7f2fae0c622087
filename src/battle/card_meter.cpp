/*
 * Records the damage and healing that cards received and adds them up by the card that caused
 * them. FillMeter stamps a meter with its causer and AddCardMeter stores it on the receiver;
 * CollectMeter reads these lists for a card or a whole deck and can mark what it has handed out.
 * Summarise goes the other way, searching the receivers' meters for each card of the own side and
 * summing by meter type. The C_ types read lists of such totals for display.
 */
#include "battle/card_meter.h"

#include <algorithm>

#include "base/checked.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/list_or_none.h"
#include "net/packets/card_data.h"
#include "net/packets/content_server.h"

namespace zqd {
namespace {

using Totals = SharedList<Shared<CS_BattleDamageMeterData>>;

Shared<CS_BattleDamageMeterData> TotalOf(const Totals& totals, eCardMeterTypeFlag type) {
    // Compares the whole type, not single flags, and treats a missing list as empty.
    return OrEmpty(totals).Find(
        [&](const Shared<CS_BattleDamageMeterData>& total) { return total->meter_type == type; });
}

void AddTo(Totals& totals, const CardMeterBase& meter) {
    // The list is made on the first meter, so a card that caused nothing keeps a null list.
    if (!totals) totals = ShareList<Shared<CS_BattleDamageMeterData>>();
    Shared<CS_BattleDamageMeterData> total = TotalOf(totals, meter.meter_type);
    if (!total) (total = totals->Add(MakeShared<CS_BattleDamageMeterData>()))->meter_type = meter.meter_type;
    const int amount = meter.meter_type == eCardMeterTypeFlag::Heal ? meter.GetHeal() : meter.GetDamage();
    // Sums rather than keeping the largest: meters of 300 and 200 of one type make 500, and the
    // sum stops at the int limit.
    total->total_value = SaturatingAdd(total->total_value, amount);
}

// Healing is found on the own cards, and damage on the enemy's.
Battle::MeterSummary Summarise(const List<const CardDeck*>& own, const List<const CardDeck*>& enemies,
                               eCardMeterTypeFlag kinds) {
    List<Shared<CardMeterBase>> meters;
    const auto collect = [&](const List<const CardDeck*>& decks, eCardMeterTypeFlag wanted) {
        for (const CardDeck* deck : decks) {
            for (const Shared<Card>& card : deck->CardList())
                meters.AddRange(OrEmpty(card->CollectMeter(wanted, false, false)));
        }
    };
    // The Heal bit goes to the own side and the other bits to the enemy side, so healing among
    // enemies is not counted.
    collect(own, kinds & eCardMeterTypeFlag::Heal);
    collect(enemies, kinds & ~eCardMeterTypeFlag::Heal);

    const Battle::MeterSummary summary = ShareList<Shared<CS_BattleDamageMeterCardData>>();
    for (const CardDeck* deck : own) {
        for (int i = 0; i < deck->CardCount(); ++i) {
            CS_BattleDamageMeterCardData& entry = *summary->Add(MakeShared<CS_BattleDamageMeterCardData>());
            entry.deck_group_idx = static_cast<uint8_t>(deck->Step);
            entry.card_idx = i;
            entry.card_idn = deck->CardList()[i]->m_CardData->card_idn;
            for (const Shared<CardMeterBase>& meter : meters) {
                // Waves can repeat an index, so the card number and the wave must agree too.
                const bool same_card = meter->owner_card_idx == i && meter->owner_card_idn == entry.card_idn;
                if (same_card && meter->deck_group_idx == entry.deck_group_idx) AddTo(entry.max_meter_list, *meter);
            }
        }
    }
    return summary;
}

List<const CardDeck*> Pointers(const Battle::Decks& decks) {
    List<const CardDeck*> pointers;
    for (const Shared<CardDeck>& deck : decks) pointers.Add(&*deck);
    return pointers;
}

}  // namespace

int C_BattleDamageMeterCardData::GetValue(eCardMeterTypeFlag type) const {
    const auto total = TotalOf(meter_list, type);
    return total ? total->total_value : 0;
}

// Starts from 0, so an empty or missing list gives 0; cards with 120, 450 and 300 give 450.
int C_BattleDamageMeterDeckData::GetMaxValue(eCardMeterTypeFlag type) const {
    int largest = 0;
    for (const auto& card : OrEmpty(card_list)) largest = std::max(largest, card->GetValue(type));
    return largest;
}

void Card::FillMeter(CardMeterBase& meter, eCardMeterTypeFlag meter_type, const Card& owner) {
    meter.meter_type = meter_type;
    meter.deck_group_idx = static_cast<uint8_t>(owner.m_CardDeck->Step);
    meter.owner_card_idx = owner.m_Index;
    meter.owner_card_idn = owner.m_CardData->card_idn;
}

void Card::AddCardMeter(Shared<CardMeterBase> meter) {
    // Numbers meters from 1 in order of arrival: with three stored, the next gets 4. Taking meters
    // out of the list would make numbers repeat.
    meter->seq = mCardMeterList.Count() + 1;
    mCardMeterList.Add(std::move(meter));
}

SharedList<Shared<CardMeterBase>> Card::CollectMeter(eCardMeterTypeFlag meter_type_flag, bool unmark_only,
                                                     bool set_mark) {
    const auto meters = mCardMeterList.FindAll([&](const Shared<CardMeterBase>& meter) {
        return HasAnyFlag(meter->meter_type, meter_type_flag) && !(unmark_only && meter->is_collect_marked);
    });
    // The meters are shared with the card, so a mark stays on its own records. The |= means a call
    // without set_mark never clears one.
    for (const Shared<CardMeterBase>& meter : meters) meter->is_collect_marked |= set_mark;
    return ListOrNone(meters);
}

SharedList<Shared<CardDeckMeterContainer>> CardDeck::CollectMeter(eCardMeterTypeFlag meter_type_flag, bool unmark_only,
                                                                  bool set_mark) const {
    List<Shared<CardDeckMeterContainer>> containers;
    for (const Shared<Card>& card : mCardList) {
        const auto meters = card->CollectMeter(meter_type_flag, unmark_only, set_mark);
        if (!meters) continue;
        containers.Add(MakeShared<CardDeckMeterContainer>(
            CardDeckMeterContainer{static_cast<uint8_t>(Step), card->m_Index, card->m_CardData->card_idn, meters}));
    }
    return ListOrNone(containers);
}

Battle::MeterSummary Battle::GetOnlyMaxDamageMeterList(const Decks& my_deck_list, const Decks& enemy_deck_list,
                                                       eCardMeterTypeFlag meter_flag) const {
    // Null means the meter is hidden, which differs from a summary whose cards have no totals.
    return HideDamageMeter() ? nullptr : Summarise(Pointers(my_deck_list), Pointers(enemy_deck_list), meter_flag);
}

Battle::MeterSummary Battle::GetOnlyMaxDamageMeterList(const CardDeck& my_deck, eCardMeterTypeFlag meter_flag) const {
    // Needs m_EnemyDeck to be set, since it is dereferenced unless the meter is hidden.
    return HideDamageMeter() ? nullptr : Summarise({&my_deck}, {&*my_deck.m_EnemyDeck}, meter_flag);
}

}  // namespace zqd

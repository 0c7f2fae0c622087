// The lists of cards that the screens show, and the strongest cards.

#include "battle/game_calculator.h"
#include "net/packets/arena_lab.h"
#include "net/packets/card_data.h"
#include "net/packets/guild_battle.h"
#include "player/player_card_data.h"
#include "player/player_guild_data.h"
#include "system/global_data.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"
#include "tables/card_pair_data_info.h"
#include "tables/card_type_info.h"

namespace zqd {

namespace {

// Returns null for a number that the tables don't know, after logging it, so callers must test the
// row and leave that card out.
Shared<CardInfo> RowToShow(int card_idn) {
    const Shared<CardInfo> row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    if (!row) LogWarning(Format("invalid CardInfo:{0}", card_idn));
    return row;
}

int TypeIDNOf(const CardInfo& row) {
    return CardTypeInfoManager::Instance().GetTypeIDNByStringID(row.CardTypeID);
}

Shared<CardPairDataInfo> PairOf(const Shared<CardInfo>& row) {
    const auto pair = MakeShared<CardPairDataInfo>();
    pair->m_Info = row;
    pair->m_CardTypeIDN = TypeIDNOf(*row);
    pair->m_CardName = GlobalData::GetLocalizeText(row->NameKey);
    return pair;
}

// Adds an owned card to the pair built from its table row. The totals are the card's own powers
// plus what CalculateAddedPower yields, so attack_power 100 with an added 12 gives 112. The sums
// saturate, so a huge bonus stops at the limit instead of wrapping round to a negative number.
Shared<CardPairDataInfo> PairOf(const Shared<CardInfo>& row, const Shared<CS_CardData>& card) {
    float hp = 0, attack = 0, defense = 0, active_time = 0;
    GameCalculator::CalculateAddedPower(*card, hp, attack, defense, active_time);
    const Shared<CardPairDataInfo> pair = PairOf(row);
    pair->m_Card = card;
    pair->m_CalculatedAttack = SaturatingAdd(card->attack_power, ToInt(attack));
    pair->m_CalculatedDefense = SaturatingAdd(card->defense_power, ToInt(defense));
    pair->m_CalculatedHP = SaturatingAdd(card->max_hp, ToInt(hp));
    return pair;
}

void RemovePairs(Records<CardPairDataInfo>& pairs, const List<int>& card_idns) {
    pairs.RemoveAll([&](const Shared<CardPairDataInfo>& pair) { return card_idns.Contains(pair->m_Info->IDN); });
}

}  // namespace

Records<CardPairDataInfo> PlayerCardData::CreatePairData(bool include_piece_data, bool collect_newcard) {
    // The exchange empties mNewCardIdnList, so each new card is marked new in one list only.
    // Without collect_newcard the numbers stay for a later call and no pair is marked.
    const List<int> new_idns = collect_newcard ? std::exchange(mNewCardIdnList, {}) : List<int>();
    Records<CardPairDataInfo> pairs;
    for (const Shared<CS_CardData>& card : mCardList) {
        if (const Shared<CardInfo> row = RowToShow(card->card_idn))
            pairs.Add(PairOf(row, card))->m_IsNew = new_idns.Contains(row->IDN);
    }
    if (!include_piece_data) return pairs;
    for (const Shared<CS_CardPieceData>& pieces : mCardPieceList) {
        // Pieces are listed only once there are enough to make the card: 30 of 50 are skipped, 50
        // of 50 are shown. Such a pair carries m_CardPiece and is given no m_Card.
        if (pieces->piece_count < pieces->product_piece_count) continue;
        if (const Shared<CardInfo> row = RowToShow(pieces->card_idn)) pairs.Add(PairOf(row))->m_CardPiece = pieces;
    }
    return pairs;
}

Records<CardPiecePairDataInfo> PlayerCardData::CreateCardPiecePairData() const {
    Records<CardPiecePairDataInfo> pairs;
    const auto add = [&](int card_idn, int count, bool is_maked) {
        // A count of zero skips the table lookup as well, so a card without pieces can't cause a
        // warning in the log.
        const Shared<CardInfo> row = count > 0 ? RowToShow(card_idn) : nullptr;
        if (row)
            pairs.Add(MakeShared<CardPiecePairDataInfo>(CardPiecePairDataInfo{row, TypeIDNOf(*row), count, is_maked}));
    };
    // Pieces of an owned card are counted in the card itself, while the others have records of
    // their own. The last argument keeps the two apart in the result.
    for (const Shared<CS_CardData>& card : mCardList) add(card->card_idn, card->card_piece, true);
    for (const Shared<CS_CardPieceData>& pieces : mCardPieceList) add(pieces->card_idn, pieces->piece_count, false);
    return pairs;
}

// Builds a card for display from its table row alone, so it need not be in mCardList. Level and
// enchant saturate to their narrow fields, so an enchant of 300 becomes 255. The experience keeps
// its default when the level table has no row for that level and grade. CalcCardAbility comes last
// because it is handed the card with these fields filled in.
Shared<CardPairDataInfo> PlayerCardData::_CreatePairDataFromInfo(const Shared<CardInfo>& info, int level, int enchant) {
    const auto card = MakeShared<CS_CardData>();
    card->card_idn = info->IDN;
    card->level = Saturate<int16_t>(level);
    card->enchant = Saturate<uint8_t>(enchant);
    if (const auto row = CardLevelExpInfoManager::Instance().GetInfoByLevel(level, info->Grade)) card->exp = row->Exp;
    GameCalculator::Instance().CalcCardAbility(*card, *info);

    const Shared<CardPairDataInfo> pair = PairOf(info);
    pair->m_Card = card;
    return pair;
}

// Applies the offer in three passes whose order matters: cards by grade, then cards by number,
// then exclusions, which win over both. The result is null both for no offer and for an offer that
// leaves no cards, so a list that is returned has at least one pair.
SharedRecords<CardPairDataInfo> PlayerCardData::CreatePairDataFromOffer(
    const Shared<CS_CardEquipOfferData>& offer_data) {
    if (!offer_data) return nullptr;
    const Records<CardInfo>& rows = CardInfoManager::Instance().Values();
    Records<CardPairDataInfo> pairs;
    for (const auto& group : OrEmpty(offer_data->managed_list)) {
        if (group->_type != eREWARD_TYPE::CardGrade) continue;
        for (const Shared<CardInfo>& row : rows) {
            if (!row->HasManagedFilter(group->manage_filter) || !group->values.Contains(row->Grade)) continue;
            pairs.Add(_CreatePairDataFromInfo(row, group->level, group->enchant));
        }
    }
    for (const auto& named : OrEmpty(offer_data->static_list)) {
        if (named->_type != eREWARD_TYPE::CardIDN) continue;
        // Earlier pairs for these cards go first, so a named card appears once, at its named
        // level. If a grade group added card 7 at level 1 and this entry names 7 at level 30, only
        // the level 30 pair remains.
        RemovePairs(pairs, named->values);
        for (const Shared<CardInfo>& row : rows) {
            if (named->values.Contains(row->IDN)) pairs.Add(_CreatePairDataFromInfo(row, named->level, named->enchant));
        }
    }
    for (const auto& excluded : OrEmpty(offer_data->exclude_list)) {
        if (excluded->_type == eREWARD_TYPE::CardIDN) RemovePairs(pairs, excluded->values);
    }
    return pairs.IsEmpty() ? nullptr : ShareList(std::move(pairs));
}

Records<CS_CardData> PlayerCardData::CardsByPower(bool without_supporters) const {
    Records<CS_CardData> cards = AllWhere(mCardList, [&](const CS_CardData& card) {
        return !without_supporters || !PlayerGuildData::Instance().IsUsingGuildSupport(card.card_idn);
    });
    // The negated key puts the strongest card first. Widening before the negation keeps the lowest
    // 32-bit value from overflowing.
    SortRecords(cards, [](const CS_CardData& card) { return -int64_t{card.fighting_power}; });
    return cards;
}

// The list is already in order of power, so the first card that reaches min_level is also the
// strongest that does. Cards in use as guild support don't count here.
Shared<CS_CardData> PlayerCardData::GetTopCard(int min_level) const {
    return FirstWhere(CardsByPower(true), [&](const CS_CardData& card) { return card.level >= min_level; });
}

int PlayerCardData::GetTopCardLevel(bool ignore_guild_supporter) const {
    int top = 0;
    // The strongest card need not have the highest level, so the whole list is searched. With no
    // cards the result is 0.
    for (const Shared<CS_CardData>& card : CardsByPower(ignore_guild_supporter)) top = std::max<int>(top, card->level);
    return top;
}

Records<CS_CardData> PlayerCardData::GetTopCardList(int get_count, bool is_remove_guild_support) const {
    const Records<CS_CardData> cards = CardsByPower(is_remove_guild_support);
    // The clamp allows any count: asking for 5 of 3 cards gives 3, and a negative count gives an
    // empty list.
    return cards.Range(0, Clamp(get_count, 0, cards.Count()));
}

}  // namespace zqd

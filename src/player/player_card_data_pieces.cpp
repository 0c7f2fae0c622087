// Card pieces, the draw that they pay for, and the rates of breaking a card into them.

#include <algorithm>

#include "base/checked.h"
#include "client/network.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "player/player_flows.h"
#include "system/halv_time.h"
#include "system/shell.h"
#include "tables/card_info.h"

namespace zqd {

namespace {

using Guarantee = CS_CardPieceExtractionGuaranteeInfo;

// The first matching rule in list order wins, whether it matches by card number, by grade or
// through HasAll. A HasAll rule therefore hides the rules after it: placed first with a rate of
// 0.5, it gives 0.5 even for a card that a later rule names. No match gives a rate of 0.
template <class Rule>
float RateFor(const SharedRecords<Rule>& rules, float Rule::*rate, int card_idn, int card_grade) {
    const Shared<Rule> found = FirstWhere(rules, [&](const Rule& rule) {
        return OrEmpty(rule.card_idns).Contains(card_idn) || OrEmpty(rule.card_grades).Contains(card_grade) ||
               rule.HasFlag(eCardExtractionDropExpFlags::HasAll);
    });
    return found ? (*found).*rate : 0;
}

}  // namespace

Shared<CS_CardPieceData> PlayerCardData::GetCardPiece(int card_idn) const {
    return FirstWith(mCardPieceList, &CS_CardPieceData::card_idn, card_idn);
}

// A card's pieces are kept in one of two places: a record in mCardPieceList, or the card_piece
// field of the owned card. The record is looked at first, and a card with neither has 0.
int PlayerCardData::GetCardPieceCount(int card_idn) const {
    if (const Shared<CS_CardPieceData> pieces = GetCardPiece(card_idn)) return pieces->piece_count;
    const Shared<CS_CardData> card = GetCard(card_idn);
    return card ? card->card_piece : 0;
}

// Cuts a chosen amount down to what is held, so 10 chosen with 4 held becomes 4. When nothing
// remains the card number is cleared too, which makes GetCardPieceExtGuaranteeOnExtraction pass
// over the slot. The return value tells whether the slot still holds a choice.
bool PlayerCardData::HoldToPiecesHeld(CS_CardPieceShortData& chosen) const {
    if (chosen.card_idn < 1) return false;
    chosen.piece_count = std::min(chosen.piece_count, GetCardPieceCount(chosen.card_idn));
    if (chosen.piece_count > 0) return true;
    chosen.card_idn = 0;
    return false;
}

int PlayerCardData::GetAllCardPieceCount() const {
    // The sum is kept in 64 bits and narrowed once at the end, so it can't overflow on the way.
    int64_t count = 0;
    for (const Shared<CS_CardPieceData>& pieces : mCardPieceList) count += pieces->piece_count;
    for (const Shared<CS_CardData>& card : mCardList) count += card->card_piece;
    return Saturate<int>(count);
}

// update_card_piece is the new total, not a difference. An owned card takes it in its own field;
// otherwise the record in mCardPieceList is changed, or created if there is none. The badges are
// refreshed after the change so that they see the new count.
void PlayerCardData::UpdateCardPiece(int card_idn, int update_card_piece, int product_cardpiece) {
    if (const Shared<CS_CardData> card = GetCard(card_idn)) {
        card->card_piece = update_card_piece;
    } else if (const Shared<CS_CardPieceData> pieces = GetCardPiece(card_idn)) {
        pieces->piece_count = update_card_piece;
        // A record that falls to zero leaves the list, whereas an owned card simply keeps a count
        // of 0.
        if (update_card_piece < 1) mCardPieceList.Remove(pieces);
    } else {
        const Shared<CS_CardPieceData> first = mCardPieceList.Add(MakeShared<CS_CardPieceData>());
        first->card_idn = card_idn;
        first->piece_count = update_card_piece;
        // The product count is stored only when the record is created; later updates leave it as
        // it was.
        first->product_piece_count = product_cardpiece;
    }
    PlayerFlows::Current().RefreshBadges();
}

void PlayerCardData::UpdateCardPiece(const Shared<CS_CardPieceData>& piece_data) {
    if (piece_data) UpdateCardPiece(piece_data->card_idn, piece_data->piece_count, piece_data->product_piece_count);
}

void PlayerCardData::UpdateCardPieceShort(const Shared<CS_CardPieceShortData>& piece_short_data) {
    // The short form has no product count, hence the 0. A record that already exists keeps its
    // own.
    if (piece_short_data) UpdateCardPiece(piece_short_data->card_idn, piece_short_data->piece_count, 0);
}

void PlayerCardData::RemoveCardPiece(int card_idn) {
    RemoveAllWith(mCardPieceList, &CS_CardPieceData::card_idn, card_idn);
}

// Owned cards have their count set to zero, since RemoveCardPiece touches only the separate
// records.
void PlayerCardData::RemoveCardPieceAll(const List<int>& cardpiece_idn_list) {
    for (const int card_idn : cardpiece_idn_list) {
        if (const Shared<CS_CardData> card = GetCard(card_idn)) {
            card->card_piece = 0;
        } else {
            RemoveCardPiece(card_idn);
        }
    }
}

Shared<CS_CardPieceConfig> PlayerCardData::GetCardPieceConfig(int card_grade) const {
    return FirstWith(mCardPieceConfigList, &CS_CardPieceConfig::grade, card_grade);
}

int PlayerCardData::CardPieceExtractionUIVersion() const {
    return mCardPieceExtractionConfig->cpextraction_ui_version;
}

int PlayerCardData::GetMaxExtractionGrade() const {
    return mCardPieceExtractionConfig->cpextraction_max_create_grade;
}

// The worth of card_count pieces, so 3 pieces with a CPValue of 20 are worth 60. A card that the
// tables don't know is worth 0, and a product too large for an int saturates.
int PlayerCardData::GetCardPieceExtractionValue(int card_idn, int card_count) {
    const Shared<CardInfo> row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    return row ? SaturatingMul(card_count, row->CPValue) : 0;
}

// Finds the highest grade that the chosen pieces pay for, within the configured maximum. With
// needs of 100 for grade 3 and 500 for grade 4, a total of 300 gives grade 3. ref_total_value is
// set even when no guarantee is reached and the result is null.
Shared<Guarantee> PlayerCardData::GetCardPieceExtGuaranteeOnExtraction(
    const Records<CS_CardPieceShortData>& cardpiecelist, int& ref_total_value) const {
    int total = 0;
    for (const Shared<CS_CardPieceShortData>& pieces : cardpiecelist) {
        if (pieces->card_idn >= 1)
            total = SaturatingAdd(total, GetCardPieceExtractionValue(pieces->card_idn, pieces->piece_count));
    }
    ref_total_value = total;

    Shared<Guarantee> best;
    for (const Shared<Guarantee>& guarantee : mCardPieceExtractionGuaranteeList) {
        if (guarantee->grade > GetMaxExtractionGrade() || total < guarantee->need_value) continue;
        // Grades are compared rather than positions, so the guarantee list need not be sorted.
        if (!best || best->grade < guarantee->grade) best = guarantee;
    }
    return best;
}

Shared<Guarantee> PlayerCardData::GetCardPieceExtractionGuranteeInfo(int grade) const {
    return FirstWith(mCardPieceExtractionGuaranteeList, &Guarantee::grade, grade);
}

void PlayerCardData::UpdateCardExtractionList(DateTime refresh_time, int refresh_count,
                                              const SharedRecords<Guarantee>& list) {
    mCardPieceExtractionRefreshTime = refresh_time;
    mCardPieceExtractionRefreshCount = refresh_count;
    // A missing or empty list keeps the guarantees already held; only the time, the count and the
    // flags change then.
    if (!IsNullOrEmpty(list)) mCardPieceExtractionGuaranteeList = *list;
    // This ends the waiting state that IsCardpieceExtractionRefreshTime enters, which would
    // otherwise go on reporting a refresh as due.
    mWaitingCardPieceExtractionRefresh = false;
    mHasRefreshCardPieceExtraction = false;
}

DateTime PlayerCardData::GuaranteeEndTime() const {
    return mCardPieceExtractionRefreshTime.AddHours(mCardPieceExtractionConfig->cpextraction_maintain_hour);
}

// Without a refresh time there is no end, so the longest span stands for "not running". Once the
// end has passed the result is negative.
TimeSpan PlayerCardData::GetLeftCardpieceExtractionRefreshTime() const {
    if (mCardPieceExtractionRefreshTime == DateTime::MinValue()) return TimeSpan::MaxValue();
    return GuaranteeEndTime() - HalvTime::REAL_TIME();
}

// Asking this changes state: when the period has ended, the start moves on and the waiting flag is
// set. The flag then keeps the answer true until UpdateCardExtractionList clears it.
bool PlayerCardData::IsCardpieceExtractionRefreshTime() {
    if (mCardPieceExtractionRefreshTime == DateTime::MinValue()) return false;
    if (GuaranteeEndTime() < HalvTime::REAL_TIME()) {
        // The new period starts at the old end rather than now, so the schedule doesn't drift.
        // With 24 hours from 08:00, a call at 09:30 the next day sets the start to 08:00 of that
        // day. Each call moves on by one period at most.
        mCardPieceExtractionRefreshTime = GuaranteeEndTime();
        mWaitingCardPieceExtractionRefresh = true;
    }
    return mWaitingCardPieceExtractionRefresh;
}

// The price rises with each refresh already bought: a base of 100, a step of 50 and 2 bought give
// 200. The count is ignored once the last refresh is a day or more back, which returns the price
// to the base. The 64-bit count keeps the product from overflowing before it is saturated.
Shared<CS_Point> PlayerCardData::GetCardPieceExtracionRefreshPoint() const {
    const CS_CardPieceExtracionConfig& config = *mCardPieceExtractionConfig;
    const int64_t bought_today =
        HalvTime::CalcDaysFromNow(mCardPieceExtractionRefreshTime) < 1 ? mCardPieceExtractionRefreshCount : 0;
    return MakeShared<CS_Point>(
        config.cpextraction_point_type,
        Saturate<int>(config.cpextraction_point + bought_today * config.cpextraction_inc_point));
}

void PlayerCardData::UpdateCardPieceExtractionProductDetail(int card_grade, bool is_reset,
                                                            const Shared<CS_GachaProductDetailData>& detail_data) {
    // Null is stored only on a reset, where it clears the old detail. Without a reset, null leaves
    // the detail as it is.
    if (detail_data || is_reset) mCardPieceExtractionProductDetail[card_grade] = detail_data;
}

Shared<CS_GachaProductDetailData> PlayerCardData::GetCardPieceExtractionProductDetail(int card_grade) const {
    return ValueAt(mCardPieceExtractionProductDetail, card_grade);
}

// Only asks for the guarantees; the page is loaded by the handler once the answer has come.
void PlayerCardData::LoadCardPiecePage() {
    Network::Instance().Ask(C2G_CardPieceExtractionGuarantee(),
                            Bind(this, &PlayerCardData::G2C_CardPieceExtractionGuaranteeAckHandler));
}

void PlayerCardData::G2C_CardPieceExtractionGuaranteeAckHandler(const G2C_CardPieceExtractionGuaranteeAck&) {
    Shell::Current().LoadPage("PAGE_CardPieceManagement");
}

// Drops what was fetched about extraction and raises the flag that makes
// NeedCardExtractionDropInfoInfoGet true. The end time of MaxValue never passes by itself, so the
// flag and the old fetch time are what call for new data.
void PlayerCardData::ResetExtractionInfo() {
    mNeedUpdateCardExtractionInfo = true;
    mCardExtractionDropExpInfoLastGetTime = DateTime::MinValue();
    mCardExtractionDropExpInfoEndTime = DateTime::MaxValue();
    mCardExtractionDropExpInfoList = nullptr;
    mCardExtractionDropEquipCostInfoList = nullptr;
    mCardPieceExtractionMilageData = nullptr;
    mCardPieceExtractionProductDetail.clear();
}

void PlayerCardData::UpdateCardExtractionDropExpInfo(
    bool is_reset, DateTime end_time, const SharedRecords<CS_CardExtractionDropExpInfo>& exp_info_list,
    const SharedRecords<CS_CardExtractionDropUnEquipCostInfo>& equip_cost_list) {
    mNeedUpdateCardExtractionInfo = false;
    mCardExtractionDropExpInfoLastGetTime = HalvTime::REAL_TIME();
    mCardExtractionDropExpInfoEndTime = end_time;
    // Without a reset only the times are renewed, so the lists already held stay in use for
    // longer.
    if (!is_reset) return;
    mCardExtractionDropExpInfoList = exp_info_list;
    mCardExtractionDropEquipCostInfoList = equip_cost_list;
}

// New data is needed after a reset, once the data's own end time is reached, or when the last
// fetch is too old. With a timeout of 10 minutes, data fetched at 12:00 is due again from 12:10.
bool PlayerCardData::NeedCardExtractionDropInfoInfoGet() const {
    const DateTime now = HalvTime::REAL_TIME();
    return mNeedUpdateCardExtractionInfo || mCardExtractionDropExpInfoEndTime <= now ||
           mCardExtractionDropExpInfoLastGetTime.AddMinutes(
               mCardConfig->card_extraction_drop_exp_get_timeout_minutes) <= now;
}

float PlayerCardData::FindCardExtractionDropExp(int card_idn, int card_grade) const {
    return RateFor(mCardExtractionDropExpInfoList, &CS_CardExtractionDropExpInfo::drop_rate, card_idn, card_grade);
}

float PlayerCardData::FindCardExtractionDropUnEquipCost(int card_idn, int card_grade) const {
    return RateFor(mCardExtractionDropEquipCostInfoList, &CS_CardExtractionDropUnEquipCostInfo::drop_equip_cost_rate,
                   card_idn, card_grade);
}

// Looks up the grade in the card table, for callers that know only the number.
float PlayerCardData::FindCardExtractionDropUnEquipCost(int card_idn) const {
    return FindCardExtractionDropUnEquipCost(card_idn, CardInfoManager::Instance().GetCardGrade(card_idn));
}

}  // namespace zqd

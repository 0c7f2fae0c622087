// The rules of an arena-lab deck. They are operations of the wire records, and live here because they read the tables.

#include <algorithm>
#include <map>
#include "base/shared_list.h"
#include "net/packets/arena_lab.h"
#include "net/packets/card_data.h"
#include "net/packets/lookup.h"
#include "tables/card_info.h"
#include "tables/equipment_info.h"

namespace zqd {
namespace {

using Cards = SharedList<Shared<CS_ArenaLabPlayCardData>>;
using Equip = CS_CardBaseOfferData_Equip;

// Callers treat any result other than 0 as a fault and pass it on, so success must stay 0 and no
// fault may use it.
constexpr int kValid = 0;
constexpr int kNoCards = -1;
// Shares -1 with kNoCards: CheckValidCards returns it for an empty list, the mode checks for a
// broken limit.
constexpr int kOverLimit = -1;
// The point-card check adds the group number, so group 3 gives -997 there, while CheckValidCards
// returns the bare value.
constexpr int kBadGroup = -1000;
constexpr int kBadSingleGroup = -1001;
constexpr int kUnknownPointCard = -10;
constexpr int kWrongPointSum = -20;
constexpr int kCardExcluded = 10;
constexpr int kEquipmentExcluded = 20;
// Each of these is negated for an id that the table lacks.
constexpr int kCardNotOffered = 11;
constexpr int kEquipmentNotOffered = 21;
constexpr int kJewelNotOffered = 22;

Shared<CardInfo> CardRow(int idn) {
    return CardInfoManager::Instance().GetInfoByIntKey(idn);
}

Shared<EquipmentInfo> EquipmentRow(int idn) {
    return EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
}

template <class Entries>
bool Names(const Entries& entries, eREWARD_TYPE type, int value) {
    return AnyWhere(entries, [&](const auto& entry) { return entry._type == type && entry.values.Contains(value); });
}

// A single entry must meet all three conditions; the right filter in one entry and the right grade
// in another do not add up. Cards pass their Grade, equipment its GRValue.
template <class Row>
bool Manages(const CS_CardEquipOfferData& offer, eREWARD_TYPE type, const Row& row, int grade) {
    return AnyWhere(offer.managed_list, [&](const CS_CardEquipOfferManagedData& entry) {
        return entry._type == type && row.HasManagedFilter(entry.manage_filter) && entry.values.Contains(grade);
    });
}

// Jewels are searched as well, so an EquipmentIDN exclusion also hits a card whose piece merely
// holds that jewel.
bool CarriesAny(const CS_CardBaseOfferData& card, const List<int>& idns) {
    return AnyWhere(card.equipment_list, [&](const Equip& equip) {
        return idns.Contains(equip.equipment_idn) ||
               AnyWhere(equip.resource_list, [&](const auto& jewel) { return idns.Contains(jewel.resource_idn); });
    });
}

// Serves equipment and jewels alike, since both are looked up in the equipment table. A jewel that
// the table lacks gives -22, a known one outside the offer 22.
int CheckItem(const CS_CardEquipOfferData& offer, int idn, int not_offered) {
    const auto row = EquipmentRow(idn);
    if (!row) return -not_offered;
    return offer._CheckEquipmentValid(*row) ? kValid : not_offered;
}

// Whether both are absent, or equally long with an `equal` first partner under `same_key` for each of the left.
template <class T, class SameKey, class Equal>
bool MatchByKey(const SharedList<Shared<T>>& left, const SharedList<Shared<T>>& right, SameKey same_key, Equal equal) {
    // Absent and empty differ here: null against an empty list is unequal.
    if (!left || !right) return !left && !right;
    // Partners are found by key, so order is ignored: positions 1, 2 match 2, 1. Against 1, 3 the
    // counts agree, but 2 finds no partner and the lists differ.
    return left->Count() == right->Count() && !AnyWhere(left, [&](const T& entry) {
               const auto partner = FirstWhere(right, [&](const T& other) { return same_key(entry, other); });
               return !partner || !equal(entry, *partner);
           });
}

constexpr auto kIsEqual = [](const auto& a, const auto& b) { return a.IsEqual(b); };

}  // namespace

// False without a point-card mode, so such a season accepts group 1 only.
bool CS_ArenaLabSeasonData::IsDeckTypeDuel() const {
    return mode_pointcard_data && mode_pointcard_data->deck_type == eARENALAB_DeckType::Duel;
}

// Returns the first fault, going group by group in order of first appearance: with groups 2, 1, 2
// both cards of group 2 are checked before the card of group 1. Mode limits are left to
// CheckValidMode.
int32_t CS_ArenaLabSeasonData::CheckValidCards(const Cards& card_list) const {
    if (IsNullOrEmpty(card_list)) return kNoCards;
    List<int> groups;
    for (const auto& card : *card_list) {
        if (!groups.Contains(card->deck_group_idx)) groups.Add(card->deck_group_idx);
    }
    for (const int group : groups) {
        if (IsDeckTypeDuel() && group != 1 && group != 2) return kBadGroup;
        if (!IsDeckTypeDuel() && group != 1) return kBadSingleGroup;
        for (const auto& card : *card_list) {
            if (card->deck_group_idx != group) continue;
            if (const int fault = card_equip_offer_data->CheckCardValid(*card)) return fault;
        }
    }
    return kValid;
}

// The point-card mode takes precedence if both are set, and only it looks at mode_point. A season
// with neither accepts the list.
int32_t CS_ArenaLabSeasonData::CheckValidMode(int32_t mode_point, const Cards& card_list) const {
    if (mode_pointcard_data) return mode_pointcard_data->CheckValid(mode_point, card_list);
    return mode_dupcard_data ? mode_dupcard_data->CheckValid(card_list) : kValid;
}

int32_t CS_ArenaLabSeasonData::CalcModePoint(const Cards& card_list) const {
    if (!mode_pointcard_data) return 0;
    // Summed in 64 bits and clamped at the end, so large totals stop at the int32 limits instead
    // of wrapping.
    int64_t sum = 0;
    for (const auto& card : OrEmpty(card_list)) {
        if (const auto row = CardRow(card->card_idn)) sum += mode_pointcard_data->GradePoint(row->Grade);
    }
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// The first CardGrade rule for the grade decides; a grade without one is worth 0.
int32_t CS_ArenaLabModeData_PointCard::GradePoint(int32_t grade) const {
    const auto rule = FirstWhere(data_list, [&](const CS_ArenaLabMode_PointCard_Data& entry) {
        return entry.card_type == eREWARD_TYPE::CardGrade && entry.value == grade;
    });
    return rule ? rule->point : 0;
}

// The claimed mode_point must stay within max_point and equal the sum worked out from the rules.
// With max_point 30 and cards worth 10 and 15, a claim of 25 passes, 20 gives -20, and 31 gives -1
// before any card is read.
int32_t CS_ArenaLabModeData_PointCard::CheckValid(int32_t mode_point, const Cards& card_list) const {
    if (max_point < mode_point) return kOverLimit;
    int64_t sum = 0;
    for (const auto& card : OrEmpty(card_list)) {
        if (card->deck_group_idx != 1 && card->deck_group_idx != 2) return kBadGroup + card->deck_group_idx;
        const auto row = CardRow(card->card_idn);
        if (!row) return kUnknownPointCard;
        // Every matching rule counts: a card hit by a grade rule of 5 and an id rule of 3 adds 8.
        for (const auto& rule : data_list) {
            if ((rule->card_type == eREWARD_TYPE::CardGrade && rule->value == row->Grade) ||
                (rule->card_type == eREWARD_TYPE::CardIDN && rule->value == row->IDN)) {
                sum += rule->point;
            }
        }
    }
    return sum == mode_point ? kValid : kWrongPointSum;
}

// Copies are counted over the whole list, whatever their group. With max_duplicate 2, the third
// copy of a card_idn fails.
int32_t CS_ArenaLabModeData_DupCard::CheckValid(const Cards& card_list) const {
    std::map<int, int> copies;
    for (const auto& card : OrEmpty(card_list)) {
        if (++copies[card->card_idn] > max_duplicate) return kOverLimit;
    }
    return kValid;
}

int32_t CS_CardEquipOfferData::CheckCardValid(const CS_CardBaseOfferData& card_data) const {
    // Exclusions come before the table lookup, so an excluded card gives 10 even if the table
    // lacks it. If both kinds apply, the earlier entry decides between 10 and 20.
    for (const auto& entry : OrEmpty(exclude_list)) {
        if (entry->_type == eREWARD_TYPE::EquipmentIDN && CarriesAny(card_data, entry->values))
            return kEquipmentExcluded;
        if (entry->_type == eREWARD_TYPE::CardIDN && entry->values.Contains(card_data.card_idn)) return kCardExcluded;
    }
    const auto row = CardRow(card_data.card_idn);
    if (!row) return -kCardNotOffered;
    // Without a managed list everything not excluded passes, and equipment is not looked at. A
    // list that is present but empty leaves only the ids in static_list.
    if (!managed_list) return kValid;
    if (!Manages(*this, eREWARD_TYPE::CardGrade, *row, row->Grade) &&
        !Names(static_list, eREWARD_TYPE::CardIDN, row->IDN)) {
        return kCardNotOffered;
    }
    for (const auto& equip : OrEmpty(card_data.equipment_list)) {
        if (const int fault = CheckItem(*this, equip->equipment_idn, kEquipmentNotOffered)) return fault;
        for (const auto& jewel : OrEmpty(equip->resource_list)) {
            if (const int fault = CheckItem(*this, jewel->resource_idn, kJewelNotOffered)) return fault;
        }
    }
    return kValid;
}

bool CS_CardEquipOfferData::_CheckEquipmentValid(const EquipmentInfo& e_info) const {
    return Manages(*this, eREWARD_TYPE::EquipmentGR, e_info, e_info.GRValue) ||
           Names(static_list, eREWARD_TYPE::EquipmentIDN, e_info.IDN);
}

bool CS_ArenaLabPlayCardData::IsSetFullEquips() const {
    for (const auto socket : {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Armor, eEQUIP_SOCKET_TYPE::Accessary}) {
        if (!FirstWith(equipment_list, &Equip::socket_type, socket)) return false;
    }
    return !AnyWhere(equipment_list, [](const Equip& equip) { return !equip.IsSetFullJewels(); });
}

bool CS_CardBaseOfferData_Equip::IsSetFullJewels() const {
    const auto row = EquipmentRow(equipment_idn);
    // A piece that the table lacks counts as not full, which also makes IsSetFullEquips false.
    return row && GetEquipJewelCount() == row->JewelSlot;
}

void CS_CardBaseOfferData::AddEquipmentFromDeckCard(eEQUIP_SOCKET_TYPE socket_type, int32_t equipment_idn,
                                                    int32_t res_1, int32_t res_2) {
    // Without a piece the jewels are dropped too.
    if (equipment_idn <= 0) return;
    const auto equip = MakeShared<Equip>();
    equip->socket_type = socket_type;
    equip->equipment_idn = equipment_idn;
    uint8_t position = 0;
    for (const int resource_idn : {res_1, res_2}) {
        // Counted before the test for an empty slot, so a jewel keeps its place: 0 and 501 give
        // one jewel at position 2. IsEqual pairs jewels by this position.
        ++position;
        if (resource_idn <= 0) continue;
        const auto jewel = MakeShared<CS_EquipmentResourceData>();
        jewel->position = position;
        jewel->resource_idn = resource_idn;
        AddToList(equip->resource_list, jewel);
    }
    AddToList(equipment_list, equip);
}

// The socket is not compared here, because the card's IsEqual has already paired the pieces by it.
bool CS_CardBaseOfferData_Equip::IsEqual(const Equip& check_data) const {
    return equipment_idn == check_data.equipment_idn &&
           MatchByKey(
               resource_list, check_data.resource_list, [](auto& a, auto& b) { return a.position == b.position; },
               [](auto& a, auto& b) { return a.resource_idn == b.resource_idn; });
}

bool CS_CardBaseOfferData::IsEqual(const CS_CardBaseOfferData& offer_data) const {
    const auto same_socket = [](const Equip& a, const Equip& b) { return a.socket_type == b.socket_type; };
    return deck_idx == offer_data.deck_idx && card_idn == offer_data.card_idn &&
           MatchByKey(equipment_list, offer_data.equipment_list, same_socket, kIsEqual);
}

bool CS_ArenaLabPlayCardData::IsEqual(const CS_ArenaLabPlayCardData& card_data) const {
    // The base call must be qualified: this method hides the base one, and a plain IsEqual would
    // call itself without end.
    return deck_group_idx == card_data.deck_group_idx && CS_CardBaseOfferData::IsEqual(card_data);
}

// Cards are paired by place, so the order of the lists does not matter, but swapping two different
// cards between places makes them unequal.
bool CS_ArenaLabPlayData::IsCardEqual(const Cards& check_card_list) const {
    const auto same_place = [](const CS_ArenaLabPlayCardData& a, const CS_ArenaLabPlayCardData& b) {
        return a.deck_idx == b.deck_idx && a.deck_group_idx == b.deck_group_idx;
    };
    return MatchByKey(card_list, check_card_list, same_place, kIsEqual);
}

}  // namespace zqd

// The orders of the card management list and the cards that the page's dungeon refuses.

#include <algorithm>
#include <array>

#include "net/packets/card_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/cards/ui_card_management_card_list.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tables/soul_tower2_info.h"

namespace zqd {

namespace {

using eListOrderBy = UICardManagementCardList::eListOrderBy;

// The keys before the card id, which always comes last.
using SortKeys = std::array<int64_t, 3>;

// The keys are compared from left to right, so grade and then level break ties in the chosen
// value. Two cards with 500 attack, one of grade 5 and level 10, the other of grade 4 and level
// 30, come out with the grade 5 card first when descending. Each entry must hold both m_Card and
// m_Info, since neither is checked here.
SortKeys KeysOf(eListOrderBy order, const CardPairDataInfo& entry) {
    const CS_CardData& card = *entry.m_Card;
    const int64_t grade = entry.m_Info->Grade;
    const int64_t level = card.level;
    switch (order) {
        case eListOrderBy::Attack: return {entry.m_CalculatedAttack, grade, level};
        case eListOrderBy::Defense: return {entry.m_CalculatedDefense, grade, level};
        case eListOrderBy::HP: return {entry.m_CalculatedHP, grade, level};
        case eListOrderBy::Power: return {card.fighting_power, grade, level};
        // Grade is already the first key, so level moves up and a constant 0 fills the third
        // place, which never decides anything.
        case eListOrderBy::Grade: return {grade, level, 0};
        case eListOrderBy::Level: return {level, grade, 0};
        case eListOrderBy::RaceType: return {static_cast<int64_t>(entry.m_Info->RaceType), grade, level};
        case eListOrderBy::CardType: return {entry.m_CardTypeIDN, grade, level};
        // A favorite counts as 1, so descending order puts favorites first and ascending order
        // puts them last.
        case eListOrderBy::Favorite: return {card.HasAttribute(eCARD_ATTRIBUTE_FLAG::Favorite) ? 1 : 0, grade, level};
        case eListOrderBy::CreatedTime: return {card.maked_card_time.Ticks(), grade, level};
    }
    return {};
}

}  // namespace

// Ascending turns every key but the card id, which stays descending.
List<Shared<CardPairDataInfo>> UICardManagementCardList::GetSortData(eListOrderBy order,
                                                                     const List<Shared<CardPairDataInfo>>& entries,
                                                                     bool descending) {
    // The keys are worked out once for each entry and kept beside it, so that comparisons during
    // the sort don't build them again.
    struct Keyed {
        SortKeys keys;
        int card_idn;
        Shared<CardPairDataInfo> entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.Count());
    for (const Shared<CardPairDataInfo>& entry : entries)
        keyed.push_back({KeysOf(order, *entry), entry->m_Card->card_idn, entry});
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const Keyed& a, const Keyed& b) {
        // std::array compares element by element: {5, 30, 0} is greater than {5, 20, 0}, because
        // the second element decides once the first ones are equal.
        if (a.keys != b.keys) return descending ? a.keys > b.keys : a.keys < b.keys;
        // The direction isn't consulted here: with equal keys, card 12 comes before card 7 both
        // ascending and descending.
        return a.card_idn > b.card_idn;
    });
    List<Shared<CardPairDataInfo>> sorted;
    sorted.Reserve(entries.Count());
    for (Keyed& each : keyed) sorted.Add(std::move(each.entry));
    return sorted;
}

// The answer depends on the page's battle mode and on the floor or dungeon selected last, so it
// can change while the entry stays the same. Needs mCardManager to be set and the entry to hold a
// card.
bool UICardManagementCardList::IsRestrained(const CardPairDataInfo& entry) const {
    const int card_idn = entry.m_Card->card_idn;
    switch (mCardManager->BattleMode()) {
        case eBattleMode::SoulTower2: {
            const int floor = PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR;
            const Shared<SoulTower2Info> info = SoulTower2InfoManager::Instance().GetInfoByIntKey(floor);
            // A floor without a row refuses every card, whereas the deck's IsRefused gives no
            // answer in that case.
            return !info || !info->IsAvailableCard(card_idn);
        }
        case eBattleMode::EventDungeon: {
            const PlayerEventDungeonData& dungeons = PlayerEventDungeonData::Instance();
            return !dungeons.IsAvailableCard(dungeons.LAST_SELECTED_DUNGEON_IDN, card_idn);
        }
        default: return false;
    }
}

}  // namespace zqd

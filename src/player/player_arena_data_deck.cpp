/*
 * Builds and checks the arena lab deck from the cards and equipment that the season offers. The
 * offer is turned into pair lists on first use, and nearly every lookup here goes through those
 * cached lists. Deck cards live in the play data, and adding or removing one recalculates the
 * point total from the whole deck. Cards convert both ways between the deck form and the general
 * card form, and empty sockets and jewel slots can be filled by a random draw among the highest
 * grade on offer.
 */
#include "player/player_arena_data.h"

#include "core/random.h"
#include "net/packets/arena_lab.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_equip_data.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tables/equipment_info.h"

namespace zqd {
namespace {

using PlayCard = CS_ArenaLabPlayCardData;
using Equip = CS_CardBaseOfferData_Equip;

// Keeps every item that ties for the highest GRValue: grades 3, 5, 5 give both fives. An empty
// list gives an empty result.
Records<EquipmentPairDataInfo> TopGrade(const Records<EquipmentPairDataInfo>& offered) {
    int best = INT32_MIN;
    for (const auto& pair : offered) best = std::max(best, pair->m_Info->GRValue);
    return AllWhere(offered, [&](const EquipmentPairDataInfo& pair) { return pair.m_Info->GRValue == best; });
}

// Each candidate draws a key below `key_count`, and the first with the lowest wins.
Shared<EquipmentPairDataInfo> DrawLowestKey(const Records<EquipmentPairDataInfo>& candidates, int key_count) {
    Shared<EquipmentPairDataInfo> winner;
    // Starts above any possible key, so the first candidate is accepted whatever it draws. The
    // result is null only when there are no candidates.
    int lowest = key_count;
    for (const auto& candidate : candidates) {
        const int key = VRL::Random::Instance().NextRange(0, key_count - 1);
        // A tie leaves the earlier candidate in place, which favours the front of the list. With
        // two candidates and keys 0 and 1, the first wins three of the four combinations.
        if (key >= lowest) continue;
        lowest = key;
        winner = candidate;
    }
    return winner;
}

}  // namespace

Shared<CS_CardEquipOfferData> PlayerArenaData::ArenaLabOffer() const {
    return mArenaLab_season_data ? mArenaLab_season_data->card_equip_offer_data : nullptr;
}

SharedRecords<CardPairDataInfo> PlayerArenaData::GetArenaLabOfferCardPairDataList() {
    // Nothing here compares the cache with the current season, so it has to be set to null
    // whenever the offer changes. While there is no offer, nothing is cached and the next call
    // tries again.
    if (!mArenaLab_CachedOfferCardList && ArenaLabOffer()) {
        mArenaLab_CachedOfferCardList = PlayerCardData::Instance().CreatePairDataFromOffer(ArenaLabOffer());
    }
    return mArenaLab_CachedOfferCardList;
}

SharedRecords<EquipmentPairDataInfo> PlayerArenaData::GetArenaLabOfferEquipmentPairDataList(
    const std::optional<List<eEQUIP_SOCKET_TYPE>>& socket_types) {
    auto& offered = mArenaLab_CachedOfferEquipList;
    if (!offered) offered = PlayerEquipData::CreatePairDataFromOffer(ArenaLabOffer());
    // Without a filter the caller gets the cached list itself, so changing it would change the
    // offer for everyone. A filter yields a new list that holds the same records.
    if (!offered || !socket_types) return offered;
    return ShareList(AllWhere(
        *offered, [&](const EquipmentPairDataInfo& pair) { return socket_types->Contains(pair.m_Info->SocketType); }));
}

Shared<CardPairDataInfo> PlayerArenaData::GetArenaLabOfferCardPairData(int card_idn) {
    return FirstWhere(GetArenaLabOfferCardPairDataList(),
                      [&](const CardPairDataInfo& pair) { return pair.m_Card->card_idn == card_idn; });
}

Shared<EquipmentPairDataInfo> PlayerArenaData::GetArenaLabOfferEquipPairData(int equipment_idn) {
    return FirstWhere(GetArenaLabOfferEquipmentPairDataList(),
                      [&](const EquipmentPairDataInfo& pair) { return pair.m_Info->IDN == equipment_idn; });
}

// Bans come from two places, the season's fixed list and the round's vote. A missing season or
// round counts as having no bans.
bool PlayerArenaData::IsBan(int card_idn) const {
    return (mArenaLab_season_data && OrEmpty(mArenaLab_season_data->system_ban_card_list).Contains(card_idn)) ||
           (mArenaLab_round_data && OrEmpty(mArenaLab_round_data->voted_ban_card_list).Contains(card_idn));
}

// Only a season with a point budget limits a card to one copy.
bool PlayerArenaData::IsEnablePutOnDeck(int card_idn) {
    // The lookup may build the cached offer list, which is why this method is not const.
    if (!GetArenaLabOfferCardPairData(card_idn) || IsBan(card_idn)) return false;
    return !mArenaLab_season_data->mode_pointcard_data ||
           !FirstWith(GetArenaLabPlayCards(), &PlayCard::card_idn, card_idn);
}

SharedRecords<PlayCard> PlayerArenaData::GetArenaLabPlayCards() const {
    return mArenaLab_play_data ? mArenaLab_play_data->card_list : nullptr;
}

// Bans and duplicates are not tested here; IsEnablePutOnDeck answers that. Nothing is added
// without play data, without a card, or for a deck group other than 1 or 2.
void PlayerArenaData::AddArenaLabOfferCard(const Shared<CS_CardData>& card, uint8_t deck_group_idx, uint8_t deck_idx) {
    const auto play_card = ArenaLabCSCardToPlayCard(card, deck_group_idx, deck_idx);
    if (!mArenaLab_play_data || !play_card) return;
    Ensured(mArenaLab_play_data->card_list).Add(play_card);
    // Recalculated from the whole deck instead of adjusted by one card, so the total cannot drift
    // from the list.
    mArenaLab_play_data->mode_point = ArenaLab_PointCardCalculateGradePoint(GetArenaLabPlayCards());
}

void PlayerArenaData::RemoveArenalLabOfferCard(uint8_t deck_group_idx, uint8_t deck_idx) {
    const auto cards = GetArenaLabPlayCards();
    if (!cards) return;
    cards->RemoveAll(
        [&](const auto& card) { return card->deck_group_idx == deck_group_idx && card->deck_idx == deck_idx; });
    // An emptied deck goes back to having no list. The local pointer keeps the old list alive, so
    // the total below is still worked out from it, now with no cards.
    if (cards->IsEmpty()) mArenaLab_play_data->card_list = nullptr;
    mArenaLab_play_data->mode_point = ArenaLab_PointCardCalculateGradePoint(cards);
}

void PlayerArenaData::ClearArenaLabPlayCards() {
    if (const auto cards = GetArenaLabPlayCards()) cards->Clear();
}

void PlayerArenaData::DropCardsNotOffered() {
    const auto cards = GetArenaLabPlayCards();
    if (!cards) return;
    // Cards go first, so that equipment is checked only on those that remain. Without any offer no
    // lookup succeeds and the deck ends up empty.
    cards->RemoveAll([this](const auto& card) { return !GetArenaLabOfferCardPairData(card->card_idn); });
    for (const auto& card : *cards) {
        if (!card->equipment_list) continue;
        card->equipment_list->RemoveAll(
            [this](const auto& equip) { return !GetArenaLabOfferEquipPairData(equip->equipment_idn); });
    }
}

Shared<PlayCard> PlayerArenaData::ArenaLabCSCardToPlayCard(const Shared<CS_CardData>& card, uint8_t deck_group_idx,
                                                           uint8_t deck_idx) {
    if (!card || (deck_group_idx != 1 && deck_group_idx != 2)) return nullptr;
    const auto play_card = MakeShared<PlayCard>();
    play_card->deck_group_idx = deck_group_idx;
    play_card->deck_idx = deck_idx;
    play_card->card_idn = card->card_idn;
    if (!card->equipment_list) return play_card;
    Records<Equip>& equipment = Ensured(play_card->equipment_list);
    for (const auto& worn : *card->equipment_list) {
        const auto equip = equipment.Add(MakeShared<Equip>());
        equip->equipment_idn = worn->equipment_idn;
        equip->socket_type = worn->socket_type;
        // The jewel list is shared and not copied, so a jewel that FillJewels later adds to an
        // existing list also shows on the source card.
        equip->resource_list = worn->equipment_resource_list;
    }
    return play_card;
}

Shared<CS_CardData> PlayerArenaData::ArenaLabPlayCardToCSCard(const Shared<PlayCard>& play_card) {
    // A card that is no longer offered cannot be converted, because its base values come from the
    // offer and the deck form holds little more than its number and position.
    const auto offered_card = play_card ? GetArenaLabOfferCardPairData(play_card->card_idn) : nullptr;
    if (!offered_card) return nullptr;
    // The copy duplicates the record but still points to the offer's equipment list, so that list
    // needs a copy of its own before it grows.
    const auto card = MakeShared<CS_CardData>(*offered_card->m_Card);
    // What is added below must not reach the offer's own record.
    if (card->equipment_list) card->equipment_list = ShareList(*card->equipment_list);
    for (const auto& equip : OrEmpty(play_card->equipment_list)) {
        const auto offered = GetArenaLabOfferEquipPairData(equip->equipment_idn);
        if (!offered) continue;
        const auto worn = Ensured(card->equipment_list).Add(MakeShared<CS_EquipmentExpandData>());
        worn->equipment_idn = equip->equipment_idn;
        // The socket comes from the equipment's table entry, not from the deck record.
        worn->socket_type = offered->m_Info->SocketType;
        worn->equipment_resource_list = equip->resource_list;
        // Equipment without an enchant keeps a null upgrade_data instead of one with value 0.
        if (offered->m_OfferEnchant < 1) continue;
        worn->upgrade_data = MakeShared<CS_EquipmentUpgradeData>();
        worn->upgrade_data->upgrade_value = offered->m_OfferEnchant;
    }
    return card;
}

int PlayerArenaData::ArenaLab_PointCardGradePoint(int card_idn) const {
    if (!mArenaLab_season_data || !mArenaLab_season_data->mode_pointcard_data) return 0;
    return mArenaLab_season_data->mode_pointcard_data->GradePoint(CardInfoManager::Instance().GetCardGrade(card_idn));
}

int PlayerArenaData::ArenaLab_PointCardCalculateGradePoint(const SharedRecords<PlayCard>& cards) const {
    return mArenaLab_season_data ? mArenaLab_season_data->CalcModePoint(cards) : 0;
}

void PlayerArenaData::SetEmptySlotToEquipRandomEquipment(const Shared<PlayCard>& play_card) {
    if (!play_card) return;
    Records<Equip>& equipment = Ensured(play_card->equipment_list);
    for (const auto socket : {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Armor, eEQUIP_SOCKET_TYPE::Accessary}) {
        // Equipment already in a socket is kept, whatever its grade.
        if (FirstWith(equipment, &Equip::socket_type, socket)) continue;
        const auto drawn = DrawTopGrade(socket);
        if (drawn) play_card->AddEquipmentFromDeckCard(socket, drawn->m_Info->IDN, 0, 0);
    }
    // Runs after the sockets are filled, so that newly drawn pieces get jewels as well as those
    // already worn.
    for (const auto& equip : equipment) FillJewels(*equip);
}

Shared<EquipmentPairDataInfo> PlayerArenaData::DrawTopGrade(eEQUIP_SOCKET_TYPE socket) {
    const auto offered = GetArenaLabOfferEquipmentPairDataList(List{socket});
    const auto candidates = TopGrade(OrEmpty(offered));
    // The key range decides how often the front of the list wins. For two top weapons among ten
    // offered, keys run from 0 to 9, ties are rare and the first wins about 55 percent of even
    // draws. For two top jewels, keys are just 0 and 1, and it wins 75 percent.
    return DrawLowestKey(candidates, (socket == eEQUIP_SOCKET_TYPE::Jewel ? candidates : OrEmpty(offered)).Count());
}

void PlayerArenaData::FillJewels(Equip& equipment) {
    const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment.equipment_idn);
    if (!row) return;
    // Ends on the number of jewels, not on the position. With three slots and position 2 taken,
    // position 1 is filled, 2 is skipped, 3 is filled, and the count of three stops the loop.
    for (int position = 1; equipment.GetEquipJewelCount() < row->JewelSlot; ++position) {
        if (FirstWith(equipment.resource_list, &CS_EquipmentResourceData::position, position)) continue;
        const auto drawn = DrawTopGrade(eEQUIP_SOCKET_TYPE::Jewel);
        // Without this return the count would never rise and the loop would not end.
        if (!drawn) return;
        const auto jewel = Ensured(equipment.resource_list).Add(MakeShared<CS_EquipmentResourceData>());
        jewel->resource_idn = drawn->m_Info->IDN;
        jewel->position = static_cast<uint8_t>(position);
    }
}

}  // namespace zqd

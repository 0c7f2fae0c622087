/*
 * Takes over the account's cards, decks and records at login and applies later changes to them.
 * Card lookups go through a map that GetCard rebuilds from the card list when the list is marked
 * stale, so code that adds or removes cards must set that mark. Incoming card records are copied
 * with their equipment before they are stored, and a known card is then changed in place. Deck
 * queries, experience limits and texts build on these lookups, the login's config and the static
 * tables.
 */
#include "player/player_card_data.h"

#include <utility>

#include "battle/game_calculator.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "player/player_collection_data.h"
#include "player/player_data.h"
#include "player/player_flows.h"
#include "system/global_data.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"

namespace zqd {

namespace {

constexpr const char* kInvalidName = "_invalid_";

// Gives the holder a copy of its own; null stays null. The copy is shallow, so pointers inside it
// are still shared and must be detached in turn.
template <class T>
void Detach(Shared<T>& held) {
    if (held) held = MakeShared<T>(*held);
}

// With equipment of its own, so that a change to it does not reach the record that it was made from.
Shared<CS_CardData> OwnCopy(const CS_CardData& card) {
    const auto copy = MakeShared<CS_CardData>(card);
    if (!copy->equipment_list) return copy;
    // Must come before the loop: the loop replaces the elements, and on a list still shared it
    // would replace them in the source card too.
    Detach(copy->equipment_list);
    for (Shared<CS_EquipmentExpandData>& worn : *copy->equipment_list) {
        // The item before its members, for the same reason.
        Detach(worn);
        Detach(worn->upgrade_data);
        Detach(worn->equipment_resource_list);
        Detach(worn->equip_skill_list);
    }
    return copy;
}

}  // namespace

// A bound without its flag is ignored, even though its field holds 0. With flags MinMax and bounds
// 0 and 0.5, a value of 0.7 gives 0.5 and -0.1 gives 0; with flags None both come back unchanged.
float PlayerCardData::StatusFuncMinMaxData::CalcValue(float org_value) const {
    const float value = HasFlag(flags, eFlag::Min) ? std::max(min_value, org_value) : org_value;
    return HasFlag(flags, eFlag::Max) ? std::min(max_value, value) : value;
}

const List<PlayerCardData::StatusFuncMinMaxData>& PlayerCardData::StatusFunctionMinMaxList() {
    using enum eFUNCTION_TYPE;
    constexpr auto kMin = StatusFuncMinMaxData::eFlag::Min;
    constexpr auto kMinMax = StatusFuncMinMaxData::eFlag::MinMax;
    // Built once, at the first call. A row that names kMin without a number takes the default
    // bound and so stops at 0; a row with no flags is unbounded and may go negative.
    static const List<StatusFuncMinMaxData> kRows = {
        {RatioActiveTime, kMin, 0.5f},
        {RatioSkillTime, kMin, 0.5f},
        {HitRate, kMin},
        {EvadeRate, kMinMax, 0, 0.5f},
        {CounterRate, kMin},
        {BlockRate, kMin},
        {CriticalRate, kMin},
        {RatioCriticalAmp},
        {RatioElastic, kMin},
        {RatioHeal, kMin},
        {RatioRecover, kMin},
        {IncDamage},
        {DecDamage},
        {RatioHPDrain},
        {RatioDamageReflection},
        {ImmuneWeaken, kMin},
        {ImmuneDotDamage, kMin},
        {ImmuneStun, kMin},
        {ImmuneSleep, kMin},
        {ImmuneSilence, kMin},
        {ImmuneExhaust, kMin},
        {ImmuneFreeze, kMin},
        {ImmuneInstantKill, kMin},
        {ImmuneMarkerDamage, kMin},
        {ImmuneMarkerState, kMin},
        {ImmuneMarkerDeBuff, kMin},
    };
    return kRows;
}

// The configs start as blank objects, so the methods that dereference them work before login as
// well.
PlayerCardData::PlayerCardData()
    : mCardConfig(MakeShared<CS_CardConfig>()), mCardPieceExtractionConfig(MakeShared<CS_CardPieceExtracionConfig>()) {}

void PlayerCardData::SetupFromLogin(const G2C_AccountLoginAck& loginPacket) {
    // Cards that come with the login do not count as new; only those that UpdateCard adds later
    // do.
    mNewCardIdnList.Clear();
    mCardConfig = OrBlank(loginPacket.card_config);
    // The calculator is handed the same config, so replacing mCardConfig means setting it here
    // again.
    GameCalculator::Instance().g_CS_CARD_CONFIG = mCardConfig;
    mCardPieceExtractionConfig = OrBlank(loginPacket.cardpiece_extraction_config);
    mCardPieceConfigList = loginPacket.cardpiece_configs;
    UpdateCardList(loginPacket.card_deck_list, loginPacket.card_data_list, loginPacket.card_piece_list,
                   loginPacket.card_maked_list);
    // Needs the new mCardConfig, which holds the overrides.
    ApplyFilterOverrides();
    ResetExtractionInfo();
}

// Changes the global card table and not this object, which is why it can be const.
void PlayerCardData::ApplyFilterOverrides() const {
    CardInfoManager& table = CardInfoManager::Instance();
    // Back to the original values first, or overrides from an earlier login would remain on cards
    // that the new list does not name.
    table.ResetManageFilterToOriginal();
    table.ResetCardFilterToOriginal();
    for (const Shared<CS_CardFilterUpdateData>& update : OrEmpty(mCardConfig->filter_update_list)) {
        const Shared<CardInfo> row = table.GetInfoByIntKey(update->idn);
        // A negative filter means no override, while 0 is a real value and is applied. Numbers
        // without a row are skipped.
        if (row && update->manage_filter >= 0) row->UpdateManageFilter(update->manage_filter);
        if (row && update->card_filter >= 0) row->UpdateCardFilter(update->card_filter);
    }
}

// Replaces all four lists as a whole; nothing is merged with what was held.
void PlayerCardData::UpdateCardList(Records<CS_CardDeckData> deck_list, Records<CS_CardData> card_list,
                                    Records<CS_CardPieceData> piece_list, Records<CS_CardMakedRecordData> maked_list) {
    for (Shared<CS_CardData>& card : card_list) card = OwnCopy(*card);
    mCardDeckList = std::move(deck_list);
    mCardList = std::move(card_list);
    mCardsByIdnStale = true;
    mCardPieceList = std::move(piece_list);
    mCardMakedRecordList = std::move(maked_list);
    // During setup the collection data may not exist yet, and then there is nothing to reset.
    if (PlayerCollectionData::HasInstance()) PlayerCollectionData::Instance().CollectionPairListReset();
}

// Numbers below 1 mean no card, as in an empty deck slot. The call may rebuild the mutable map
// although it is const, so it counts as a write where threads are concerned.
Shared<CS_CardData> PlayerCardData::GetCard(int card_idn) const {
    if (card_idn < 1) return nullptr;
    // Reads the mark and clears it in one step, so the map is rebuilt once per change of the list
    // and not once per lookup.
    if (std::exchange(mCardsByIdnStale, false)) {
        mCardsByIdn.clear();
        // try_emplace leaves an existing entry alone, so of two cards with the same number the
        // first in the list wins.
        for (const Shared<CS_CardData>& card : mCardList) mCardsByIdn.try_emplace(card->card_idn, card);
    }
    const auto found = mCardsByIdn.find(card_idn);
    return found == mCardsByIdn.end() ? nullptr : found->second;
}

// Card and row come together or not at all: an owned card without a row gives null for both.
Shared<CS_CardData> PlayerCardData::FindCard(int card_idn, Shared<CardInfo>& info) const {
    const Shared<CS_CardData> card = GetCard(card_idn);
    info = card ? CardInfoManager::Instance().GetInfoByIntKey(card_idn) : nullptr;
    return info ? card : nullptr;
}

Shared<CS_CardMakedRecordData> PlayerCardData::GetMakedRecordData(int card_idn) const {
    return FirstWith(mCardMakedRecordList, &CS_CardMakedRecordData::card_idn, card_idn);
}

// Adds an unknown card or updates a known one. Either way the collection pairs and badges are
// refreshed, so callers that have already edited the stored record pass it in just for that.
void PlayerCardData::UpdateCard(const Shared<CS_CardData>& card_data) {
    if (!card_data) return;
    const Shared<CS_CardData> stored = GetCard(card_data->card_idn);
    if (!stored) {
        const Shared<CS_CardData> card = mCardList.Add(OwnCopy(*card_data));
        // The card joined the list, so the map lacks it until the next GetCard.
        mCardsByIdnStale = true;
        mNewCardIdnList.Add(card->card_idn);
        // Pieces of an owned card are counted in the card, so its separate record has to go.
        RemoveCardPiece(card->card_idn);
    } else if (stored != card_data) {
        // Written into the existing object, so pointers handed out by GetCard stay current and the
        // map stays valid. The stored record itself does not get here, as it has nothing to copy
        // from.
        stored->Update(*OwnCopy(*card_data));
    }
    PlayerCollectionData::Instance().CollectionPairListReset();
    PlayerFlows::Current().RefreshBadges();
}

void PlayerCardData::RemoveCard(int card_idn) {
    // Read before the card is removed; the record below needs it. A card that is not held counts
    // with the enchant of a blank record.
    const int enchant = OrBlank(GetCard(card_idn))->enchant;
    RemoveAllWith(mCardList, &CS_CardData::card_idn, card_idn);
    mCardsByIdnStale = true;

    Shared<CS_CardMakedRecordData> record = GetMakedRecordData(card_idn);
    if (!record) record = mCardMakedRecordList.Add(MakeShared<CS_CardMakedRecordData>());
    record->card_idn = card_idn;
    // Adds up over repeated removals and stops at 255: 250 and 10 give 255, where a plain uint8_t
    // would wrap to 4.
    record->enchant_count = Saturate<uint8_t>(record->enchant_count + enchant);
    PlayerCollectionData::Instance().CollectionPairListReset();
}

// Sets the total and does not add to it. An unknown card is ignored, and unlike UpdateCard this
// refreshes neither badges nor collection pairs.
void PlayerCardData::UpdateCardExp(int card_idn, int exp) {
    if (const Shared<CS_CardData> card = GetCard(card_idn)) card->exp = exp;
}

void PlayerCardData::UpdateEnchantExp(int card_idn, int update_enchant_exp) {
    if (const Shared<CS_CardData> card = GetCard(card_idn)) card->enchant_exp = update_enchant_exp;
}

void PlayerCardData::UpdateCardAttribute(int card_idn, eCARD_ATTRIBUTE_FLAG attribute) {
    if (const Shared<CS_CardData> card = GetCard(card_idn)) card->attribute = attribute;
}

void PlayerCardData::UpdateCardEquipment(int card_idn, int fighting_power,
                                         const Shared<CS_EquipmentExpandData>& expand_data) {
    const Shared<CS_CardData> card = GetCard(card_idn);
    if (!card) return;
    // The power is stored even when there is no equipment data to apply.
    card->fighting_power = fighting_power;
    if (expand_data) card->UpdateEquipmentExpand(expand_data, false);
    // This is the stored record itself, so UpdateCard copies nothing and only sends the refreshes.
    UpdateCard(card);
}

Shared<CS_EquipmentExpandData> PlayerCardData::RemoveCardEquipment(int card_idn, int fighting_power, int expand_idn) {
    const Shared<CS_CardData> card = GetCard(card_idn);
    if (!card) return nullptr;
    card->fighting_power = fighting_power;
    // Looked up before the removal, so that it can still be returned. If the card does not wear
    // it, the result is null but the new power is kept.
    const Shared<CS_EquipmentExpandData> worn = card->GetEquipmentExpandDataById(expand_idn);
    if (worn) card->UpdateEquipmentExpand(worn, true);
    UpdateCard(card);
    return worn;
}

Shared<CS_CardDeckData> PlayerCardData::GetCardDeck(int deck_idx) const {
    return FirstWith(mCardDeckList, &CS_CardDeckData::deck_idx, deck_idx);
}

// Positions run from 1 to 3; any other position, like an unknown deck, changes nothing.
void PlayerCardData::UpdateCardDeck(int deck_idx, int position, int card_idn) {
    const Shared<CS_CardDeckData> deck = GetCardDeck(deck_idx);
    if (!deck) return;
    if (position == 1) deck->card_idn_1 = card_idn;
    if (position == 2) deck->card_idn_2 = card_idn;
    if (position == 3) deck->card_idn_3 = card_idn;
}

void PlayerCardData::UpdateCardDeckReset(int deck_idx) {
    if (const Shared<CS_CardDeckData> deck = GetCardDeck(deck_idx))
        deck->card_idn_1 = deck->card_idn_2 = deck->card_idn_3 = 0;
}

void PlayerCardData::UpdateCardDeckName(int deck_idx, std::string deck_name) {
    if (const Shared<CS_CardDeckData> deck = GetCardDeck(deck_idx)) deck->deck_name = std::move(deck_name);
}

bool PlayerCardData::IsInDeck(int deck_idx, int card_idn) const {
    const Shared<CS_CardDeckData> deck = GetCardDeck(deck_idx);
    return deck && deck->IsInDeck(card_idn);
}

bool PlayerCardData::IsDeckEmpty(int deck_idx) const {
    const Shared<CS_CardDeckData> deck = GetCardDeck(deck_idx);
    // A deck that does not exist counts as empty.
    return !deck || deck->IsEmpty();
}

List<uint8_t> PlayerCardData::FindInDecks(int card_idn) const {
    List<uint8_t> found;
    for (const Shared<CS_CardDeckData>& deck : mCardDeckList) {
        if (deck->IsInDeck(card_idn)) found.Add(deck->deck_idx);
    }
    return found;
}

SharedRecords<CS_CardData> PlayerCardData::GetDeckCardList(int deck_idx) const {
    const Shared<CS_CardDeckData> deck = GetCardDeck(deck_idx);
    if (!deck) return nullptr;
    const auto cards = ShareList<Shared<CS_CardData>>();
    for (const int card_idn : deck->CollectCardIDNs()) {
        // A deck can still name a card that is no longer held, since RemoveCard leaves the decks
        // alone; such numbers are passed over, so the list may be shorter than the deck.
        if (const Shared<CS_CardData> card = GetCard(card_idn)) cards->Add(card);
    }
    return cards;
}

// Starts from deck 1 with power 0, so 1 is the answer when there are no decks or none has any
// power. On a tie the earlier deck stays: powers of 300, 500 and 500 for decks 1 to 3 give 2.
uint8_t PlayerCardData::FindBestPowerDeck() const {
    uint8_t best = 1;
    int64_t best_power = 0;
    for (const Shared<CS_CardDeckData>& deck : mCardDeckList) {
        // Summed in 64 bits, so three large powers cannot overflow.
        int64_t power = 0;
        for (const int card_idn : deck->CollectCardIDNs()) power += OrBlank(GetCard(card_idn))->fighting_power;
        if (power <= best_power) continue;
        best = deck->deck_idx;
        best_power = power;
    }
    return best;
}

int PlayerCardData::CardMaxEnchant() const {
    return mCardConfig->card_enchant_max;
}

bool PlayerCardData::HasFlags(eCARD_CONFIG_HAS_FLAGS has_flag) const {
    return HasAnyFlag(mCardConfig->has_flags, has_flag);
}

bool PlayerCardData::IsCardExpAddPossible(int card_idn, int card_exp) const {
    const int grade = CardInfoManager::Instance().GetCardGrade(card_idn);
    // A grade below 1 has no experience rows to look in, so nothing can be added.
    return grade >= 1 && IsCardExpAddPossible(card_idn, card_exp, grade);
}

bool PlayerCardData::IsCardExpAddPossible(int card_idn, int card_exp, int card_grade) const {
    // When the account level caps cards, the cap may lie below card_level_max, so the remaining
    // experience decides and not the level.
    if (HasCardLevelMaxAccountMax()) return LeftCardMaxExp(card_idn, card_exp, card_grade) > 0;
    const Shared<CardLevelExpPerGrade> row = CardLevelExpInfoManager::Instance().GetInfoByExp(card_exp, card_grade);
    return row && row->Level < mCardConfig->card_level_max;
}

int PlayerCardData::LeftCardMaxExp(int card_idn, int card_exp) const {
    return LeftCardMaxExp(card_idn, card_exp, CardInfoManager::Instance().GetCardGrade(card_idn));
}

// A card that is held at the account's level stops one point short of the next level.
int PlayerCardData::LeftCardMaxExp(int, int card_exp, int card_grade) const {
    if (card_grade <= 0) return 0;
    const int account_level = PlayerData::Instance().AccountLevel();
    // At or above card_level_max the account level no longer holds the card back, and the ordinary
    // limit applies.
    const bool is_held_back = HasCardLevelMaxAccountMax() && account_level < mCardConfig->card_level_max;
    // The row of a level holds the experience at which the next one starts, so the row before the
    // maximum marks where the maximum is reached. With a maximum of 60 that is row 59; held back
    // at account level 30 it is row 30.
    const int last_level = is_held_back ? account_level : mCardConfig->card_level_max - 1;
    const Shared<CardLevelExpPerGrade> row = CardLevelExpInfoManager::Instance().GetInfoByLevel(last_level, card_grade);
    // If the row's Exp is 1000 and the card has 900, 100 are left, or 99 when held back. The sum
    // is done in 64 bits, and a card already past the limit, or a missing row, gives 0.
    return row ? std::max(Saturate<int>(int64_t{row->Exp} - (is_held_back ? 1 : 0) - card_exp), 0) : 0;
}

std::string PlayerCardData::GetGradeDescKey(int grade) {
    return Format("COMMON_CardGrade_{0}", grade);
}

std::string PlayerCardData::GetGradeDesc(int grade) {
    return GlobalData::GetLocalizeText(GetGradeDescKey(grade));
}

// Without a row this gives the placeholder, which is no localization key; GetName returns the same
// text without a lookup.
std::string PlayerCardData::GetNameKey(int card_idn) {
    const Shared<CardInfo> row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    return row ? std::string(row->NameKey) : kInvalidName;
}

std::string PlayerCardData::GetName(int card_idn) {
    const Shared<CardInfo> row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    return row ? GlobalData::GetLocalizeText(row->NameKey) : kInvalidName;
}

std::string PlayerCardData::GetRaceNameKey(eCARD_RACE_TYPE race_type) {
    return Format("COMMON_CardRace_{0}", race_type);
}

std::string PlayerCardData::GetRaceName(eCARD_RACE_TYPE race_type) {
    return GlobalData::GetLocalizeText(GetRaceNameKey(race_type));
}

std::string PlayerCardData::GetCardTypeNameKey(eCARD_TYPE card_type) {
    return Format("COMMON_CardType_{0}", card_type);
}

std::string PlayerCardData::GetCardTypeName(eCARD_TYPE card_type) {
    return GlobalData::GetLocalizeText(GetCardTypeNameKey(card_type));
}

// The limits are inclusive and must be tested in rising order: 2.5 is still Fast, 2.6 is Normal,
// and anything above 4.1 is VerySlow.
std::string PlayerCardData::ActiveTimeToString(float active_time) {
    if (active_time <= 1.7f) return GlobalData::GetLocalizeText("COMMON_ActiveTime_VeryFast");
    if (active_time <= 2.5f) return GlobalData::GetLocalizeText("COMMON_ActiveTime_Fast");
    if (active_time <= 3.3f) return GlobalData::GetLocalizeText("COMMON_ActiveTime_Normal");
    if (active_time <= 4.1f) return GlobalData::GetLocalizeText("COMMON_ActiveTime_Slow");
    return GlobalData::GetLocalizeText("COMMON_ActiveTime_VerySlow");
}

std::string PlayerCardData::ActiveTimeDesc(float active_time) {
    // The time is passed as an argument for the localized text to show.
    return GlobalData::GetLocalizeText("COMMON_ActiveTime", active_time);
}

}  // namespace zqd

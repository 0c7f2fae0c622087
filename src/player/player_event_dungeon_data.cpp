/*
 * Caches the open event dungeons, their details and the player's play counts, and judges from them
 * whether a dungeon may be entered. The Update methods fill three separate lists, which the Get
 * methods search by dungeon index, giving null for an unknown one. A rule first picks the dungeon
 * that supplies its data, which for a linked dungeon may be the main one, and then tests the
 * account, deck or card against it. The deck, account, time and entry checks can show a toast when
 * they refuse, while the card checks stay silent.
 */
#include "player/player_event_dungeon_data.h"

#include "base/text.h"
#include "net/packets/account_login.h"
#include "net/packets/battle_card.h"
#include "net/packets/card.h"
#include "net/packets/currency_enums.h"
#include "net/packets/event_dungeon.h"
#include "player/content_entry.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_event_data.h"
#include "player/player_flows.h"
#include "player/player_game_buff_data.h"
#include "player/player_game_item_data.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/save/save_data.h"
#include "system/shell.h"
#include "tables/card_info.h"

namespace zqd {
namespace {

using Condition = CS_EventDungeonEnterConditionData;
using ConditionType = eEVENTDUNGEON_ENTER_CONDITION_TYPE;

// Returns false in every case, so a check can show its toast and fail in one expression, as in `ok
// || Refuse(key)`.
bool Refuse(const char* text_key) {
    PlayerFlows::Current().Toast(text_key);
    return false;
}

// Both ends belong to the range: with 3 and 5, the values 3, 4 and 5 pass and 6 fails.
bool IsInRange(const Condition& condition, int value) {
    return condition.min_value <= value && value <= condition.max_value;
}

// A missing list allows every value, while a list that is present but empty allows none.
bool IsListed(const Condition& condition, int value) {
    return !condition.value_list || condition.value_list->Contains(value);
}

// Depends on the order of the enumerators: whatever lies from CardRace to CardLevel is judged
// against a card, so the place of a new type in the enum decides its test.
bool IsAboutCard(const Condition& condition) {
    return condition.condition_type >= ConditionType::CardRace && condition.condition_type <= ConditionType::CardLevel;
}

// What only the table knows passes for a card without a row.
bool CardMeets(const Condition& condition, const Shared<CardInfo>& row, int level, int enchant) {
    switch (condition.condition_type) {
        case ConditionType::CardRace: return !row || IsListed(condition, ToNumber(row->RaceType));
        case ConditionType::CardType: return !row || IsListed(condition, ToNumber(row->GetMainCardType()));
        case ConditionType::CardGrade: return !row || IsListed(condition, row->Grade);
        case ConditionType::CardEnchant: return IsInRange(condition, enchant);
        case ConditionType::CardLevel: return IsInRange(condition, level);
        // Conditions on something other than a single card pass here, so one list can mix them
        // without refusing each card.
        default: return true;
    }
}

// The card count is judged on the deck as a whole, the rest card by card, where one failing card
// refuses the deck. With a level range of 30 to 50, cards of level 40 and 20 fail because of the
// second.
bool DeckMeets(const Condition& condition, const List<int>& card_idns) {
    if (condition.condition_type == ConditionType::CardCount) return IsInRange(condition, card_idns.Count());
    return !card_idns.Exists([&](int card_idn) {
        const auto card = PlayerCardData::Instance().GetCard(card_idn);
        // An index without a card of the player is skipped here, although CardCount above counts
        // it.
        return card &&
               !CardMeets(condition, CardInfoManager::Instance().GetInfoByIntKey(card_idn), card->level, card->enchant);
    });
}

// Types other than AccountLevel pass, so this test can run over the whole condition list.
bool AccountMeets(const Condition& condition) {
    return condition.condition_type != ConditionType::AccountLevel ||
           IsInRange(condition, PlayerData::Instance().AccountLevel());
}

std::string ValueName(ConditionType type, int value, bool grade_as_number) {
    if (type == ConditionType::CardRace) return PlayerCardData::GetRaceName(static_cast<eCARD_RACE_TYPE>(value));
    if (type == ConditionType::CardType) return PlayerCardData::GetCardTypeName(static_cast<eCARD_TYPE>(value));
    // Whatever is neither a race nor a type is named as a grade, so the caller must deal with the
    // numeric conditions before it comes here.
    if (grade_as_number) return ToText(value);
    return GlobalData::GetLocalizeText(Format("COMMON_CardGrade_{0}", value));
}

// Tells the player of the first condition that is not met.
template <class Test>
bool CheckConditions(const CS_EventDungeonData& dungeon, Test is_met) {
    // One alarm is enough, as a further toast would replace the one showing.
    const auto unmet = FirstWhere(dungeon.enter_condtion_list, [&](const Condition& each) { return !is_met(each); });
    if (unmet) PlayerEventDungeonData::ErrConditionAlarm(*unmet);
    return !unmet;
}

}  // namespace

void PlayerEventDungeonData::SetupFromLogin(const G2C_AccountLoginAck& login_packet) {
    // Clearing comes first, so that nothing cached for an earlier login is seen in this one.
    Clear();
    mEventDungeonDeckMaxCount = login_packet.card_config->eventdungoen_max_deckcount;
    SaveData::Instance().EventDungeonDeckInitial(mEventDungeonDeckMaxCount);
}

void PlayerEventDungeonData::Clear() {
    mListCached = nullptr;
    mDataCached = nullptr;
    mPlayCached = nullptr;
    // With the earliest time IsNeedReset reports an old list until UpdateList stamps a new time.
    mLastListGetTime = DateTime::MinValue();
}

void PlayerEventDungeonData::LoadEventDungeon(int custom_dungeon_idn) const {
    if (!CheckContentUnlocked("SpecialDungeon")) return;
    Shell::Current().LoadPage("PAGE_EventDungeon", {eEventDungeonStartResult::Success, custom_dungeon_idn});
}

bool PlayerEventDungeonData::IsNeedReset() const {
    return HalvTime::CalcDaysFromNow(mLastListGetTime) > 0;
}

// The time is stamped and the forced refresh ends even without a reset, so an answer that leaves
// the list alone still marks it as up to date.
void PlayerEventDungeonData::UpdateList(bool is_reset, const SharedRecords<CS_EventDungeonListData>& dungeons) {
    mLastListGetTime = HalvTime::REAL_TIME();
    mIsListUpdateAll = false;
    if (!is_reset) return;
    mListCached = dungeons;
    // Details belong to the list they were loaded for, so a new list drops them and
    // UpdateDataCached has to fill them again.
    mDataCached = nullptr;
}

// A reset replaces all the counts, even with a null list. Otherwise the given dungeons are updated
// one by one and the others keep their counts.
void PlayerEventDungeonData::UpdatePlayData(bool is_reset, const SharedRecords<CS_EventDungeonPlayData>& plays) {
    if (is_reset) {
        mPlayCached = plays;
        return;
    }
    for (const auto& play : OrEmpty(plays))
        UpdatePlayData(play->dungeon_idn, play->daily_play_count, play->time_play_count);
}

void PlayerEventDungeonData::UpdatePlayData(int dungeon_idn, uint8_t daily_play_count, uint8_t time_play_count) {
    auto play = GetPlayData(dungeon_idn);
    // The first play of a dungeon has no record yet, and perhaps no list either, so both are
    // created on demand.
    if (!play) play = Ensured(mPlayCached).Add(MakeShared<CS_EventDungeonPlayData>());
    play->dungeon_idn = dungeon_idn;
    play->daily_play_count = daily_play_count;
    play->time_play_count = time_play_count;
}

void PlayerEventDungeonData::UpdateDataCached(const SharedRecords<CS_EventDungeonData>& dungeons) {
    // Merges by dungeon index instead of replacing the list, so details that arrived earlier for
    // other dungeons stay.
    if (dungeons) PutAllLast(Ensured(mDataCached), &CS_EventDungeonData::dungeon_idn, *dungeons);
}

Shared<CS_EventDungeonPlayData> PlayerEventDungeonData::GetPlayData(int dungeon_idn) const {
    return FirstWith(mPlayCached, &CS_EventDungeonPlayData::dungeon_idn, dungeon_idn);
}

Shared<CS_EventDungeonListData> PlayerEventDungeonData::GetDungeonListData(int dungeon_idn) const {
    return FirstWith(mListCached, &CS_EventDungeonListData::dungeon_idn, dungeon_idn);
}

Shared<CS_EventDungeonData> PlayerEventDungeonData::GetDungeonData(int dungeon_idn) const {
    return FirstWith(mDataCached, &CS_EventDungeonData::dungeon_idn, dungeon_idn);
}

SharedRecords<CS_EventDungeonWinConditionData> PlayerEventDungeonData::WinConditionsOf(
    const CS_EventDungeonData& dungeon) const {
    // Only a null list is borrowed: a linked dungeon with an empty list keeps it. The result is
    // null when the main dungeon is not cached.
    if (dungeon.win_condition_list || !dungeon.is_linked_dungeon) return dungeon.win_condition_list;
    const auto main = GetDungeonData(dungeon.main_dungeon_idn);
    return main ? main->win_condition_list : nullptr;
}

bool PlayerEventDungeonData::CheckWinCondition(bool is_win, int dungeon_idn, int /*alive_card_count*/,
                                               int defeat_enemy_count) const {
    const auto dungeon = GetDungeonData(dungeon_idn);
    if (is_win || !dungeon) return true;
    const auto conditions = WinConditionsOf(*dungeon);
    if (!conditions) return true;
    // A lost battle under conditions still counts if one of them is TimeDefeat and at least one
    // enemy fell: with 0 defeated it fails, with 1 it passes.
    return defeat_enemy_count > 0 && FirstWith(conditions, &CS_EventDungeonWinConditionData::condition_type,
                                               eEVENTDUNGEON_WIN_CONDITION_TYPE::TimeDefeat);
}

bool PlayerEventDungeonData::IsExistWinCondition(int dungeon_idn,
                                                 eEVENTDUNGEON_WIN_CONDITION_TYPE condition_type) const {
    const auto dungeon = GetDungeonData(dungeon_idn);
    return dungeon &&
           FirstWith(dungeon->win_condition_list, &CS_EventDungeonWinConditionData::condition_type, condition_type);
}

Shared<CS_BattleEventDescriptionData> PlayerEventDungeonData::CurrentBattleEvent(const CS_EventDungeonData& dungeon) {
    const auto& container = dungeon.battle_event_desc_container;
    if (!container) return nullptr;
    const DateTime now = HalvTime::REAL_TIME();
    // An index of 1 or more points to the shared descriptions in PlayerEventData; below that the
    // container searches its own.
    if (container->common_idn < 1) return container->FindCurrBattleEvent(now);
    return PlayerEventData::Instance().FindCurrentBattleEvent(container->common_idn, now);
}

bool PlayerEventDungeonData::CheckOpenTime(const CS_EventDungeonData& dungeon) const {
    // A linked dungeon follows the opening times of its main one. Without an entry or time data
    // there is nothing to restrict it, and it counts as open.
    const auto entry = GetDungeonListData(dungeon.is_linked_dungeon ? dungeon.main_dungeon_idn : dungeon.dungeon_idn);
    if (!entry || !entry->time_data || entry->time_data->IsAvailable(HalvTime::REAL_TIME())) return true;
    return Refuse("PAGE_EventDungeon_IsNotAvailableTime");
}

bool PlayerEventDungeonData::CheckEnterLimits(const Shared<CS_EventDungeonData>& dungeon) const {
    // One limit other than 0 makes the limits the dungeon's own. A linked dungeon with 0 and 0
    // takes both the limits and the play counts of its main one: if the main allows 3 a day and
    // has 3 plays, the linked one is refused too.
    const bool has_own_limits =
        dungeon->entrance_data->daily_max_enter != 0 || dungeon->entrance_data->time_max_enter != 0;
    const auto limited =
        dungeon->is_linked_dungeon && !has_own_limits ? GetDungeonData(dungeon->main_dungeon_idn) : dungeon;
    // Refuses without a toast when the main dungeon's details are not cached.
    if (!limited) return false;
    const auto plays = GetPlayData(limited->dungeon_idn);
    // No record means no plays, so no limit can be reached yet.
    if (!plays) return true;

    const CS_EventDungeonEntranceData& limits = *limited->entrance_data;
    // A limit of 0 means none. With a limit of 2, the counts 0 and 1 pass and 2 is refused.
    if (limits.time_max_enter != 0 && plays->time_play_count >= limits.time_max_enter) {
        return Refuse("PAGE_EventDungeon_IsNotAvailableTimeMaxCount");
    }
    // The buff is applied before the comparison, so the raised or lowered maximum decides. A
    // result below 1 means no daily limit.
    const int daily_max =
        PlayerGameBuffData::Instance().CalcBuffValue(eGameBuffType::EventDungeonDailyEnterMax, limits.daily_max_enter);
    return daily_max < 1 || plays->daily_play_count < daily_max ||
           Refuse("PAGE_EventDungeon_IsNotAvailableDailyMaxCount");
}

// Walks the same condition list as the deck check, but AccountMeets lets the card conditions pass.
bool PlayerEventDungeonData::CheckAccountLevel(int dungeon_idn) const {
    const auto source = ConditionSourceOf(dungeon_idn);
    return source && CheckConditions(*source, AccountMeets);
}

// Here an empty list is borrowed as well as a null one. Null comes back for an unknown dungeon or
// main dungeon, and the callers take that as a refusal.
Shared<CS_EventDungeonData> PlayerEventDungeonData::ConditionSourceOf(int dungeon_idn) const {
    const auto dungeon = GetDungeonData(dungeon_idn);
    const bool borrows = dungeon && dungeon->is_linked_dungeon && IsNullOrEmpty(dungeon->enter_condtion_list);
    return borrows ? GetDungeonData(dungeon->main_dungeon_idn) : dungeon;
}

// An AccountLevel condition passes in DeckMeets, so a good deck says nothing about the account's
// level; CheckAccountLevel covers that.
bool PlayerEventDungeonData::IsAvailableDeck(int dungeon_idn, const List<int>& card_idns) const {
    const auto source = ConditionSourceOf(dungeon_idn);
    return source &&
           CheckConditions(*source, [&](const Condition& condition) { return DeckMeets(condition, card_idns); });
}

bool PlayerEventDungeonData::IsAvailableCard(int dungeon_idn, int card_idn, int level, int enchant) const {
    const auto source = ConditionSourceOf(dungeon_idn);
    const auto row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    return source && !AnyWhere(source->enter_condtion_list, [&](const Condition& condition) {
               // A card without a table row fails each card condition here, stricter than the deck
               // check. The other conditions go to AccountMeets.
               return IsAboutCard(condition) ? !row || !CardMeets(condition, row, level, enchant)
                                             : !AccountMeets(condition);
           });
}

bool PlayerEventDungeonData::IsAvailableCard(int dungeon_idn, int card_idn) const {
    // Takes level and enchant from the player's own card, and refuses a card the player does not
    // have.
    const auto card = PlayerCardData::Instance().GetCard(card_idn);
    return card && IsAvailableCard(dungeon_idn, card_idn, card->level, card->enchant);
}

bool PlayerEventDungeonData::IsAvailableCard(int dungeon_idn, const CS_CardBaseShortData& card) const {
    // Level and enchant come from the given data, so the card need not be among the player's own.
    return IsAvailableCard(dungeon_idn, card.card_idn, card.level, card.enchant);
}

void PlayerEventDungeonData::ErrConditionAlarm(const Condition& condition) {
    PlayerFlows::Current().Toast(Format("PAGE_EventDungeon_EnterCondition_{0}_Alarm", condition.condition_type),
                                 ConditionValueText(condition, false));
}

std::string PlayerEventDungeonData::ConditionValueText(const Condition& condition, bool grade_as_number) {
    const ConditionType type = condition.condition_type;
    // These comparisons rely on the enum's order: types from CardEnchant to AccountLevel are
    // numeric, and those before it are lists of values.
    if (type == ConditionType::None || type > ConditionType::AccountLevel) return {};
    if (type >= ConditionType::CardEnchant) {
        const int min = condition.min_value;
        const int max = condition.max_value;
        // A minimum and maximum of 10 give "10", while 10 and 20 give "10 ~ 20".
        return min == max ? ToText(min) : Format("{0} ~ {1}", min, max);
    }
    List<std::string> names;
    for (const int value : OrEmpty(condition.value_list)) names.Add(ValueName(type, value, grade_as_number));
    return Join(",", names);
}

}  // namespace zqd

/*
 * Turns a dungeon's entry conditions, opening times and win conditions into text and checks decks
 * against the first and the last. UpdateInfo fills each panel, or hides it if there is nothing to
 * tell; for the two condition panels it also caches the conditions. IsAvailable and
 * CheckEnterConditionCards work from that cache alone, so they judge by the last data that
 * UpdateInfo took in. A linked record without conditions of its own leaves the cache and the text
 * of the record before it untouched.
 */
#include "screens/event_dungeon/uied_rule_panels.h"

#include "base/format.h"
#include "base/text.h"
#include "engine/scene/describe.h"
#include "net/packets/card_data.h"
#include "net/packets/event_dungeon.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_event_dungeon_data.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "ui/alarm_manager.h"

namespace zqd {

ZQD_DESCRIBE(UIED_EnterCondition) {
    ZQD_FIELDS(m_EnterDescText);
}

ZQD_DESCRIBE(UIED_EntranceTime) {
    ZQD_FIELDS(m_Description);
}

ZQD_DESCRIBE(UIED_WinCondition) {
    ZQD_FIELDS(m_WinDescText);
}

namespace {

using Condition = CS_EventDungeonEnterConditionData;
using ConditionType = eEVENTDUNGEON_ENTER_CONDITION_TYPE;
using WinType = eEVENTDUNGEON_WIN_CONDITION_TYPE;

// Both ends are included: with 10 to 20, the values 10 and 20 pass and 21 does not.
bool InRange(const Condition& condition, int value) {
    return condition.min_value <= value && value <= condition.max_value;
}

// No list at all means no restriction, but a list that is present and empty refuses all values.
bool Listed(const Condition& condition, int value) {
    return !condition.value_list || condition.value_list->Contains(value);
}

// Whether one card meets a condition about cards; other conditions let every card pass.
bool CardPasses(const Condition& condition, const CardInfo& info, int level, int enchant) {
    switch (condition.condition_type) {
        case ConditionType::CardRace: return Listed(condition, ToNumber(info.RaceType));
        case ConditionType::CardType: return Listed(condition, ToNumber(info.GetMainCardType()));
        case ConditionType::CardGrade: return Listed(condition, info.Grade);
        case ConditionType::CardEnchant: return InRange(condition, enchant);
        case ConditionType::CardLevel: return InRange(condition, level);
        default: return true;
    }
}

// Relies on the order of the enum: the card conditions must stay together from CardRace to
// CardLevel. A type added between them would reach CardPasses, whose default lets any card through
// until it gets a case.
bool IsAboutCards(ConditionType type) {
    return type >= ConditionType::CardRace && type <= ConditionType::CardLevel;
}

std::string Lines(const List<std::string>& lines) {
    return Join("\n", lines);
}

std::string TimeOfDayText(DateTime time) {
    return time.TimeOfDay().ToString();
}

}  // namespace

// Who may enter

void UIED_EnterCondition::Init(const Ref<PAGE_EventDungeon>& page) {
    m_EnterDescText->SetText(std::string());
    UIED_DetailBase::Init(page);
}

// Also called by UpdateInfo, so that a dungeon without conditions does not go on being checked
// against those of the one before.
void UIED_EnterCondition::UnInit() {
    mCachedConditionList.Clear();
    mCachedConditionValueText.Clear();
}

// Null data changes nothing. Conditions that a linked record does bring replace the cached ones.
void UIED_EnterCondition::UpdateInfo(const Shared<CS_EventDungeonData>& data) {
    if (!data) return;
    if (IsNullOrEmpty(data->enter_condtion_list)) {
        // A linked record keeps its main record's conditions in place.
        if (data->is_linked_dungeon) return;
        UnInit();
        return SetActive(false);
    }
    mCachedConditionList = *data->enter_condtion_list;
    mCachedConditionValueText.Clear();
    List<std::string> lines;
    for (const auto& condition : mCachedConditionList) {
        const std::string value = PlayerEventDungeonData::ConditionValueText(*condition, true);
        // The text is cached even when it is empty, because IsAvailable finds it by the
        // condition's index. If the second of three conditions has no text, two lines are shown
        // but three texts are cached.
        mCachedConditionValueText.Add(value);
        if (!value.empty()) {
            lines.Add(GlobalData::GetLocalizeText(
                Format("PAGE_EventDungeon_EnterCondition_{0}", condition->condition_type), value));
        }
    }
    SetActive(true);
    m_EnterDescText->SetText(Lines(lines));
}

// Stops at the first condition that fails, so at most one alarm is shown. An empty deck is refused
// before that, even when there are no conditions.
bool UIED_EnterCondition::IsAvailable(const List<int>& deck_card_idns) {
    if (deck_card_idns.IsEmpty()) {
        AlarmManager::Instance().Show("PAGE_EventDungeon_BattleDeckCardCount_Alarm");
        return false;
    }
    for (int i = 0; i < mCachedConditionList.Count(); ++i) {
        const Condition& condition = *mCachedConditionList[i];
        const std::string value = mCachedConditionValueText.HasIndex(i) ? mCachedConditionValueText[i] : std::string();
        // A type that none of the branches below handles leaves this true and so does not block
        // the start.
        bool passed = true;
        if (condition.condition_type == ConditionType::AccountLevel) {
            passed = InRange(condition, PlayerData::Instance().AccountLevel());
        } else if (condition.condition_type == ConditionType::CardCount) {
            passed = InRange(condition, deck_card_idns.Count());
        } else if (IsAboutCards(condition.condition_type)) {
            // Each card of the deck has to pass, and one failure is enough. With levels 10 to 20
            // required, a deck of levels 12, 9 and 15 fails at the second card and the third is
            // not looked at.
            for (const int card_idn : deck_card_idns) {
                const auto card = PlayerCardData::Instance().GetCard(card_idn);
                const auto info = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
                // A card that is neither owned nor known refuses without a word.
                if (!card || !info) return false;
                if (!CardPasses(condition, *info, card->level, card->enchant)) {
                    passed = false;
                    break;
                }
            }
        }
        if (!passed) {
            // The alarm takes the value text cached by UpdateInfo, so it names the same
            // requirement as the panel.
            AlarmManager::Instance().Show(
                Format("PAGE_EventDungeon_EnterCondition_{0}_Alarm", condition.condition_type), value);
            return false;
        }
    }
    return true;
}

Records<CardPairDataInfo> UIED_EnterCondition::CheckEnterConditionCards(const Records<CardPairDataInfo>& cards) const {
    // Without conditions the list comes back whole, including pairs that lack a card or its info;
    // with conditions such pairs are dropped.
    if (mCachedConditionList.IsEmpty()) return cards;
    return cards.FindAll([&](const Shared<CardPairDataInfo>& pair) {
        if (!pair->m_Info || !pair->m_Card) return false;
        for (const auto& condition : mCachedConditionList) {
            const ConditionType type = condition->condition_type;
            // Only conditions that a single card can meet are used here. Those on account level
            // and card count are passed over, so a card in the result does not mean that the deck
            // will pass IsAvailable.
            const bool listed =
                type == ConditionType::CardRace || type == ConditionType::CardType || type == ConditionType::CardGrade;
            const bool ranged = type == ConditionType::CardEnchant || type == ConditionType::CardLevel;
            if ((listed && condition->value_list) || ranged) {
                if (!CardPasses(*condition, *pair->m_Info, pair->m_Card->level, pair->m_Card->enchant)) return false;
            }
        }
        return true;
    });
}

// When it opens

void UIED_EntranceTime::Init(const Ref<PAGE_EventDungeon>& page) {
    m_Description->SetText(std::string());
    UIED_DetailBase::Init(page);
}

void UIED_EntranceTime::UpdateInfo(const Shared<CS_EventDungeonData>& data) {
    // Linked records are ignored entirely, so the opening time of the main record stays on show.
    if (!data || data->is_linked_dungeon) return;
    const auto& time = data->time_data;
    if (!time || time->time_type == eEVENTDUNGEON_TIME_TYPE::None) return SetActive(false);
    SetActive(true);
    // Built before the switch because two cases use it: Time by itself, and Weekly as a second
    // line.
    const std::string period = GlobalData::GetLocalizeText("PAGE_EventDungeon_EntranceTime_Time",
                                                           HalvTime::ParserFullTimeMinute(time->begin_time),
                                                           HalvTime::ParserFullTimeMinute(time->end_time));
    switch (time->time_type) {
        case eEVENTDUNGEON_TIME_TYPE::Time: return m_Description->SetText(period);
        case eEVENTDUNGEON_TIME_TYPE::Daily:
            // Only the time of day is used and the dates are dropped: 2 March 18:00 to 5 March
            // 21:00 reads as 18:00 to 21:00 on each day.
            return m_Description->SetText(GlobalData::GetLocalizeText("PAGE_EventDungeon_EntranceTime_Daily",
                                                                      TimeOfDayText(time->begin_time),
                                                                      TimeOfDayText(time->end_time)));
        case eEVENTDUNGEON_TIME_TYPE::Weekly: {
            List<std::string> days;
            // OrEmpty lets the loop run over a missing list of days, which then gives no day
            // names.
            for (const DayOfWeek day : OrEmpty(time->open_days_for_weekly)) days.Add(HalvTime::ParseDayOfWeek(day));
            const std::string weekly =
                GlobalData::GetLocalizeText("PAGE_EventDungeon_EntranceTime_Weekly", Join(",", days));
            // MinValue and MaxValue stand for an open begin and end. The period is added only if
            // both are real dates, so a range open on one side shows the days alone.
            const bool bounded = time->begin_time != DateTime::MinValue() && time->end_time != DateTime::MaxValue();
            return m_Description->SetText(bounded ? weekly + "\n" + period : weekly);
        }
        default: return m_Description->SetText(std::string());
    }
}

// How it is won

void UIED_WinCondition::Init(const Ref<PAGE_EventDungeon>& page) {
    m_WinDescText->SetText(std::string());
    UIED_DetailBase::Init(page);
}

void UIED_WinCondition::UnInit() {
    mCachedConditionList.Clear();
}

void UIED_WinCondition::UpdateInfo(const Shared<CS_EventDungeonData>& data) {
    if (!data) return;
    if (IsNullOrEmpty(data->win_condition_list)) {
        // As with the entry conditions, a linked record without a list keeps what is shown and
        // cached.
        if (data->is_linked_dungeon) return;
        UnInit();
        return SetActive(false);
    }
    mCachedConditionList = *data->win_condition_list;
    SetActive(true);
    List<std::string> lines;
    for (const auto& condition : mCachedConditionList) {
        const WinType type = condition->condition_type;
        // A range test on the enum, so the order of its values matters. A type outside the range
        // gets no line but stays in the cache, where IsAvailable still sees it.
        if (type < WinType::TimeOut || type > WinType::TimeDefeat) continue;
        lines.Add(GlobalData::GetLocalizeText(Format("PAGE_EventDungeon_WinCondition_{0}", type), condition->value));
    }
    m_WinDescText->SetText(Lines(lines));
}

// Of the win conditions only AliveCard can be judged before the battle: a deck with fewer cards
// than must survive cannot win. If 3 must be alive, a deck of 2 is refused and a deck of 3 passes.
// Without cached conditions any deck passes.
bool UIED_WinCondition::IsAvailable(const List<int>& deck_card_idns) {
    for (const auto& condition : mCachedConditionList) {
        if (condition->condition_type != WinType::AliveCard || condition->value <= deck_card_idns.Count()) continue;
        AlarmManager::Instance().Show("PAGE_EventDungeon_WinCondition_AliveCard_Alarm", condition->value);
        return false;
    }
    return true;
}

}  // namespace zqd

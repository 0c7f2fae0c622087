// The panels that word an event dungeon's rules and check a deck, and the entry strip, which the page does not place:
// here they stand in a small layout of their own, for the stand-in's veteran (level 30).

#include <gmock/gmock.h>

#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "net/packets/card_data.h"
#include "net/packets/event_dungeon.h"
#include "player/player_card_data.h"
#include "player/player_event_dungeon_data.h"
#include "screens/event_dungeon/uied_enter_btn.h"
#include "screens/event_dungeon/uied_rule_panels.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/set_resolution.h"

namespace zqd {
namespace {

using ConditionType = eEVENTDUNGEON_ENTER_CONDITION_TYPE;
using WinType = eEVENTDUNGEON_WIN_CONDITION_TYPE;

// The bind names are the members that the tests read, with a path for those inside m_SweepData,
// and the class names are the components that the fixture looks up. Renaming a member or a class
// in the code means renaming it here too.
constexpr char kLayout[] = R"(
<Column>
  <Column name="Enter" class="UIED_EnterCondition"><Label bind="m_EnterDescText" class="LocalizeText"/></Column>
  <Column name="Time" class="UIED_EntranceTime"><Label bind="m_Description" class="LocalizeText"/></Column>
  <Column name="Win" class="UIED_WinCondition"><Label bind="m_WinDescText" class="LocalizeText"/></Column>
  <Row name="Strip" class="UIED_EnterBtn" bind="UIED_EnterBtn.m_Root" m_SweepData.m_SweepEnable="true">
    <Row bind="m_PointArrange"><Sprite bind="m_PointTypeIcon" class="UIIcon" sprite="icon_stamina"/><Label bind="m_PointText"/></Row>
    <Row bind="m_SweepData.m_SweepTicketTable"><Label bind="m_SweepData.m_SweepTicketCountText"/></Row>
    <Label bind="m_SweepData.m_MultipleSweepText" class="LocalizeText"/>
  </Row>
</Column>)";

// Leaves value_list unset unless values are given or with_list is true. That keeps two cases
// apart: a range condition such as CardLevel 10 to 30 has no list at all, while CardGrade with {}
// and true has a list with nothing in it.
Shared<CS_EventDungeonEnterConditionData> Condition(ConditionType type, uint8_t min = 0, uint8_t max = 0,
                                                    std::initializer_list<int> values = {}, bool with_list = false) {
    auto condition = MakeShared<CS_EventDungeonEnterConditionData>();
    condition->condition_type = type;
    condition->min_value = min;
    condition->max_value = max;
    if (with_list || values.size() > 0) condition->value_list = ShareList<int32_t>(List<int32_t>(values));
    return condition;
}

// An empty set of conditions still gives the dungeon a list, only without entries, so a panel
// treats it as a dungeon without rules unless linked is true.
Shared<CS_EventDungeonData> Dungeon(List<Shared<CS_EventDungeonEnterConditionData>> conditions, bool linked = false) {
    auto dungeon = MakeShared<CS_EventDungeonData>();
    dungeon->is_linked_dungeon = linked;
    dungeon->enter_condtion_list = ShareList<Shared<CS_EventDungeonEnterConditionData>>(std::move(conditions));
    return dungeon;
}

// Builds the layout once for each test and keeps hold of its four components. The three panels are
// ready for UpdateInfo after the constructor; the strip gets its data from Setup in the test that
// uses it.
class EventDungeonRulesTest : public OnlineTest {
protected:
    EventDungeonRulesTest() {
        // Comes first, because the decks are made of the cards that this login brings.
        LogIn("veteran");
        AddTemplate("RulesLayout", kLayout);
        // The template has to be registered before it is fetched, and the copy is placed under the
        // game's own UI root.
        layout_ = Template::Get("RulesLayout")->Instantiate(&SetResolution::Instance().m_UIRoot->Object());
        enter_ = layout_->GetComponentInChildren<UIED_EnterCondition>();
        time_ = layout_->GetComponentInChildren<UIED_EntranceTime>();
        win_ = layout_->GetComponentInChildren<UIED_WinCondition>();
        strip_ = layout_->GetComponentInChildren<UIED_EnterBtn>();
        enter_->Init(nullptr);
        time_->Init(nullptr);
        win_->Init(nullptr);
    }
    static std::string Toast() { return AlarmManager::Instance().ShownText(); }
    // Returns at most count cards, and fewer when the player has fewer. A test that relies on the
    // size needs enough cards in the veteran's account.
    static List<int> OwnedCards(int count) {
        List<int> idns;
        for (const auto& card : PlayerCardData::Instance().CardList()) {
            if (idns.Count() < count) idns.Add(card->card_idn);
        }
        return idns;
    }

    Ref<SceneObject> layout_;
    Ref<UIED_EnterCondition> enter_;
    Ref<UIED_EntranceTime> time_;
    Ref<UIED_WinCondition> win_;
    Ref<UIED_EnterBtn> strip_;
};

TEST_F(EventDungeonRulesTest, EntryConditionsAreWordedLineByLineAndALinkedLevelKeepsItsMainOnes) {
    using enum eEVENTDUNGEON_ENTER_CONDITION_TYPE;
    // Equal bounds are worded as one number, so 10 to 10 becomes "10", and different ones as a
    // range. The empty grade list still takes a place among the cached values, as an empty text,
    // but gets no line: five values, four lines.
    enter_->UpdateInfo(
        Dungeon({Condition(AccountLevel, 10, 10), Condition(CardLevel, 10, 30), Condition(CardRace, 0, 0, {1, 3}),
                 Condition(CardGrade, 0, 0, {}, true), Condition(CardGrade, 0, 0, {4, 5})}));
    EXPECT_THAT(enter_->CachedConditionValueText(), testing::ElementsAre("10", "10 ~ 30", "Human,Fairy", "", "4,5"));
    EXPECT_EQ(enter_->m_EnterDescText->GetText(),
              "Account level 10\nCards of level 10 ~ 30\nCards of these races only: Human,Fairy\n"
              "Cards of these grades only: 4,5");
    EXPECT_TRUE(enter_->Object().ActiveSelf());

    // A linked level without conditions of its own leaves the earlier five values in place and the
    // panel visible.
    enter_->UpdateInfo(Dungeon({}, true));
    EXPECT_TRUE(enter_->Object().ActiveSelf());
    EXPECT_EQ(enter_->CachedConditionValueText().Count(), 5);
    // The same empty list on a dungeon that is not linked clears the rules, so the panel hides.
    enter_->UpdateInfo(Dungeon({}));
    EXPECT_FALSE(enter_->Object().ActiveSelf());
}

TEST_F(EventDungeonRulesTest, TheDeckCheckRefusesEmptyDecksUnknownCardsAndTheFirstUnmetCondition) {
    using enum eEVENTDUNGEON_ENTER_CONDITION_TYPE;
    // The empty deck is refused before any condition has been set, so this check does not depend
    // on UpdateInfo.
    EXPECT_FALSE(enter_->IsAvailable({}));
    EXPECT_EQ(Toast(), "Put at least one card in the deck first.");
    const List<int> deck = OwnedCards(2);
    ASSERT_EQ(deck.Count(), 2);
    EXPECT_TRUE(enter_->IsAvailable(deck));

    // The veteran's level 30 lies within 1 to 99, so the first condition passes. Two cards are
    // fewer than 3, and the toast words that second condition.
    enter_->UpdateInfo(Dungeon({Condition(AccountLevel, 1, 99), Condition(CardCount, 3, 5)}));
    EXPECT_FALSE(enter_->IsAvailable(deck));
    EXPECT_EQ(Toast(), "The number of cards in your deck must be 3 ~ 5.");

    const auto first = CardInfoManager::Instance().GetInfoByIntKey(deck[0]);
    // Picks a race that the first card does not have, whatever card the account lists first, so
    // the condition is sure to fail.
    const int other_race = first->RaceType == eCARD_RACE_TYPE::Devil ? 1 : 7;
    enter_->UpdateInfo(Dungeon({Condition(CardRace, 0, 0, {other_race})}));
    EXPECT_FALSE(enter_->IsAvailable(deck));
    EXPECT_THAT(Toast(), testing::StartsWith("Only cards of these races may enter"));

    // A card that is neither owned nor in the table refuses without a word.
    AlarmManager::Instance().Show("PAGE_EventDungeon_ListTitle");
    enter_->UpdateInfo(Dungeon({Condition(CardLevel, 1, 99)}));
    // The first card meets the level range, which leaves the unknown number as the reason for the
    // refusal.
    EXPECT_FALSE(enter_->IsAvailable({deck[0], 999999}));
    // The title shown just before serves as a marker: it would have been replaced if the check had
    // worded a refusal.
    EXPECT_EQ(Toast(), "Event Dungeons");
}

TEST_F(EventDungeonRulesTest, TheCardsLetInFollowRangesAndListsOnly) {
    using enum eEVENTDUNGEON_ENTER_CONDITION_TYPE;
    const Records<CardPairDataInfo> cards = PlayerCardData::Instance().CreatePairData(false, false);
    ASSERT_FALSE(cards.IsEmpty());
    // Without any conditions the filter lets every card through.
    EXPECT_EQ(enter_->CheckEnterConditionCards(cards).Count(), cards.Count());
    // The level range applies to single cards, whereas the count of 9 describes a deck. The
    // comparison below needs the veteran to own at least one card under level 30.
    enter_->UpdateInfo(Dungeon({Condition(CardLevel, 30, 99), Condition(CardCount, 9, 9)}));
    const Records<CardPairDataInfo> strong = enter_->CheckEnterConditionCards(cards);
    EXPECT_LT(strong.Count(), cards.Count());
    for (const auto& pair : strong) EXPECT_GE(pair->m_Card->level, 30);
}

TEST_F(EventDungeonRulesTest, TheWindowIsWordedByItsKind) {
    auto dungeon = MakeShared<CS_EventDungeonData>();
    dungeon->time_data = MakeShared<CS_EventDungeonTimeData>();
    // A reference into the dungeon's own record, so each change below is seen by the next
    // UpdateInfo without building a new dungeon.
    auto& time = *dungeon->time_data;
    time.begin_time = DateTime(2030, 5, 1, 10, 0, 0);
    time.end_time = DateTime(2030, 5, 31, 22, 0, 0);
    time.time_type = eEVENTDUNGEON_TIME_TYPE::Time;
    time_->UpdateInfo(dungeon);
    EXPECT_EQ(time_->m_Description->GetText(), "Open from 2030-05-01 10:00 until 2030-05-31 22:00");
    // The same two moments are now read as times of day: the dates drop out and the seconds
    // appear.
    time.time_type = eEVENTDUNGEON_TIME_TYPE::Daily;
    time_->UpdateInfo(dungeon);
    EXPECT_EQ(time_->m_Description->GetText(), "Open every day from 10:00:00 until 22:00:00");
    // Weekly puts the days on a first line and the window on a second.
    time.time_type = eEVENTDUNGEON_TIME_TYPE::Weekly;
    time.open_days_for_weekly = ShareList<DayOfWeek>({DayOfWeek::Saturday, DayOfWeek::Sunday});
    time_->UpdateInfo(dungeon);
    EXPECT_EQ(time_->m_Description->GetText(),
              "Open on Saturday,Sunday\nOpen from 2030-05-01 10:00 until 2030-05-31 22:00");
    // The minimum date stands for no window, so the second line goes away even though end_time is
    // still set.
    time.begin_time = DateTime::MinValue();
    time_->UpdateInfo(dungeon);
    EXPECT_EQ(time_->m_Description->GetText(), "Open on Saturday,Sunday");
    EXPECT_TRUE(time_->Object().ActiveSelf());
    // A linked level changes nothing; a dungeon that is always open hides the panel.
    dungeon->is_linked_dungeon = true;
    // The panel is visible from the weekly case. While the level is linked, None leaves it so;
    // once the link is taken away, the same None hides it.
    time.time_type = eEVENTDUNGEON_TIME_TYPE::None;
    time_->UpdateInfo(dungeon);
    EXPECT_TRUE(time_->Object().ActiveSelf());
    dungeon->is_linked_dungeon = false;
    time_->UpdateInfo(dungeon);
    EXPECT_FALSE(time_->Object().ActiveSelf());
}

TEST_F(EventDungeonRulesTest, WinConditionsAreWordedAndADeckSmallerThanTheSurvivorsIsRefused) {
    auto dungeon = MakeShared<CS_EventDungeonData>();
    dungeon->win_condition_list = ShareList<Shared<CS_EventDungeonWinConditionData>>();
    // The None entry sits between two real ones to show that it is skipped without leaving an
    // empty line: three conditions, two lines of text.
    for (const auto& [type, value] :
         {std::pair{WinType::TimeOut, 120}, std::pair{WinType::None, 1}, std::pair{WinType::AliveCard, 3}}) {
        auto condition = MakeShared<CS_EventDungeonWinConditionData>();
        condition->condition_type = type;
        condition->value = value;
        dungeon->win_condition_list->Add(condition);
    }
    // No conditions are set yet, so a deck of two passes; the same deck is refused once three
    // survivors are asked for.
    EXPECT_TRUE(win_->IsAvailable(OwnedCards(2)));
    win_->UpdateInfo(dungeon);
    EXPECT_EQ(win_->m_WinDescText->GetText(), "Win within 120 seconds\nKeep at least 3 cards standing");
    EXPECT_FALSE(win_->IsAvailable(OwnedCards(2)));
    EXPECT_EQ(Toast(), "This dungeon is won only with 3 cards standing: put more cards in the deck.");
    // Exactly as many cards as must survive is enough.
    EXPECT_TRUE(win_->IsAvailable(OwnedCards(3)));
}

TEST_F(EventDungeonRulesTest, TheStripCountsTheSweepsThatTheEntriesLeftAllow) {
    auto dungeon = MakeShared<CS_EventDungeonData>();
    dungeon->dungeon_idn = 77;
    dungeon->entrance_data = MakeShared<CS_EventDungeonEntranceData>();
    auto& entrance = *dungeon->entrance_data;
    entrance.point_type = ePOINT_TYPE::SP;
    entrance.point = 1200;
    entrance.sweep_enable = true;
    struct Case {
        uint8_t daily_max, time_max, daily_played, window_played;
        const char* text;
    };
    // A maximum of 0 means no limit, and the strip then offers a single sweep however often the
    // dungeon was played. With a limit the rest counts: 5 - 2 = 3, and 5 - 5 leaves none. In the
    // last row the day still allows 5 - 1 = 4 but the window 2 - 2 = 0, and the smaller number
    // decides.
    for (const Case& each : {Case{0, 0, 5, 0, "Sweep 1"}, Case{5, 0, 2, 0, "Sweep 3"}, Case{5, 0, 5, 0, "None left"},
                             Case{5, 2, 1, 2, "None left"}}) {
        entrance.daily_max_enter = each.daily_max;
        entrance.time_max_enter = each.time_max;
        // The counts are stored under 77, the dungeon_idn set above, and must be in place before
        // Setup reads them.
        PlayerEventDungeonData::Instance().UpdatePlayData(77, each.daily_played, each.window_played);
        strip_->Setup(nullptr, *dungeon);
        EXPECT_EQ(strip_->m_SweepData.m_MultipleSweepText->GetText(), each.text) << each.text;
    }
    EXPECT_EQ(strip_->m_PointText->Text(), "1,200");
    // The last row left no entries, yet the strip is still drawn at full strength.
    EXPECT_EQ(strip_->m_Root->Alpha(), 1);
}

}  // namespace
}  // namespace zqd

// The event dungeon page against the stand-in, on a Wednesday at noon: the hunt (no window), the caverns (a period,
// with four levels for accounts of level 1, 10, 30 and 50) and the crypt (daily, ten to ten) are open; the weekend
// siege and the autumn harvest are not. The veteran is level 30 and has one hunt and one caverns entry behind it.

#include <gmock/gmock.h>

#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "net/packets/event_dungeon.h"
#include "player/battle_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_game_item_data.h"
#include "screens/event_dungeon/page_event_dungeon.h"
#include "screens/event_dungeon/ui_page_event_dungeon_cost.h"
#include "screens/event_dungeon/uied_details.h"
#include "screens/event_dungeon/uied_difficulty_list.h"
#include "screens/event_dungeon/uied_dungeon_info.h"
#include "screens/event_dungeon/uied_dungeon_list.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shaded_picture.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using ConditionType = eEVENTDUNGEON_ENTER_CONDITION_TYPE;

PlayerEventDungeonData& Dungeons() {
    return PlayerEventDungeonData::Instance();
}

class EventDungeonPageTest : public OnlineTest {
protected:
    EventDungeonPageTest() {
        standin_.Command("clock 2030-05-15 12:00:00");
        LogIn("veteran");
    }

    Ref<PAGE_EventDungeon> Load(ValueList params = {eEventDungeonStartResult::Success, 0}) {
        LoadPlainPage();
        GameMain::Instance().LoadPage("PAGE_EventDungeon", std::move(params));
        Settle();
        Exchange();
        Settle();
        Exchange();
        Settle();
        return As<PAGE_EventDungeon>(GameMain::Instance().CurrentPage());
    }
    int Sent(const std::string& packet) { return std::stoi(standin_.Command("count " + packet)); }
    static std::string Toast() { return AlarmManager::Instance().ShownText(); }

    static Ref<UIED_ListContents> Entry(const Ref<PAGE_EventDungeon>& page, int dungeon_idn) {
        return page->m_DungeonList->ListContents().Find(
            [&](const auto& entry) { return entry->MainDungeonIDN() == dungeon_idn; });
    }
    static List<int> Shown(const Ref<PAGE_EventDungeon>& page) {
        List<int> idns;
        for (const auto& record : page->m_DungeonList->ListData()) idns.Add(record->dungeon_idn);
        return idns;
    }
    void Select(const Ref<PAGE_EventDungeon>& page, int dungeon_idn) {
        page->m_DungeonList->OnSelectedDungeon(Entry(page, dungeon_idn));
        Exchange();
        Settle();
    }
    static List<std::string> CostNames(const Ref<PAGE_EventDungeon>& page) {
        List<std::string> names;
        for (const auto& entry : page->m_DungeonInfo->m_EventDungeonCost->CostRewardListItem())
            names.Add(entry->Object().Name());
        return names;
    }
    static List<float> CountAlphas(const Ref<PAGE_EventDungeon>& page) {
        List<float> alphas;
        for (const auto& entry : page->m_DungeonInfo->m_EventDungeonCost->CostRewardListItem())
            alphas.Add(entry->m_RewardValue->Alpha());
        return alphas;
    }
};

TEST_F(EventDungeonPageTest, ListsTheOpenDungeonsInServerOrderAndChoosesTheHardestLevelTheAccountMayEnter) {
    const Ref<PAGE_EventDungeon> page = Load();
    ASSERT_TRUE(page);
    EXPECT_THAT(Shown(page), ElementsAre(7, 20, 30));
    EXPECT_FALSE(page->PauseTimeUpdate());
    // Nothing was chosen before, so the first entry is selected and its single level shown.
    ASSERT_TRUE(page->CurrData());
    EXPECT_EQ(page->CurrData()->dungeon_idn, 7);
    EXPECT_EQ(Entry(page, 7)->m_RemainTime->GetText(), "Entries left: 2 of 3");
    EXPECT_TRUE(page->m_DungeonInfo->HasResetTime());
    EXPECT_EQ(page->m_DungeonInfo->m_DungeonName->Text(), "Hunt of the Ember Stag ");

    Select(page, 20);
    EXPECT_EQ(Dungeons().LAST_SELECTED_LIST_DUNGEON_IDN, 20);
    ASSERT_TRUE(page->CurrData());
    EXPECT_EQ(page->CurrData()->dungeon_idn, 22);
    EXPECT_EQ(page->m_DungeonInfo->m_DungeonName->Text(), "Frostfang Caverns III");
    // Level III has no limits of its own and counts on the caverns' window: five entries, one used.
    EXPECT_EQ(Entry(page, 20)->m_RemainTime->GetText(), "Entries left: 4 of 5");
    EXPECT_TRUE(Entry(page, 20)->m_BattleEventIcon->Object().ActiveSelf());
    EXPECT_FALSE(Entry(page, 7)->m_BattleEventIcon->Object().ActiveSelf());
    EXPECT_TRUE(page->m_DungeonInfo->m_BattleEventObj->ActiveSelf());
    // Experience first, then its own rewards, then the battle event's.
    const auto& rewards = page->m_DungeonInfo->m_Reward->CurrentList();
    ASSERT_EQ(rewards.Count(), 4);
    EXPECT_EQ(rewards[0].reward_exp_value, 320);
    EXPECT_TRUE(rewards[1].dungeon_reward);
    EXPECT_TRUE(rewards[3].event_reward);
    EXPECT_EQ(page->m_DungeonInfo->m_Monster->MonsterContents().Count(), 3);
}

TEST_F(EventDungeonPageTest, TheCostStripNamesItemsFirstAndReturnsSpareEntriesToItsPool) {
    const Ref<PAGE_EventDungeon> page = Load();
    Select(page, 20);
    page->m_DifficultyList->OnSelectDifficulty(23);
    EXPECT_EQ(page->CurrData()->dungeon_idn, 23);
    EXPECT_THAT(CostNames(page), ElementsAre("12", "02", "03"));
    EXPECT_TRUE(page->m_DungeonInfo->m_PaidGameItem->Object().ActiveSelf());
    const auto used = page->m_DungeonInfo->m_EventDungeonCost->CostRewardListItem();
    // The points are told once, by the amount beside the row; the items keep their counts.
    EXPECT_THAT(CountAlphas(page), ElementsAre(0.0f, 1.0f, 1.0f));

    // The crypt costs one item and no points: its entry is 01 and the amount stays hidden.
    Select(page, 30);
    EXPECT_THAT(CostNames(page), ElementsAre("01"));
    EXPECT_THAT(CountAlphas(page), ElementsAre(1.0f));
    EXPECT_FALSE(page->m_DungeonInfo->m_EventDungeonCost->m_CostText->Object().ActiveSelf());
    int spare = 0;
    for (const auto& entry : used) spare += entry->Object().ActiveSelf() ? 0 : 1;
    EXPECT_EQ(spare, 2);

    Select(page, 7);
    EXPECT_THAT(CostNames(page), ElementsAre("01"));
    EXPECT_TRUE(page->m_DungeonInfo->m_EventDungeonCost->m_CostText->Object().ActiveSelf());
    EXPECT_EQ(page->m_DungeonInfo->m_EventDungeonCost->m_CostText->Text(), "5");
    EXPECT_FALSE(page->m_DungeonInfo->m_PaidGameItem->Object().ActiveSelf());
}

TEST_F(EventDungeonPageTest, ReadyRefusesByTheEntryRulesAndGoesOnOnlyForTheMarkedRecord) {
    const Ref<PAGE_EventDungeon> page = Load();
    Select(page, 20);
    page->m_DifficultyList->OnSelectDifficulty(23);
    page->OnReadyClicked();
    EXPECT_EQ(Toast(), "This dungeon is for accounts of level 50 ~ 99.");
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_EventDungeon");

    // A level whose record is not cached only moves the mark, and Ready then enters nothing.
    page->m_DifficultyList->OnSelectDifficulty(999);
    EXPECT_EQ(page->m_DifficultyList->CurrentLinkIdn(), 999);
    EXPECT_FALSE(page->CurrData());
    page->OnReadyClicked();
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_EventDungeon");

    page->m_DifficultyList->OnSelectDifficulty(22);
    page->OnReadyClicked();
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Support");
    EXPECT_EQ(Dungeons().LAST_SELECTED_DUNGEON_IDN, 22);
}

TEST_F(EventDungeonPageTest, AnEmptyDetailReplyLeavesNothingToEnter) {
    const Ref<PAGE_EventDungeon> page = Load();
    ASSERT_EQ(page->CurrData()->dungeon_idn, 7);
    // A dungeon that the server has no details of.
    auto lost = MakeShared<CS_EventDungeonListData>(*Dungeons().GetDungeonListData(7));
    lost->dungeon_idn = 99;
    auto list = ShareList<Shared<CS_EventDungeonListData>>();
    list->AddRange(*Dungeons().ListCached());
    list->Add(lost);
    Dungeons().UpdateList(true, list);
    page->SetupDungeonList(99);
    // While its detail is asked for, the dungeon shown before cannot be entered either.
    EXPECT_FALSE(page->CurrData());
    Exchange();
    Settle();
    EXPECT_EQ(page->m_DungeonList->CurrentSelectIndex(), 99);
    EXPECT_FALSE(page->CurrData());
    EXPECT_EQ(page->m_LoadingRoot->Alpha(), 0);
}

TEST_F(EventDungeonPageTest, ACustomDungeonIsSelectedWhenShownAndTheFirstOtherwise) {
    Dungeons().LAST_SELECTED_LIST_DUNGEON_IDN = 30;
    Ref<PAGE_EventDungeon> page = Load({eEventDungeonStartResult::Success, 20});
    EXPECT_EQ(page->m_DungeonList->CurrentSelectIndex(), 20);
    // The siege is not shown today: the first entry, not the last one chosen.
    page = Load({eEventDungeonStartResult::Success, 40});
    EXPECT_EQ(page->m_DungeonList->CurrentSelectIndex(), 7);
    // Without a custom one the last chosen comes back, and a refused start is told.
    Dungeons().LAST_SELECTED_LIST_DUNGEON_IDN = 30;
    page = Load({eEventDungeonStartResult::TimeNotAvailable});
    EXPECT_EQ(page->m_DungeonList->CurrentSelectIndex(), 30);
    EXPECT_EQ(Toast(), "That dungeon has closed. Choose another one.");
}

TEST_F(EventDungeonPageTest, EveryDungeonOutsideItsWindowShowsTheEmptyState) {
    const Ref<PAGE_EventDungeon> page = Load();
    ASSERT_TRUE(page->CurrData());
    auto closed = MakeShared<CS_EventDungeonListData>(*Dungeons().GetDungeonListData(30));
    closed->time_data = MakeShared<CS_EventDungeonTimeData>(*closed->time_data);
    closed->time_data->time_type = eEVENTDUNGEON_TIME_TYPE::Time;
    closed->time_data->end_time = HalvTime::REAL_TIME().AddDays(-1);
    auto list = ShareList<Shared<CS_EventDungeonListData>>();
    list->Add(closed);
    Dungeons().UpdateList(true, list);
    page->SetupDungeonList(0);
    EXPECT_FALSE(page->CurrData());
    EXPECT_TRUE(page->m_DungeonList->ListData().IsEmpty());
    EXPECT_EQ(page->m_DungeonInfo->m_DungeonName->Text(), "No event dungeon is open right now ");
    EXPECT_EQ(page->m_LoadingRoot->Alpha(), 1);
}

TEST_F(EventDungeonPageTest, MidnightFetchesTheListOnceWithinASecond) {
    const Ref<PAGE_EventDungeon> page = Load();
    const int before = Sent("C2G_EventDungeonListGet");
    standin_.Command("mute C2G_EventDungeonListGet");
    // Both clocks, so that a time sync does not take the client back.
    standin_.Command("clock 2030-05-15 23:59:59");
    SetServerTime(DateTime(2030, 5, 15, 23, 59, 59));
    Step(30);
    EXPECT_EQ(Sent("C2G_EventDungeonListGet"), before);
    PumpUntil([&] { return Sent("C2G_EventDungeonListGet") == before + 1; });
    EXPECT_TRUE(page->PauseTimeUpdate());
    Step(150);
    EXPECT_EQ(Sent("C2G_EventDungeonListGet"), before + 1);
}

TEST_F(EventDungeonPageTest, EntriesCountDailyOrWindowEntriesAndMarkBattleEventsFromTheirBeginning) {
    const Ref<PAGE_EventDungeon> page = Load();
    const Ref<UIED_ListContents> entry = Entry(page, 30);
    Dungeons().UpdatePlayData(30, 4, 1);
    struct Case {
        uint8_t daily_max, time_max;
        const char* text;
    };
    for (const Case& each : {Case{5, 0, "Entries left: 1 of 5"}, Case{0, 0, "Unlimited entries"},
                             Case{0, 2, "Entries left: 1 of 2"}, Case{3, 2, "Entries left: 0 of 3"}}) {
        entry->UpdatePlayCount(30, each.daily_max, each.time_max);
        EXPECT_EQ(entry->m_RemainTime->GetText(), each.text) << int(each.daily_max) << " " << int(each.time_max);
    }

    const DateTime now = HalvTime::REAL_TIME();
    auto record = MakeShared<CS_EventDungeonListData>(*entry->DungeonListData());
    auto window = [](DateTime begin, DateTime end) {
        auto each = MakeShared<CS_BattleEventGroupTimeData>();
        each->begin_time = begin;
        each->end_time = end;
        return each;
    };
    record->battle_event_group_time_list = ShareList<Shared<CS_BattleEventGroupTimeData>>();
    record->battle_event_group_time_list->Add(window(now.AddDays(-1), now.AddDays(-0.5)));
    entry->Setup({}, record);
    EXPECT_FALSE(entry->m_BattleEventIcon->Object().ActiveSelf());
    record->battle_event_group_time_list->Add(window(now.AddDays(-0.5), now.AddDays(1)));
    record->battle_event_group_time_list->Add(window(now.AddDays(1), now.AddDays(2)));
    entry->Setup({}, record);
    EXPECT_TRUE(entry->m_BattleEventIcon->Object().ActiveSelf());
    EXPECT_EQ(entry->NextCheckBattleEventEndTime(), now.AddDays(2));
}

TEST_F(EventDungeonPageTest, AStartCountsItsEntryAndTakesItsItemsUntilTheDayIsUsedUp) {
    Select(Load(), 30);
    List<int> deck;
    for (const auto& card : PlayerCardData::Instance().CardList()) {
        if (deck.Count() < 3 && card->level >= 20 && card->level <= 60) deck.Add(card->card_idn);
    }
    ASSERT_EQ(deck.Count(), 3);
    const int tokens = PlayerGameItemData::Instance().GetItemCount(12);
    // The crypt takes a harvest token and allows two entries a day.
    for (int entry = 1; entry <= 2; ++entry) {
        std::optional<bool> started;
        BattleData::Instance().EventDungeonStageStart(30, deck, nullptr,
                                                      Bind(&listener_, [&](bool ok) { started = ok; }));
        // The reply counts the entry whether or not a battle can be set up here.
        PumpUntil([&] { return started.has_value(); });
        EXPECT_EQ(Dungeons().GetPlayData(30)->daily_play_count, entry);
        EXPECT_EQ(PlayerGameItemData::Instance().GetItemCount(12), tokens - entry);
        Select(Load(), 30);
    }
    // The third is refused by the server, which reopens the page on a cleared state with its reason.
    LoadPlainPage();
    BattleData::Instance().EventDungeonStageStart(30, deck, nullptr, {});
    Exchange();
    Settle();
    Exchange();
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_EventDungeon");
    EXPECT_EQ(Toast(), "That dungeon has closed. Choose another one.");
}

// The difficulty choice alone, on made-up variants.
Shared<CS_EventDungeonData> Variant(ConditionType key, uint8_t min, uint8_t max = 99,
                                    SharedList<int32_t> races = nullptr) {
    auto variant = MakeShared<CS_EventDungeonData>();
    variant->enter_condtion_list = ShareList<Shared<CS_EventDungeonEnterConditionData>>();
    if (key == ConditionType::None) return variant;
    auto condition = MakeShared<CS_EventDungeonEnterConditionData>();
    condition->condition_type = key;
    condition->min_value = min;
    condition->max_value = max;
    variant->enter_condtion_list->Add(condition);
    if (races) {
        auto race = MakeShared<CS_EventDungeonEnterConditionData>();
        race->condition_type = ConditionType::CardRace;
        race->value_list = races;
        variant->enter_condtion_list->Add(race);
    }
    return variant;
}

TEST(EventDungeonDifficultyChoice, TheHighestMetKeyWinsAndTiesGoToTheLaterLevel) {
    using enum eEVENTDUNGEON_ENTER_CONDITION_TYPE;
    const Records<CS_EventDungeonData> levels = {Variant(None, 0), Variant(AccountLevel, 10), Variant(AccountLevel, 30),
                                                 Variant(AccountLevel, 50)};
    const Records<CardPairDataInfo> no_cards;
    EXPECT_EQ(UIED_DifficultyList::ChooseVariant(levels, &no_cards, 35), 2);
    EXPECT_EQ(UIED_DifficultyList::ChooseVariant(levels, &no_cards, 5), 0);
    const Records<CS_EventDungeonData> tied = {Variant(None, 0), Variant(AccountLevel, 10), Variant(AccountLevel, 10)};
    EXPECT_EQ(UIED_DifficultyList::ChooseVariant(tied, &no_cards, 20), 2);
}

TEST(EventDungeonDifficultyChoice, CardLevelKeysNeedACardInRangeAndPassOverEmptyValueLists) {
    using enum eEVENTDUNGEON_ENTER_CONDITION_TYPE;
    auto card = MakeShared<CardPairDataInfo>();
    card->m_Card = MakeShared<CS_CardData>();
    card->m_Card->level = 25;
    card->m_Info = MakeShared<CardInfo>();
    const Records<CardPairDataInfo> cards = {card};
    const Records<CS_EventDungeonData> levels = {Variant(None, 0), Variant(CardLevel, 20, 30, ShareList<int32_t>()),
                                                 Variant(CardLevel, 40, 60)};
    EXPECT_EQ(UIED_DifficultyList::ChooseVariant(levels, &cards, 1), 1);
    // Without a list of candidates (levels capped at the account's) a card-level level is never chosen.
    EXPECT_EQ(UIED_DifficultyList::ChooseVariant(levels, nullptr, 1), 0);
}

// Each open dungeon's picture shows its place through the shade that its row lays over it for the texts: half of the
// picture stands out from the bare shade (the old moonlit night sky reached 8.9).
TEST_F(EventDungeonPageTest, EachDungeonsPictureShowsItsPlaceThroughItsRowsShade) {
    const Ref<PAGE_EventDungeon> page = Load();
    ASSERT_THAT(Shown(page), ElementsAre(7, 20, 30));
    for (const int dungeon : Shown(page)) {
        const Ref<UIED_ListContents> entry = Entry(page, dungeon);
        ASSERT_TRUE(entry) << dungeon;
        ASSERT_TRUE(entry->m_BGImageLoader->GetTexture()) << dungeon;
        EXPECT_GT(MiddleAboveFadingShade(*entry->m_BGImageLoader), 10) << dungeon;
    }
}

}  // namespace
}  // namespace zqd

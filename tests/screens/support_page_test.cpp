#include <gtest/gtest.h>

#include <functional>

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/frame_loop.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "flows/ui_ad_reward.h"
#include "net/packets/battle_card.h"
#include "net/packets/card.h"
#include "net/packets/common.h"
#include "net/packets/config.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/guild_battle.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_guild_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/preparation/page_support.h"
#include "screens/preparation/ui_page_support_card_deck_scroll.h"
#include "screens/preparation/ui_page_support_card_in_deck.h"
#include "screens/preparation/ui_page_support_deck.h"
#include "screens/preparation/ui_page_support_supporter_list.h"
#include "screens/preparation/ui_page_support_supporter_list_content.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using List_ = UIPageSupportSupporterList;
using Row = List_::RuntimeSupportGMFriendContainer;

// The veteran's support page before a stage: a game's card that rests, two friends who are rested, one whose rest a
// video may end now and one who rests too long for that, and three mercenaries.
class SupportPageTest : public OnlineTest {
protected:
    SupportPageTest() { LogIn(); }

    void Open(int stars = 3, eBattleMode mode = eBattleMode::WorldDungeon) {
        PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
        dungeons.LAST_SELECTED_DUNGEON_IDN = 1;
        dungeons.LAST_SELECTED_STAGE_IDX = 2;
        dungeons.LAST_SELECTED_DIFFICULTY = eDUNGEON_DIFFICULTY::Normal;
        dungeons.LAST_SELECTED_STAGE_STARS = stars;
        Load(mode);
    }
    // The page made anew while it is open, as a screen rebuilds the page it is on.
    void Reload(eBattleMode mode = eBattleMode::WorldDungeon) {
        GameMain::Instance().LoadPage("PAGE_PageRelay", {std::string("PAGE_Support"), mode});
        Settle();
        PumpUntil([&] {
            return GameMain::Instance().CurrentPageName() == "PAGE_Support" &&
                   Supporters()->CurrentTab() != List_::eListTabType::None;
        });
        Settle();
    }
    void Load(eBattleMode mode) {
        GameMain::Instance().LoadPage("PAGE_Support", {mode});
        Settle();
        PumpUntil([&] { return Supporters()->CurrentTab() != List_::eListTabType::None; });
        Settle();
    }
    // The shown deck's covers over cards that the mode does not allow, each with its lock ('?' for one without).
    static std::string Covers() {
        std::string covers;
        const Ref<UIPageSupportDeck> deck = Page()->DeckView()->GetCurrentSelectGroup();
        for (const Ref<UISprite>& cover : deck->m_Restraint) {
            const auto& inside = cover->Object().RawChildren();
            const bool locked =
                inside.size() == 1 && inside.front()->GetComponent<UISprite>() && inside.front()->ActiveInHierarchy();
            covers += cover->Alpha() > 0 ? (locked ? 'x' : '?') : '-';
        }
        return covers;
    }
    // The stand-in's event dungeon as its page would have fetched it: humans, fairies and angels only.
    static void ChooseEventDungeon() {
        const auto condition = MakeShared<CS_EventDungeonEnterConditionData>();
        condition->condition_type = eEVENTDUNGEON_ENTER_CONDITION_TYPE::CardRace;
        condition->value_list = ShareList<int32_t>({1, 3, 6});
        const auto dungeon = MakeShared<CS_EventDungeonData>();
        dungeon->dungeon_idn = 7;
        dungeon->req_power = 6500;
        dungeon->support_enable = true;
        dungeon->entrance_data = MakeShared<CS_EventDungeonEntranceData>();
        dungeon->entrance_data->point_type = ePOINT_TYPE::SP;
        dungeon->entrance_data->point = 5;
        dungeon->enter_condtion_list = ShareList<Shared<CS_EventDungeonEnterConditionData>>({condition});
        const auto listed = MakeShared<CS_EventDungeonListData>();
        listed->dungeon_idn = 7;
        listed->dungeon_name = "Harvest Trials";
        PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
        events.UpdateList(true, ShareList<Shared<CS_EventDungeonListData>>({listed}));
        events.UpdateDataCached(ShareList<Shared<CS_EventDungeonData>>({dungeon}));
        events.LAST_SELECTED_DUNGEON_IDN = 7;
    }
    static Ref<PAGE_Support> Page() { return As<PAGE_Support>(GameMain::Instance().CurrentPage()); }
    static Ref<List_> Supporters() { return Page()->m_SupportList; }
    // The live entry that shows the row.
    static Ref<UIPageSupportSupporterListContent> Entry(int row) {
        for (const Shared<DP2ListItemBase>& item : Supporters()->m_DragPanel->GetList()) {
            if (item->Index() == row) return item->ItemComponent<UIPageSupportSupporterListContent>();
        }
        return nullptr;
    }
    static int64_t FriendOf(int row) {
        return As<CS_SupportFriendCardData>(Supporters()->FriendRows()[row]->card_data)->friend_idx;
    }
    int Count(const std::string& request) { return std::stoi(standin_.Command("count " + request)); }
};

TEST_F(SupportPageTest, TheFriendTabComesFirstWithTheGameCardThenChoosableFriendsByPower) {
    Open();
    EXPECT_EQ(Supporters()->CurrentTab(), List_::eListTabType::Friend);
    const auto& rows = Supporters()->FriendRows();
    ASSERT_EQ(rows.Count(), 5);
    EXPECT_TRUE(As<CS_SupportGMCardData>(rows[0]->card_data)) << "the game's card leads, resting or not";
    EXPECT_EQ(FriendOf(1), 501);  // rested, 5600
    EXPECT_EQ(FriendOf(2), 503);  // a video ends its rest, 4900
    EXPECT_EQ(FriendOf(3), 502);  // rested, 3300
    EXPECT_EQ(FriendOf(4), 504);  // rests too long for a video
    EXPECT_FALSE(rows[4]->is_support_enable);
    // A friend's name is shown as typed.
    const std::string name = As<CS_SupportFriendCardData>(rows[1]->card_data)->nickname;
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(Entry(1)->m_PlayerName->Text(), PlayerText(name).ToString());
    EXPECT_GE(LabelsShowingAsTyped(name), 1);

    // An overlong name shrinks within its place, short of the button, or is cut there, and still shows its start.
    const Ref<UILabel> label = Entry(1)->m_PlayerName;
    for (const size_t length : {60, 5000}) {
        label->SetText(PlayerText(std::string(length, 'W')));
        LayoutBox::Flush();
        EXPECT_LE(AbsoluteWidgetBounds(label->Object()).Max().x,
                  AbsoluteWidgetBounds(Entry(1)->m_SelectBtn->Object()).Min().x)
            << length;
        EXPECT_LE(label->PrintedSize().x, static_cast<float>(label->Width()) + 0.5f) << length;
        EXPECT_GE(label->Scale(), 0.5f) << length;
        EXPECT_GT(label->PrintedSize().x, 100) << length;
    }
}

// Allowed rows first by kind, choosability, power, video and the longest rest; refused rows after by power.
TEST_F(SupportPageTest, TheOrderOfFriendRowsTakesItsKeysInTurn) {
    const DateTime now = HalvTime::REAL_TIME();
    const auto card = [](int power) {
        const auto record = MakeShared<CS_SupportFriendCardData>();
        record->fighting_power = power;
        return Shared<CS_CardBaseShortData>(record);
    };
    const auto row = [&](const char* name, bool enable, bool video, bool allowed, int power, int hours_ago, int order) {
        auto made = MakeShared<Row>(eSUPPORTER_TYPE::Friend, enable, allowed, card(power),
                                    now - TimeSpan::FromHours(hours_ago), video, order);
        made->card_data->card_idn = name[0];
        return made;
    };
    List<Shared<Row>> rows{row("r", true, false, false, 9000, 0, 0), row("n", true, false, true, 100, 0, 0),
                           row("v", true, true, true, 100, 3, 0),    row("o", true, true, true, 100, 5, 0),
                           row("g", false, false, true, 10, 0, 1),   row("w", false, false, true, 8000, 0, 0),
                           row("s", false, false, false, 50, 0, 0)};
    List_::ArrangeFriendListByRistrict(rows);
    std::string order;
    for (const auto& each : rows) order += static_cast<char>(each->card_data->card_idn);
    // The game's card, then by video the longest rested, now, the resting one, and the refused by power.
    EXPECT_EQ(order, "govnwrs");

    List<Shared<Row>> none;
    List_::ArrangeFriendListByRistrict(none);
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(SupportPageTest, AChoiceHidesTheLoopStartAndATabChangeDropsItWithItsCardId) {
    Open();
    EXPECT_TRUE(Page()->IsLoopBattleShown());
    Supporters()->OnSupportCardSelected(Entry(1));
    EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN, 14);
    EXPECT_FALSE(Page()->IsLoopBattleShown());
    EXPECT_TRUE(Entry(1)->IsChosen());
    // Choosing it again un-chooses it.
    Supporters()->OnSupportCardSelected(Entry(1));
    EXPECT_FALSE(Supporters()->SelectedSupportCard());
    EXPECT_TRUE(Page()->IsLoopBattleShown());

    Supporters()->OnSupportCardSelected(Entry(1));
    Supporters()->OnSelectedTab(List_::eListTabType::Mercenary);
    EXPECT_FALSE(Supporters()->SelectedSupportCard());
    EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN, 0);
    EXPECT_TRUE(Page()->IsLoopBattleShown());
    ASSERT_EQ(Supporters()->MercenaryRows().Count(), 3);
    EXPECT_EQ(Supporters()->MercenaryRows()[0]->card_data->fighting_power, 6400) << "the strongest mercenary first";
}

// Each kind of start shows its caption and the stage's cost once it shows, the cost under the caption, both on the
// button.
TEST_F(SupportPageTest, EachKindOfStartShowsItsCaptionAndCost) {
    Open();
    const std::string cost = Format("-{0}", PlayerDungeonData::Instance().LAST_SELECTED_STAGE_COST);
    ASSERT_NE(cost, "-0");
    const auto expect_shown = [&](const List_::ReadyButtonContainer& start, const char* face, const char* caption) {
        ASSERT_TRUE(start.m_WithPaidAmountText);
        EXPECT_TRUE(start.m_Button->Object().ActiveInHierarchy());
        EXPECT_EQ(start.m_WithPaidParent->Alpha(), 1);
        EXPECT_EQ(start.m_WithoutParent->Alpha(), 0);
        EXPECT_EQ(start.m_WithPaidAmountText->Text(), cost);
        const Ref<UILabel> label = start.m_Button->Object().Find(face)->GetComponent<UILabel>();
        EXPECT_EQ(label->Text(), GlobalData::GetLocalizeText(caption));
        const Bounds button = AbsoluteWidgetBounds(start.m_Button->Object());
        const Bounds above = AbsoluteWidgetBounds(label->Object());
        const Bounds below = AbsoluteWidgetBounds(start.m_WithPaidAmountText->Object());
        EXPECT_GT(above.Min().y, below.Max().y) << "the cost under the caption";
        EXPECT_TRUE(button.Intersects(above) && button.Intersects(below));
    };
    ASSERT_TRUE(Page()->IsLoopBattleShown());
    expect_shown(Supporters()->m_LoopReady, "Face/Title", "PAGE_Support_LoopStart");
    Supporters()->OnSupportCardSelected(Entry(1));
    Settle();
    ASSERT_FALSE(Page()->IsLoopBattleShown());
    expect_shown(Supporters()->m_NormalReady, "Face/Caption", "PAGE_Support_AdventureReady");
    ASSERT_EQ(Supporters()->m_NormalReady.m_StartBtnTexts.Count(), 2) << "its caption and the one beside the repeat";
}

TEST_F(SupportPageTest, AnUnclearedStageOffersOnlyThePlainStart) {
    Open(0);
    EXPECT_FALSE(Page()->IsLoopBattleShown());
}

TEST_F(SupportPageTest, EachKindOfSupporterGoesToTheServerAsItsOwnRecord) {
    Open();
    Shared<CS_SupportSelectData> sent;
    ASSERT_TRUE(Supporters()->CheckSupport(eBattleMode::WorldDungeon, sent));
    EXPECT_FALSE(sent) << "no supporter is sent as none";

    Supporters()->OnSupportCardSelected(Entry(0));
    ASSERT_TRUE(Supporters()->CheckSupport(eBattleMode::WorldDungeon, sent));
    EXPECT_EQ(sent->supporter_type, eSUPPORTER_TYPE::GM);
    EXPECT_EQ(sent->supporter_idx, 0);

    Supporters()->OnSupportCardSelected(Entry(1));
    ASSERT_TRUE(Supporters()->CheckSupport(eBattleMode::WorldDungeon, sent));
    EXPECT_EQ(sent->supporter_type, eSUPPORTER_TYPE::Friend);
    EXPECT_EQ(sent->supporter_idx, 501);

    Supporters()->OnSelectedTab(List_::eListTabType::Mercenary);
    Settle();
    Supporters()->OnSupportCardSelected(Entry(0));
    ASSERT_TRUE(Supporters()->CheckSupport(eBattleMode::WorldDungeon, sent));
    EXPECT_EQ(sent->supporter_type, eSUPPORTER_TYPE::Mercenary);
    EXPECT_EQ(sent->supporter_idx, 9001);
}

TEST_F(SupportPageTest, AMercenaryBeyondTheGoldOpensTheGoldPurchaseAndSendsNothing) {
    Open();
    Supporters()->OnSelectedTab(List_::eListTabType::Mercenary);
    Settle();
    Supporters()->OnSupportCardSelected(Entry(0));
    // Nor may blue gems make up for it.
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, 1499);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::BlueGem, 0);
    Supporters()->OnClickBattleStart();
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_PurchaseGold");
    EXPECT_EQ(Count("C2G_WorldDungeonStageStart"), 0);
    EXPECT_TRUE(Supporters()->SelectedSupportCard()) << "the choice stays";
}

TEST_F(SupportPageTest, TooLittleStaminaOpensTheStaminaPurchaseAndSendsNothing) {
    Open();
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::SP, 3);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::BlueGem, 0);
    Supporters()->OnClickBattleStart();
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_PurchaseSP");
    EXPECT_EQ(Count("C2G_WorldDungeonStageStart"), 0);
}

// A refused start must not leave the loop switch on for the next battle of any mode.
TEST_F(SupportPageTest, ARefusedLoopStartLeavesNoLoopBehind) {
    Open();
    standin_.Command("refuse C2G_WorldDungeonStageStart G2C_WorldDungeonStageStartAck StageLimitCount");
    Supporters()->OnClickBattleLoopStart();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    Press("Yes");
    Exchange();
    Settle();
    EXPECT_EQ(AlarmManager::Instance().ShownText(),
              GlobalData::GetLocalizeText("POPUP_BattleResult_NotEnoughPlayCount"));
    EXPECT_FALSE(BattleData::Instance().mLoopBattle);
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Support");
}

TEST_F(SupportPageTest, TheLoopStartAsksFirstOnlyWithTheStageCostInHand) {
    Open();
    const int cost = PlayerDungeonData::Instance().LAST_SELECTED_STAGE_COST;
    ASSERT_GT(cost, 0);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::SP, cost - 1);
    Supporters()->OnClickBattleLoopStart();
    Settle();
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), GlobalData::GetLocalizeText("Page_Support_NotEnableLoopBattle"));
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::SP, cost);
    Supporters()->OnClickBattleLoopStart();
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_Message");
}

// The zuriredir entry item is kept for the next attempt until a start goes through.
TEST_F(SupportPageTest, AnEntryItemThatThePlayerLacksStaysChosen) {
    Open(3, eBattleMode::ZuriredirDungeon);
    const auto item = MakeShared<CS_RewardData>(eREWARD_TYPE::GameItem, 9999, 1);
    PlayerDungeonData::Instance().LAST_SELECTED_REQ_ITEM = item;
    Supporters()->OnClickBattleStart();
    Settle();
    EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_REQ_ITEM, item);
    EXPECT_EQ(Count("C2G_WorldDungeonStageStart"), 0);
}

TEST_F(SupportPageTest, ARefreshWithinTheWaitIsRefused) {
    Open();
    const int asked = Count("C2G_DungeonSupportCardGet");
    Supporters()->OnSupportRefreshClicked();
    Exchange();
    EXPECT_EQ(AlarmManager::Instance().ShownText(),
              GlobalData::GetLocalizeText("PAGE_Support_SupportRefreshTimeoutAlarm"));
    EXPECT_EQ(Count("C2G_DungeonSupportCardGet"), asked);
}

// The rest ends by the clock alone, without a new list from the server.
TEST_F(SupportPageTest, ARestingFriendBecomesChoosableWhenItsRestEnds) {
    Open();
    const Ref<UIPageSupportSupporterListContent> hale = Entry(4);
    ASSERT_TRUE(hale->HasWaittime());
    EXPECT_TRUE(hale->m_SelectBtnDisabler->IsDisabled());
    hale->OnClickCheck();
    EXPECT_FALSE(Supporters()->SelectedSupportCard()) << "a resting card without a video is not chosen";

    const int lists = Count("C2G_DungeonSupportCardGet");
    MoveClock(TimeSpan::FromHours(4));
    FrameLoop::StepFor(0.1f);
    EXPECT_EQ(Count("C2G_DungeonSupportCardGet"), lists);
    EXPECT_EQ(Entry(4), hale);
    EXPECT_FALSE(hale->HasWaittime());
    EXPECT_FALSE(hale->m_SelectBtnDisabler->IsDisabled());
    hale->OnClickCheck();
    EXPECT_EQ(Supporters()->SelectedSupportCard(), hale->GetCardData());
}

TEST_F(SupportPageTest, AShortcutNamesTheModeAndTheWorldDungeonNeedsNone) {
    Open();
    EXPECT_TRUE(Page()->ConvertShortcutParams("").IsEmpty());
    EXPECT_TRUE(Page()->ConvertShortcutParams("WorldDungeon").IsEmpty());
    EXPECT_TRUE(Page()->ConvertShortcutParams("NoSuchMode").IsEmpty());
    const ValueList event = Page()->ConvertShortcutParams("EventDungeon");
    ASSERT_EQ(event.Count(), 1);
    EXPECT_EQ(event[0].Get<eBattleMode>(), eBattleMode::EventDungeon);
}

// The event dungeon: its saved decks, covers over the cards it refuses, supporters it refuses last, and a start that
// sends the saved deck without its gaps.
TEST_F(SupportPageTest, AnEventDungeonCoversRefusedCardsAndSendsTheSavedDeckWithoutGaps) {
    ChooseEventDungeon();
    SaveUserData& save = SaveData::Instance();
    save.EventDungeonDeckUpdate(1, "Harvest", {0, 1, 0, 5});
    save.EventDungeonDeckUpdate(2, "Dragons", {3, 7, 0});
    save.SetEventDungeonLastSelectedDeckIdx(2);
    Load(eBattleMode::EventDungeon);
    EXPECT_EQ(Supporters()->m_DungeonName->Text(), "Harvest Trials");
    EXPECT_EQ(Covers(), "xx-") << "two dragons";
    const auto& rows = Supporters()->FriendRows();
    ASSERT_EQ(rows.Count(), 4);
    EXPECT_FALSE(rows[2]->not_restraint);
    EXPECT_FALSE(rows[3]->not_restraint);

    Page()->DeckView()->OnPrevDeckClicked();
    EXPECT_EQ(save.EventDungeonLastSelectedDeckIdx(), 1);
    EXPECT_EQ(Covers(), "---");
    Supporters()->OnClickBattleStart();
    Settle();
    if (TopPopup() == "POPUP_Message") Press("Yes");
    Exchange();
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Battle");
    EXPECT_EQ(save.GetEventDungoneDeck(1)->card_idns, (List<int>{1, 5}));
}

// The pages beside the selected deck's lie out of sight: whichever way the pages first move, by an arrow, a swipe or a
// swipe back over the first deck to the last, the page that comes in shows its deck. Each case reloads the page while
// it is open, as a screen rebuilds the page it is on, so each also moves the pages of a page reloaded after the case
// before it, the first after a swipe back over the first deck.
TEST_F(SupportPageTest, ThePageThatComesInShowsItsDeckWhenThePagesFirstMove) {
    struct MoveCase {
        const char* how;
        std::function<void(UIPageSupportCardDeckScroll&)> move;
        int deck;
    };
    const MoveCase cases[] = {
        {"swipe back", [](UIPageSupportCardDeckScroll& view) { view.m_ScrollView->ScrollMoveToPrevItem(); }, 3},
        {"next arrow", [](UIPageSupportCardDeckScroll& view) { view.OnNextDeckClicked(); }, 2},
        {"swipe on", [](UIPageSupportCardDeckScroll& view) { view.m_ScrollView->ScrollMoveToNextItem(); }, 2},
        {"previous arrow", [](UIPageSupportCardDeckScroll& view) { view.OnPrevDeckClicked(); }, 3},
        {"swipe back again", [](UIPageSupportCardDeckScroll& view) { view.m_ScrollView->ScrollMoveToPrevItem(); }, 3},
    };
    Open();
    for (const MoveCase& test : cases) {
        SCOPED_TRACE(test.how);
        SaveData::Instance().SetLastSelectedCardDeckIdx(1);
        // The last deck holds the second one's cards, so that each page that comes in has cards to show.
        const Shared<CS_CardDeckData> second = PlayerCardData::Instance().GetCardDeck(2);
        const Shared<CS_CardDeckData> last = PlayerCardData::Instance().GetCardDeck(3);
        ASSERT_TRUE(second && last);
        last->card_idn_1 = second->card_idn_1;
        last->card_idn_2 = second->card_idn_2;
        last->card_idn_3 = second->card_idn_3;
        Reload();
        const Ref<UIPageSupportCardDeckScroll> view = Page()->DeckView();
        const auto cards_shown = [&](int deck) {
            for (const Shared<DP2ListItemBase>& item : view->m_ScrollView->GetList()) {
                if (item->Index() + 1 != deck) continue;
                int shown = 0;
                for (const auto& slot : item->ItemComponent<UIPageSupportDeck>()->m_Decks)
                    shown += slot->GetCardMiddle() && slot->CardIDN() != 0 ? 1 : 0;
                return shown;
            }
            return -1;
        };
        EXPECT_EQ(cards_shown(1), 3);
        test.move(*view);
        Settle();
        EXPECT_EQ(view->NowSelectDeck(), test.deck);
        EXPECT_EQ(cards_shown(test.deck), 3);
        const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(test.deck);
        const auto& slots = view->GetCurrentSelectGroup()->m_Decks;
        EXPECT_EQ((List<int>{slots[0]->CardIDN(), slots[1]->CardIDN(), slots[2]->CardIDN()}),
                  (List<int>{deck->card_idn_1, deck->card_idn_2, deck->card_idn_3}));
    }
}

// The selected deck's page shows its cards from the page's first begin on, and a later begin of the same page shows
// what changed in the deck meanwhile.
TEST_F(SupportPageTest, TheSelectedDeckShowsItsCardsAtEachBegin) {
    SaveData::Instance().SetLastSelectedCardDeckIdx(1);
    Open();
    const Shared<CS_CardDeckData> first = PlayerCardData::Instance().GetCardDeck(1);
    const Shared<CS_CardDeckData> second = PlayerCardData::Instance().GetCardDeck(2);
    ASSERT_TRUE(first && second);
    const auto shown = [] {
        const auto& slots = Page()->DeckView()->GetCurrentSelectGroup()->m_Decks;
        return List<int>{slots[0]->CardIDN(), slots[1]->CardIDN(), slots[2]->CardIDN()};
    };
    EXPECT_EQ(shown(), (List<int>{first->card_idn_1, first->card_idn_2, first->card_idn_3}));

    first->card_idn_1 = second->card_idn_1;
    Page()->Begin();
    Settle();
    EXPECT_EQ(shown(), (List<int>{second->card_idn_1, first->card_idn_2, first->card_idn_3}));
}

TEST_F(SupportPageTest, TheSecondTowerShowsTheFloorsOneDeckAndSavesNoDeckIndex) {
    SaveUserData& save = SaveData::Instance();
    save.SetLastSelectedCardDeckIdx(2);
    save.SetEventDungeonLastSelectedDeckIdx(1);
    PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
    towers.LAST_SELECTED_TOWER_2_FLOOR = 2;
    towers.LAST_SELECTED_TOWER_2_CARDIDNS = ShareList<int>({1, 3, 5});
    Load(eBattleMode::SoulTower2);
    EXPECT_EQ(Page()->DeckView()->PageMaxCount(), 1);
    EXPECT_EQ(Page()->DeckView()->m_LeftButton->Alpha(), 0);
    EXPECT_EQ(Covers(), "-x-") << "the floor refuses the highest grade";
    EXPECT_EQ(Supporters()->m_DungeonName->Text(), GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_InfoTitle", 2));
    Page()->OnListRefresh(1);
    EXPECT_EQ(save.LastSelectedCardDeckIdx(), 2);
    EXPECT_EQ(save.EventDungeonLastSelectedDeckIdx(), 1);
}

// A video ends a friend's rest on the server, and the friend is chosen at once.
TEST_F(SupportPageTest, AWatchedVideoEndsAFriendsRestAndChoosesIt) {
    Open();
    const Ref<UIPageSupportSupporterListContent> corvin = Entry(2);
    ASSERT_EQ(As<CS_SupportFriendCardData>(corvin->GetCardData())->friend_idx, 503);
    ASSERT_TRUE(corvin->HasAdReward());
    EXPECT_FALSE(corvin->m_SelectBtnDisabler->IsDisabled()) << "its rest is short enough for a video";
    corvin->OnClickCheck();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    Press("OK");
    PumpUntil([&] { return Supporters()->SelectedSupportCard() != nullptr; });
    EXPECT_EQ(Supporters()->SelectedSupportCard(), corvin->GetCardData());
    EXPECT_FALSE(corvin->HasWaittime());
    EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN, 16);
}

// A video's button sets up its row of icon and time as the list fills; the row is laid out before the frame is drawn,
// the pair in the middle of the button.
TEST_F(SupportPageTest, AVideosIconAndTimeStandSideBySideInTheMiddleOfTheButton) {
    Open();
    const Ref<UIPageSupportSupporterListContent> corvin = Entry(2);
    ASSERT_TRUE(corvin->HasAdReward());
    const Ref<UIAdReward> video = corvin->m_AdReward;
    ASSERT_TRUE(video->m_Text->Object().ActiveSelf());
    ASSERT_FALSE(video->m_Text->Text().empty());
    const float icon = video->m_IconAd->Object().LocalPosition().x;
    const float time = video->m_Text->Object().LocalPosition().x;
    EXPECT_LT(icon, 0);
    EXPECT_GT(time, 0);
    EXPECT_NEAR(video->Object().LocalPosition().x, 0, 0.5);
}

// One level of the power comparison shows at a time: its mark with its word in the level's colour, in the middle of
// the power's box, also for a level that shows only later.
TEST_F(SupportPageTest, ThePowerShowsTheMarkOfItsLevelAlone) {
    Open();
    const auto shown = [] {
        std::string marks;
        for (const Ref<UIWidget>& mark : Supporters()->m_ClearLevelProgress) marks += mark->Alpha() > 0 ? 'x' : '-';
        return marks;
    };
    const auto expect_word = [](int index, const char* key, eFightingPowerCompareLevel level) {
        const Ref<UILabel> word = Supporters()->m_ClearLevelProgressText[index];
        ASSERT_TRUE(word);
        EXPECT_EQ(word->Text(), GlobalData::GetLocalizeText(key));
        EXPECT_EQ(word->GetColor(), UIColor::GetFightPowerComapreLevelColor(level));
        const Bounds mark = AbsoluteWidgetBounds(Supporters()->m_ClearLevelProgress[index]->Object());
        const Bounds box = AbsoluteWidgetBounds(Supporters()->m_ClearLevelProgressWidget->Object());
        // The box is 200 pixels wide: a pixel is a hundredth of its half.
        const float pixel = box.Extents().x / 100;
        EXPECT_NEAR(mark.center.x, box.center.x, pixel);
        EXPECT_NEAR(mark.center.y, box.center.y, pixel);
        const SceneObject& picture = *Supporters()->m_ClearLevelProgress[index]->Object().Children()[0];
        EXPECT_GT(AbsoluteWidgetBounds(word->Object()).Min().x, AbsoluteWidgetBounds(picture).Max().x)
            << "the word stands after its mark";
    };
    ASSERT_EQ(shown(), "x---") << "the veteran's deck is well above the stage";
    expect_word(0, "PAGE_Support_FightLevel_Easy", eFightingPowerCompareLevel::Easy);

    // Without the configuration's levels the fight's weight is unknown.
    const Shared<CS_BattleConfig>& config = BattleData::Instance().BattleConfig();
    const auto levels = std::exchange(config->fp_compare_level, {});
    Supporters()->UpdateDungeonLevel();
    Settle();
    EXPECT_EQ(shown(), "---x");
    expect_word(3, "PAGE_Support_FightLevel_Unknown", eFightingPowerCompareLevel::Unknown);

    config->fp_compare_level = levels;
    Supporters()->UpdateDungeonLevel();
    Settle();
    EXPECT_EQ(shown(), "x---");

    // Pressed, the power shows the stage's requirement as a number in the middle of the box instead.
    Supporters()->OnDungeonClearPowerClicked();
    Settle();
    EXPECT_EQ(Supporters()->m_ClearLevelProgressWidget->Alpha(), 0);
    EXPECT_EQ(Supporters()->m_ClearLevelRequireWidget->Alpha(), 1);
    const Ref<UILabel> number = Supporters()->m_ClearLevelRequireText;
    EXPECT_NE(number->Text(), "???");
    const Bounds box = AbsoluteWidgetBounds(Supporters()->m_ClearLevelProgressWidget->Object());
    const float pixel = box.Extents().x / 100;
    EXPECT_NEAR(AbsoluteWidgetBounds(number->Object()).center.x, box.center.x, pixel);
    EXPECT_NEAR(AbsoluteWidgetBounds(number->Object()).center.y, box.center.y, pixel);
}

// Until its guide has run, a new player's mercenaries are locked: the tab's lock stands at its corner, clear of the
// tab's name, on a tab of every width.
TEST_F(SupportPageTest, ALockedTabsLockLeavesItsNameReadable) {
    Open();
    for (List_::SupportTab* tab : {&Supporters()->m_FriendTab, &Supporters()->m_MercenaryTab}) {
        tab->SetLock(true);
        Settle();
        ASSERT_EQ(tab->m_LockIcon->Alpha(), 1);
        const Bounds lock = AbsoluteWidgetBounds(tab->m_LockIcon->Object());
        const Bounds name = AbsoluteWidgetBounds(tab->m_BtnText->Object());
        EXPECT_FALSE(lock.Intersects(name)) << tab->m_BtnText->Text();
        tab->SetLock(false);
    }
}

// A mercenary is paid when the stage starts, and fights in the battle.
TEST_F(SupportPageTest, AHiredMercenaryCostsItsGoldAndJoinsTheBattle) {
    Open();
    Supporters()->OnSelectedTab(List_::eListTabType::Mercenary);
    Settle();
    List_* list = Supporters().Get();
    list->OnSupportCardSelected(Entry(2));
    ASSERT_EQ(As<CS_SupportMercenaryCardData>(list->SelectedSupportCard())->price_gold, 300);
    const int gold = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold);
    list->OnClickBattleStart();
    Exchange();
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Battle");
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold), gold - 300);
    EXPECT_EQ(BattleData::Instance().LAST_DUNGEON_SUPPORT_TYPE, eSUPPORTER_TYPE::Mercenary);
}

// A card's detail opens from its slot and is remembered, so that the page opens it again when it comes back.
TEST_F(SupportPageTest, TheCardDetailOfASlotIsRememberedAndOpenedAgain) {
    Open();
    Page()->OnCardClicked(3);
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_CardDetail");
    EXPECT_EQ(PAGE_Support::SupportMemory().OpenPopupCardDetailCardIDN, 3);
    EXPECT_EQ(Page()->DeckView()->GetNextCardIDN(3), 5);
    EXPECT_EQ(PAGE_Support::SupportMemory().OpenPopupCardDetailCardIDN, 5) << "the popup's arrows move the memory";

    // Back from another page than the lobby: the detail opens on the card last shown.
    LoadPlainPage();
    Load(eBattleMode::WorldDungeon);
    EXPECT_EQ(TopPopup(), "POPUP_CardDetail");
    Page()->CardDetailPopupClose(kNoChoice, {});
    EXPECT_EQ(PAGE_Support::SupportMemory().OpenPopupCardDetailCardIDN, 0);
}

// The guild's crack boss: its free entries in the start's caption, and no mercenaries unless the boss allows them.
TEST_F(SupportPageTest, ACrackBossCountsItsFreeEntriesAndLocksTheMercenaries) {
    const auto raid = MakeShared<CS_GuildCrackBossRaidConfig>();
    raid->raid_idn = 4;
    raid->daily_free_enter_count = 3;
    raid->daily_count_check_type = eDailyCountCheckType::Raid_CrackBoss_Reserve_1;
    const auto config = MakeShared<CS_GuildCrackBossConfig>();
    config->raid_config_list = ShareList<Shared<CS_GuildCrackBossRaidConfig>>({raid});
    const auto info = MakeShared<CS_GuildCrackBossRaidInfo>();
    info->raid_idn = 4;
    info->current_phase = 1;
    PlayerGuildData& guild = PlayerGuildData::Instance();
    guild.UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag::ConfigReset, config,
                                   ShareList<Shared<CS_GuildCrackBossRaidInfo>>({info}));
    guild.LAST_SELECTED_CRACK_BOSS_RAID_IDN = 4;
    const auto used = MakeShared<CS_DailyCountCheckData>();
    used->check_type = eDailyCountCheckType::Raid_CrackBoss_Reserve_1;
    used->check_time = HalvTime::REAL_TIME();
    used->count = 2;
    PlayerData::Instance().UpdateDailyCountCheckData(used);

    Load(eBattleMode::RaidGuildCrackBoss);
    EXPECT_EQ(Supporters()->CurrentTab(), List_::eListTabType::GuildFriend);
    // The guild friends' tab stands in the friends' place, chosen, with its name.
    const List_::SupportTab& guild_tab = Supporters()->m_GuildFriendTab;
    EXPECT_FALSE(Supporters()->m_FriendTab.m_Button->Object().ActiveInHierarchy());
    ASSERT_TRUE(guild_tab.m_Button->Object().ActiveInHierarchy());
    ASSERT_TRUE(guild_tab.m_BtnText);
    EXPECT_EQ(guild_tab.m_BtnText->Text(), GlobalData::GetLocalizeText("PAGE_Support_TabGuildFriend"));
    EXPECT_EQ(guild_tab.m_Button->ActiveIndex(), 1);
    EXPECT_EQ(guild_tab.m_LockIcon->Alpha(), 0);
    const Bounds tab = AbsoluteWidgetBounds(guild_tab.m_Button->Object());
    EXPECT_TRUE(tab.Intersects(AbsoluteWidgetBounds(guild_tab.m_BtnText->Object()))) << "its name lies on it";
    const std::string caption = GlobalData::GetLocalizeText("PAGE_RaidLobby_GuildCrackBoss_EnterText") +
                                GlobalData::GetLocalizeText("PAGE_RaidLobby_GuildCrackBoss_FreeCost", 1, 3);
    ASSERT_FALSE(Supporters()->m_NormalReady.m_StartBtnTexts.IsEmpty());
    EXPECT_EQ(Supporters()->m_NormalReady.m_StartBtnTexts[0]->GetComponent<UILabel>()->Text(), caption);
    EXPECT_TRUE(Supporters()->m_MercenaryTab.IsLock());
    Supporters()->OnMercenaryTabClicked();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), GlobalData::GetLocalizeText("PAGE_Support_DisableMercenary"));
    EXPECT_EQ(Supporters()->CurrentTab(), List_::eListTabType::GuildFriend);
}

}  // namespace
}  // namespace zqd

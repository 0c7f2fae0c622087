// The first soul tower against the stand-in. The veteran has climbed to floor 12 of 20 and has used one of its five
// climbs of the day; other climbers stand on floors 3, 9, 12 and 15. The victor climbs the same, in a running season.

#include <gmock/gmock.h>

#include <algorithm>

#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/reward.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/soul_tower/page_soul_tower.h"
#include "screens/soul_tower/ui_soul_tower.h"
#include "screens/soul_tower/ui_soul_tower2_floor_panel.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

PlayerSoulTowerData& Towers() {
    return PlayerSoulTowerData::Instance();
}

class SoulTowerPageTest : public OnlineTest {
protected:
    explicit SoulTowerPageTest(const char* account = "veteran") { LogIn(account); }

    Ref<PAGE_SoulTower> Load() {
        LoadPlainPage();
        Towers().OnSoulTowerPortalSelected(ePORTAL_CONTENS::SoulTower1, false);
        for (int i = 0; i < 3; ++i) {
            Exchange();
            Settle();
        }
        return As<PAGE_SoulTower>(GameMain::Instance().CurrentPage());
    }
    int Sent(const std::string& packet) { return std::stoi(standin_.Command("count " + packet)); }
    static std::string Toast() { return AlarmManager::Instance().ShownText(); }

    static Ref<UISoulTowerFloorItem> Floor(const Ref<PAGE_SoulTower>& page, int floor) {
        for (const auto& item : page->Tower1()->m_TowerScroll->GetList()) {
            const auto entry = item->ItemComponent<UISoulTowerFloorItem>();
            if (entry && entry->FloorIdn() == floor) return entry;
        }
        return {};
    }
    static List<float> Dots(const Ref<UISoulTowerFloorItem>& entry) {
        List<float> alphas;
        for (const auto& dot : entry->m_FloorFriendsItem) alphas.Add(dot->Alpha());
        return alphas;
    }
};

TEST_F(SoulTowerPageTest, ShowsTheClimbTheClimbersAndTheDaysEntries) {
    const Ref<PAGE_SoulTower> page = Load();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Tower1()->FloorList().Count(), 20);
    EXPECT_TRUE(page->IsOtherUserUpdateEnable());
    EXPECT_EQ(page->m_TowerInfoBase.m_BestRecordValueText->Text(), "Floor 12");
    EXPECT_EQ(page->m_EnterBtnWithTime.m_Text->Text(), "Climb(4/5)");
    EXPECT_EQ(page->m_EnterBtnBase.m_Root->Alpha(), 0);
    EXPECT_TRUE(page->HasResetTime());
    // The second tower's panel, which this tower never shows, is not built.
    EXPECT_FALSE(page->m_Tower2Panel->Object().IsBuilt());

    // The player's own floor: its own dot and then the two others the server counts there.
    const auto own = Floor(page, 12);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->m_FloorFriendRoot->Alpha(), 1);
    EXPECT_THAT(Dots(own), testing::ElementsAre(1, 1, 1, 0, 0));
    EXPECT_EQ(own->m_FloorOpen->Sprite()->Alpha(), 1);
    // A floor with nobody on it hides the marker; one not yet reached is coloured and offers its first reward.
    if (const auto empty = Floor(page, 11)) EXPECT_EQ(empty->m_FloorFriendRoot->Alpha(), 0);
    const auto ahead = Floor(page, 13);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->m_FloorOpen->Sprite()->Alpha(), 0);
    EXPECT_EQ(ahead->m_RewardFrame->ActiveIndex(), 0);
    EXPECT_NE(ahead->m_FloorText->Text(), "Floor 13");
}

// A floor makes the face and the dots of its marker when it first shows somebody there.
TEST_F(SoulTowerPageTest, AFloorMakesItsMarkersFaceWhenItFirstShowsSomebody) {
    const Ref<PAGE_SoulTower> page = Load();
    ASSERT_TRUE(page);
    const auto own = Floor(page, 12);
    ASSERT_TRUE(own && own->m_FloorFriendsImage);
    EXPECT_TRUE(own->m_FloorFriendsImage->Object().IsChildOf(own->m_FloorFriendRoot->Object()));
    EXPECT_EQ(own->m_FloorFriendsItem.Count(), 5);
    int empty = 0;
    for (const auto& item : page->Tower1()->m_TowerScroll->GetList()) {
        const auto entry = item->ItemComponent<UISoulTowerFloorItem>();
        if (!entry || entry->FloorIdn() <= 0 || entry->m_FloorFriendRoot->Alpha() > 0) continue;
        ++empty;
        EXPECT_FALSE(entry->m_FloorFriendsImage) << entry->FloorIdn();
        EXPECT_TRUE(entry->m_FloorFriendsItem.IsEmpty()) << entry->FloorIdn();
    }
    EXPECT_GT(empty, 0) << "the sample has floors that nobody stands on";
}

// The floors are placed for a clip of the page's size, which the layout then keeps to the tower's column, set up again
// or not; the entry button's text and count are lined up in it again when the count grows.
TEST_F(SoulTowerPageTest, TheFloorsKeepToTheTowersColumnAndTheEntryIsLinedUpAgain) {
    const Ref<PAGE_SoulTower> page = Load();
    ASSERT_TRUE(page);
    const Ref<UIPanel> floors = page->Tower1()->m_TowerScroll->Panel();
    const float column = static_cast<float>(page->m_TowerRoot->GetComponent<UIWidget>()->Width());
    ASSERT_LT(column, static_cast<float>(page->m_Root->Width()));
    EXPECT_EQ(floors->ViewSize().x, column);
    page->Tower1()->Setup(page, page->m_Root, 20, eTOWER_DIRECTION::ToBelow);
    LayoutBox::Flush();
    EXPECT_EQ(floors->ViewSize().x, column);
    // A longer count of entries.
    const auto& reset = Towers().PlayData()->reset_data;
    reset->enter_max_count = 100;
    reset->last_enter_count = 0;
    page->UpdatePlayData(false);
    LayoutBox::Flush();
    EXPECT_EQ(page->m_EnterBtnWithTime.m_Text->Text(), "Climb(100/100)");
    // It stands where a whole new pass puts it.
    const SceneObject& table = page->m_EnterBtnWithTime.m_Table->Object();
    const Vector3 arranged = table.LocalPosition();
    LayoutBox::LayOutUnder(page->Object());
    EXPECT_EQ(table.LocalPosition(), arranged);
}

TEST_F(SoulTowerPageTest, EntryIsRefusedWithoutEntriesARefusedStartRefreshesAndAFreeOneStartsTheClimb) {
    const Ref<PAGE_SoulTower> page = Load();
    ASSERT_TRUE(page);
    const auto& reset = Towers().PlayData()->reset_data;

    // No entry left and no paid entry configured: the counter shows none left and the button refuses.
    reset->last_enter_count = reset->enter_max_count;
    page->UpdatePlayData(false);
    EXPECT_EQ(page->m_EnterBtnWithTime.m_Text->Text(), "Climb(0/5)");
    page->OnEnterClicked();
    EXPECT_EQ(Toast(), "You cannot pay for another climb.");
    EXPECT_EQ(Sent("C2G_SoulTowerStart"), 0);

    // A refused start only refreshes the page.
    reset->last_enter_count = 1;
    standin_.Command("refuse C2G_SoulTowerStart");
    page->OnEnterClicked();
    Exchange();
    Settle();
    EXPECT_EQ(Sent("C2G_SoulTowerStart"), 1);
    EXPECT_EQ(GameMain::Instance().CurrentPage(), page);
    EXPECT_EQ(page->m_EnterBtnWithTime.m_Text->Text(), "Climb(4/5)");

    standin_.Command("clear");
    page->OnEnterClicked();
    Exchange();
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_SoulTower");
    EXPECT_EQ(Towers().PlayData()->reset_data->last_enter_count, 2);
}

TEST_F(SoulTowerPageTest, ACardsDetailFollowsItsStepsAndOpensAgainWhenThePageComesBack) {
    Ref<PAGE_SoulTower> page = Load();
    ASSERT_TRUE(page);
    const List<int> cards = page->m_CardDeck->CardIDNCached();
    ASSERT_GE(cards.Count(), 2);
    CSoulTowerMemory& memory = PAGE_SoulTower::SoulTowerMemory();
    page->OnCardClicked(cards[0]);
    Settle();
    EXPECT_EQ(memory.OpenPopupCardDetailIDN, cards[0]);
    EXPECT_TRUE(PopupManager::Instance().IsAlreadyOpen("POPUP_CardDetail"));
    // Stepping through the deck moves the memory along, round to the first card again.
    EXPECT_EQ(page->m_CardDeck->GetNextCardIDN(cards[0]), cards[1]);
    EXPECT_EQ(memory.OpenPopupCardDetailIDN, cards[1]);
    EXPECT_EQ(page->m_CardDeck->GetPrevCardIDN(cards[0]), cards.Last());
    EXPECT_EQ(memory.OpenPopupCardDetailIDN, cards.Last());

    // Back from elsewhere (not the main page), the page opens the detail of the card it remembers.
    PopupManager::Instance().CloseCurrentPopupByName("POPUP_CardDetail");
    memory.OpenPopupCardDetailIDN = 0;
    page = Load();
    ASSERT_TRUE(page);
    EXPECT_FALSE(PopupManager::Instance().IsAlreadyOpen("POPUP_CardDetail"));
    memory.OpenPopupCardDetailIDN = cards[1];
    page = Load();
    ASSERT_TRUE(page);
    EXPECT_TRUE(PopupManager::Instance().IsAlreadyOpen("POPUP_CardDetail"));
    EXPECT_EQ(memory.OpenPopupCardDetailIDN, cards[1]);
    memory.OpenPopupCardDetailIDN = 0;
}

// The outlaw climbs with TP, without a period of entries.
class SoulTowerTpTest : public SoulTowerPageTest {
protected:
    SoulTowerTpTest() : SoulTowerPageTest("outlaw") {}
};

TEST_F(SoulTowerTpTest, WithoutAPeriodTheClimbCostsTheTowersTP) {
    const Ref<PAGE_SoulTower> page = Load();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->HasResetTime());
    EXPECT_EQ(page->m_EnterBtnBase.m_Root->Alpha(), 1);
    EXPECT_EQ(page->m_EnterBtnWithTime.m_Root->Alpha(), 0);
    EXPECT_EQ(page->Dialogue_GetEnterBtn(), page->m_EnterBtnBase.m_GuideEnterBtn);

    const int tp = PlayerData::Instance().GetPoint(ePOINT_TYPE::TP);
    page->OnEnterClicked();
    Exchange();
    EXPECT_THAT(standin_.Command("last C2G_SoulTowerStart"), testing::HasSubstr("\"selected_require_item\":\"TP\""));
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::TP), tp - Towers().PlayData()->use_point);
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_SoulTower");
}

// The victor climbs in a running season.
class SoulTowerSeasonTest : public SoulTowerPageTest {
protected:
    SoulTowerSeasonTest() : SoulTowerPageTest("victor") {}
};

TEST_F(SoulTowerSeasonTest, ASeasonNotYetStartedShowsNoRankAndAsksAgainOnceItStarts) {
    const Ref<PAGE_SoulTower> page = Load();
    ASSERT_TRUE(page);
    const auto& play = Towers().PlayData();
    play->use_season_ranking = true;
    play->season_data = MakeShared<CS_SoulTowerSeasonData>();
    play->season_data->start_time = HalvTime::REAL_TIME() + TimeSpan::FromSeconds(2);
    play->season_data->finish_time = HalvTime::REAL_TIME() + TimeSpan::FromDays(7);
    Towers().MyRanking = 40;
    page->UpdatePlayData(true);
    EXPECT_TRUE(page->HasSeasonStartTime());
    EXPECT_FALSE(page->HasSeasonTime());
    EXPECT_EQ(Towers().MyRanking, 0);
    EXPECT_EQ(page->m_TowerRankInfo.m_SeasonRemainText->Text(), "--:--:--");
    EXPECT_EQ(page->m_TowerRankInfo.m_RankingText->GetText(), "Rank - (top -)");
    EXPECT_TRUE(page->CurrBestRecordIsSeason());

    const int asked = Sent("C2G_SoulTowerInfoGet");
    PumpUntil([&] { return !page->HasSeasonStartTime() || page->HasSeasonTime(); });
    Exchange();
    Settle();
    EXPECT_EQ(Sent("C2G_SoulTowerInfoGet"), asked + 1);
}

TEST_F(SoulTowerSeasonTest, TheBestRecordArrowsSwitchBetweenTheSeasonsClimbAndTheBestEver) {
    const Ref<PAGE_SoulTower> page = Load();
    ASSERT_TRUE(page);
    const auto& play = Towers().PlayData();
    ASSERT_TRUE(play->use_season_ranking && play->season_data);
    ASSERT_NE(play->season_data->last_clear_floor, play->GetLastFloor());
    const auto& info = page->m_TowerRankInfo;
    EXPECT_TRUE(page->CurrBestRecordIsSeason());
    EXPECT_EQ(info.m_BestRecordValueText->Text(), "Floor " + std::to_string(play->season_data->last_clear_floor));

    page->OnBestRecordLeftClicked();
    EXPECT_FALSE(page->CurrBestRecordIsSeason());
    EXPECT_EQ(info.m_BestRecordValueText->Text(), "Floor " + std::to_string(play->GetLastFloor()));
    EXPECT_EQ(info.m_BestRecordTitle->GetText(), GlobalData::GetLocalizeText("PAGE_SoulTower_BestRecord"));
    EXPECT_EQ(info.m_BestRecordTimeText->Text(), HalvTime::ParserSeconds(play->last_clear_time, true));

    page->OnBestRecordRightClicked();
    EXPECT_TRUE(page->CurrBestRecordIsSeason());
    EXPECT_EQ(info.m_BestRecordTitle->GetText(), GlobalData::GetLocalizeText("PAGE_SoulTower_SeasonBestRecord"));
    EXPECT_EQ(info.m_BestRecordTimeText->Text(), HalvTime::ParserSeconds(play->season_data->last_clear_time, true));
}

// A climb past the best one so far earns the run's gold and the first rewards of the new floors: the result lists each
// kind once, the first rewards' gold within the run's, so that no two rows of gold stand side by side unexplained.
// The season's panel is made when a season first shows it, and then answers its arrows and its rewards button.
TEST_F(SoulTowerPageTest, TheSeasonsPanelIsMadeWhenASeasonFirstShowsIt) {
    const Ref<PAGE_SoulTower> page = Load();
    ASSERT_TRUE(page);
    const SceneObject& panel = page->m_TowerRankInfo.m_InfoRoot->Object();
    EXPECT_FALSE(panel.IsBuilt());

    const auto& play = Towers().PlayData();
    play->use_season_ranking = true;
    play->season_data = MakeShared<CS_SoulTowerSeasonData>();
    play->season_data->start_time = HalvTime::REAL_TIME() - TimeSpan::FromDays(1);
    play->season_data->finish_time = HalvTime::REAL_TIME() + TimeSpan::FromDays(7);
    play->season_data->last_clear_floor = 7;
    page->UpdatePlayData(true);
    ASSERT_TRUE(panel.IsBuilt());
    EXPECT_EQ(page->m_TowerRankInfo.m_InfoRoot->Alpha(), 1);
    EXPECT_EQ(page->m_TowerInfoBase.m_InfoRoot->Alpha(), 0);
    EXPECT_EQ(page->m_TowerRankInfo.m_BestRecordValueText->Text(), "Floor 7");
    EXPECT_TRUE(page->HasSeasonTime());

    const auto button = [&](const char* name) { return panel.FindDescendant(name)->GetComponent<UIButton>(); };
    button("RecordLeft")->click();
    EXPECT_FALSE(page->CurrBestRecordIsSeason());
    EXPECT_EQ(page->m_TowerRankInfo.m_BestRecordValueText->Text(), "Floor 12");
    button("RecordRight")->click();
    EXPECT_TRUE(page->CurrBestRecordIsSeason());
    const int asked = Sent("C2G_RankRewardGet");
    button("RankReward")->click();
    Exchange();
    EXPECT_EQ(Sent("C2G_RankRewardGet"), asked + 1);
}

TEST_F(SoulTowerPageTest, AClimbsResultListsEachKindOfRewardOnce) {
    C2G_SoulTowerStart start;
    start.selected_deck_idx = 1;
    C2G_SoulTowerFinish finish;
    finish.soultower_key = Ask<G2C_SoulTowerStartAck>(start).soultower_key;
    for (int floor = 1; floor < 16; ++floor) {
        C2G_SoulTowerNextFloor next;
        next.soultower_key = finish.soultower_key;
        next.clear_floor = floor;
        ASSERT_EQ(Ask<G2C_SoulTowerNextFloorAck>(next).next_floor, floor + 1);
    }
    finish.clear_floor = 16;
    finish.clear_time_seconds = 300;
    const auto reply = Ask<G2C_SoulTowerFinishAck>(finish);
    ASSERT_TRUE(reply.finished_data && reply.finished_data->real_reward_list);
    const auto& rewards = *reply.finished_data->real_reward_list;
    int golds = 0;
    for (const auto& reward : rewards) {
        golds += reward->reward_type == eREWARD_TYPE::Gold ? 1 : 0;
        const int same = static_cast<int>(std::count_if(rewards.begin(), rewards.end(), [&](const auto& other) {
            return other->reward_type == reward->reward_type && other->reward_value == reward->reward_value;
        }));
        EXPECT_EQ(same, 1) << EnumName(reward->reward_type);
    }
    EXPECT_EQ(golds, 1);
}

}  // namespace
}  // namespace zqd

// The event screens after a reply: the days that a take enables light up, and a ranking is drawn whatever it holds.

#include <gmock/gmock.h>

#include "base/format.h"
#include "client/network_handler.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/screen.h"
#include "net/packets/event.h"
#include "player/player_event_data.h"
#include "screens/events/page_uevent.h"
#include "screens/events/popup_week_attendance.h"
#include "screens/events/ui_uevent_mileage.h"
#include "screens/events/ui_uevent_ranking.h"
#include "screens/events/ui_uevent_step.h"
#include "screens/pvp/ui_simple_ranking_list.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

class EventScreensTest : public ShellTest {
protected:
    EventScreensTest() { LoadPlainPage(); }

    // Opens the events page on event 7, a ranking of one value of the given kind, with the given ranking taken in.
    Ref<PAGE_UEvent> OpenRanking(const std::string& title, const std::string& value, const std::string& kind,
                                 const G2C_UEventRankingGetAck& ranking) {
        PlayerEventData& events = PlayerEventData::Instance();
        events.UEvent_UpdateList(nullptr, ShareList<Shared<CS_UEventListData>>({RecordOf<CS_UEventListData>(
                                              Format(R"({{"idn": 7, "banner_text": "{0}"}})", title))}));
        events.UEvent_UpdateDetail(RecordOf<CS_UEventDetailData>(
            Format(R"({{"event_idn": 7, "section_type": "Ranking", "ranking_data": {{"title": "{0}", "value_list":
            [{{"idx": 1, "title": "{1}", "kind_type": "{2}"}}]}}}})",
                   title, value, kind)));
        events.UEvent_UpdateRankingData(ranking);
        GameMain::Instance().LoadPage("PAGE_UEvent");
        Settle();
        return As<PAGE_UEvent>(GameMain::Instance().CurrentPage());
    }
};

TEST_F(EventScreensTest, ADayThatATakeEnablesLightsUp) {
    const auto event = RecordOf<CS_PlayerEventData>(R"({"event_idn": 102, "event_type": "WeeklyRewardTake",
        "title": "Weekly Roll Call", "use_time_progress": true, "reward_list": [
        {"idx": 1, "title": "Day 1", "key_reward": {"reward_type": "Gold", "reward_count": 100}, "take_enable": true},
        {"idx": 2, "title": "Day 2", "key_reward": {"reward_type": "Gold", "reward_count": 200}}]})");
    POPUP_WeekAttendance::OpenPopup(event, {});
    Settle();
    const auto popup = As<POPUP_WeekAttendance>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    const Ref<UIPopupWeekAttendanceReward> first = popup->m_Rewards[0];
    const Ref<UIPopupWeekAttendanceReward> second = popup->m_Rewards[1];
    ASSERT_FALSE(second->m_Lights.IsEmpty());
    EXPECT_FLOAT_EQ(second->m_Lights[0]->Alpha(), 0);

    first->OnTakeClicked();
    // As the reply's row applies it: the day is taken, and the next one enabled.
    (*event->reward_list)[0]->take_enable = false;
    (*event->reward_list)[0]->already_taked = true;
    (*event->reward_list)[1]->take_enable = true;
    G2C_PlayerEventRewardTakeAck reply;
    reply.result = ePlayerEventRewardTakeResult::Success;
    NetworkHandler::Instance().Received_G2C_Packet(reply);
    StepFor(1);
    EXPECT_FLOAT_EQ(second->m_Lights[0]->Alpha(), 1) << "the day enabled by the take";
    EXPECT_FLOAT_EQ(second->m_AlreadyCheck->Alpha(), 0);
    EXPECT_FLOAT_EQ(first->m_AlreadyCheckBG->Alpha(), 1);
    EXPECT_FLOAT_EQ(first->m_Lights[0]->Alpha(), 0);
}

// A day taken stands shaded under its check mark, which leaves the count of its reward whole below it.
TEST_F(EventScreensTest, ATakenDaysMarkLeavesItsCountWhole) {
    POPUP_WeekAttendance::OpenPopup(RecordOf<CS_PlayerEventData>(R"({"event_idn": 102, "event_type": "WeeklyRewardTake",
        "title": "Weekly Roll Call", "use_time_progress": true, "reward_list": [
        {"idx": 1, "title": "Day 1", "key_reward": {"reward_type": "Gold", "reward_count": 2000}, "already_taked": true}]})"),
                                    {});
    Settle();
    const auto popup = As<POPUP_WeekAttendance>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    const Ref<UIPopupWeekAttendanceReward> day = popup->m_Rewards[0];
    ASSERT_FLOAT_EQ(day->m_AlreadyCheck->FinalAlpha(), 1);
    const Ref<UILabel>& count = day->m_RewardListItem->m_RewardValue;
    EXPECT_EQ(count->Text(), "2,000");
    EXPECT_GE(day->m_AlreadyCheck->WorldCorners()[0].y, count->WorldCorners()[1].y) << "the mark over the count";
    // The shade covers the count too.
    EXPECT_LE(day->m_AlreadyCheckBG->WorldCorners()[0].y, count->WorldCorners()[0].y);
}

// The days of a week share the height of the tallest, the last day's with its reward's name, and every day's reward
// stands in the middle of the room under its caption rather than at its top over an empty foot.
TEST_F(EventScreensTest, AWeeksDaysHoldTheirRewardsInTheirMiddle) {
    std::string days;
    for (int day = 1; day <= 7; ++day) {
        days += Format(
            R"({0}{{"idx": {1}, "title": "Day {1}", "key_reward": {{"reward_type": "Gem", "reward_count": {2}}}}})",
            day == 1 ? "" : ", ", day, day * 10);
    }
    POPUP_WeekAttendance::OpenPopup(RecordOf<CS_PlayerEventData>(R"({"event_idn": 102, "event_type": "WeeklyRewardTake",
        "title": "Weekly Roll Call", "use_time_progress": true, "reward_list": [)" +
                                                                 days + "]}"),
                                    {});
    Settle();
    const auto popup = As<POPUP_WeekAttendance>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->m_Rewards.Count(), 7);
    const float height = static_cast<float>(popup->m_Rewards[6]->GetComponent<UIWidget>()->Height());
    for (const Ref<UIPopupWeekAttendanceReward>& day : popup->m_Rewards) {
        const SceneObject& box = day->Object();
        SCOPED_TRACE(day->m_Day->Text());
        const Rect frame = box.GetComponent<UIWidget>()->LocalRect();
        EXPECT_FLOAT_EQ(frame.height, height);
        const Bounds caption = RelativeWidgetBounds(box, day->m_Day->Object());
        Bounds content = RelativeWidgetBounds(box, day->m_RewardListItem->Object());
        const float head = caption.Min().y - content.Max().y;
        if (day->m_RewardName) content.Encapsulate(RelativeWidgetBounds(box, day->m_RewardName->Object()));
        const float foot = content.Min().y - frame.y;
        EXPECT_LE(foot, head + 12 + 0.5f) << "the padding of the box's foot, and no more than the room over the reward";
    }
}

// A ranking of guilds in which the player's guild has no place: the page looks for the player's own line among the
// guilds as guilds, and shows the ranking without one.
TEST_F(EventScreensTest, AGuildRankingWithoutThePlayersGuildShowsWithoutAnOwnLine) {
    G2C_UEventRankingGetAck ranking;
    ranking.event_idn = 7;
    ranking.object_idx = 1;
    ranking.total_ranker = 2;
    ranking.guild_rank_data = MakeShared<_P_UEventGuildRankData>();
    ranking.guild_rank_data->guild_rank_list = ShareList<Shared<CS_UEvent_GuildRankData>>();
    for (int place = 1; place <= 2; ++place) {
        const auto row = MakeShared<CS_UEvent_GuildRankData>();
        row->ranking_type = eGameRankingType::UEventRankingGuild;
        row->ranking = place;
        row->guild_idx = 40 + place;
        row->guild_name = "Ironbark";
        ranking.guild_rank_data->guild_rank_list->Add(row);
    }
    const Ref<PAGE_UEvent> page = OpenRanking("Guild Rush", "Guild points", "RankGuild", ranking);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->SelectedEventIdn(), 7);
    EXPECT_TRUE(page->m_Ranking->IsShow());
}

// The player's own line of a ranking of players: its place and score stand each after its caption, and the score
// is not shown under the names.
TEST_F(EventScreensTest, TheOwnLineShowsThePlaceAndTheScoreAfterTheirCaptions) {
    G2C_UEventRankingGetAck ranking;
    ranking.event_idn = 7;
    ranking.object_idx = 1;
    ranking.user_rank_data = MakeShared<_P_UEventUserRankData>();
    ranking.user_rank_data->user_rank_list = ShareList<Shared<CS_UEvent_UserRankData>>();
    for (int place = 1; place <= 5; ++place) {
        const auto row = MakeShared<CS_UEvent_UserRankData>();
        row->ranking_type = eGameRankingType::UEventRankingPlayer;
        row->ranking = place;
        row->account_idx = 900 + place;
        row->nickname = "Rook";
        row->total_value = 9000 - place * 480;
        ranking.user_rank_data->user_rank_list->Add(row);
    }
    ranking.user_rank_data->user_rank_mine = (*ranking.user_rank_data->user_rank_list)[4];
    const Ref<PAGE_UEvent> page = OpenRanking("Card Rush", "Battle points", "RankPlayer", ranking);
    ASSERT_TRUE(page);
    const Ref<UIUEventRanking> detail = page->m_Ranking;
    ASSERT_TRUE(detail->IsShow());
    const Ref<UISimpleRankingListItem> own = detail->m_EventRanking->m_MyRank;
    ASSERT_TRUE(own);
    std::vector<std::string> columns;
    for (const Ref<UILabel>& label : own->m_FieldTextList) columns.push_back(label->Text());
    EXPECT_THAT(columns, testing::ElementsAre("5", "6,600"));
    EXPECT_EQ(detail->m_CurrRank->GetText(), "Current rank");
    EXPECT_EQ(detail->m_CurrStackScore->GetText(), "Current score");
    EXPECT_TRUE(detail->m_CurrRank->Object().IsChildOf(own->Object()));
    EXPECT_TRUE(detail->m_CurrStackScore->Object().IsChildOf(own->Object()));
}

// The page shows one detail at a time: the others are built when they are first shown, and show their event then.
TEST_F(EventScreensTest, ADetailIsBuiltWhenItIsFirstShown) {
    PlayerEventData& events = PlayerEventData::Instance();
    events.UEvent_UpdateList(nullptr,
                             ShareList<Shared<CS_UEventListData>>(
                                 {RecordOf<CS_UEventListData>(R"({"idn": 1, "order": 1, "banner_text": "Lanterns"})"),
                                  RecordOf<CS_UEventListData>(R"({"idn": 2, "order": 2, "banner_text": "Climb"})")}));
    events.UEvent_UpdateDetail(RecordOf<CS_UEventDetailData>(R"({"event_idn": 1, "section_type": "ImageOnly",
        "image_only_data": {"image_url": ""}})"));
    events.UEvent_UpdateDetail(RecordOf<CS_UEventDetailData>(R"({"event_idn": 2, "section_type": "Step",
        "step_data": {"title": "The Long Climb", "value_list": [{"idx": 1, "title": "Clear a stage",
        "complete_value": 1, "icon_name": "battle", "reward": {"reward_type": "Gold", "reward_count": 100}}]}})"));
    GameMain::Instance().LoadPage("PAGE_UEvent");
    Settle();
    const Ref<PAGE_UEvent> page = As<PAGE_UEvent>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->SelectedEventIdn(), 1);
    for (const SceneObject* detail : {&page->m_Step->Object(), &page->m_Mileage->Object(), &page->m_Ranking->Object()})
        EXPECT_FALSE(detail->IsBuilt()) << detail->Name();

    page->RefreshDetailPage(2);
    Settle();
    EXPECT_TRUE(page->m_Step->IsShow());
    ASSERT_TRUE(page->m_Step->m_Root);
    EXPECT_FLOAT_EQ(page->m_Step->m_Root->Alpha(), 1);
    EXPECT_EQ(page->m_Step->m_Title->Text(), "The Long Climb");
    EXPECT_FALSE(page->m_Mileage->Object().IsBuilt());

    page->RefreshDetailPage(1);
    Settle();
    EXPECT_FALSE(page->m_Step->IsShow());
    EXPECT_FLOAT_EQ(page->m_Step->m_Root->Alpha(), 0);
}

// A step's button writes its words in the colour of its look: dark on the gold of a reward to take, as every gold
// button writes them, and light on the quiet look that leads to the step, rather than outlined white on both.
TEST_F(EventScreensTest, AStepsButtonWritesItsWordsInTheColourOfItsLook) {
    PlayerEventData& events = PlayerEventData::Instance();
    events.UEvent_UpdateObjectPlayerDataList(
        RecordOf<CS_UEventObjectPlayerData>(R"({"event_idn": 2, "object_idx": 1, "current_value": 1})"));
    const auto lightness = [](Color color) { return (color.r + color.g + color.b) / 3; };
    for (const auto& [idx, gold] : {std::pair{1, true}, {2, false}}) {
        SCOPED_TRACE(idx);
        const Ref<UIUEventStepItem> row =
            Template::Get("UIUEventStepRow")->Instantiate<UIUEventStepItem>(&UIRoot::First()->Object());
        row->Setup(2,
                   RecordOf<CS_UEventObject_Step>(Format(R"({{"idx": {0}, "title": "Clear a stage",
            "complete_value": 1, "icon_name": "battle", "reward": {{"reward_type": "Gold", "reward_count": 100}},
            "shortcut_jump": {{"contents_name": "PAGE_Shop"}}}})",
                                                         idx)),
                   false);
        Settle();
        EXPECT_EQ(row->m_BtnSprite->ActiveIndex(), gold ? 1 : 0);
        const Ref<UILabel> words = row->m_BtnText->Label();
        EXPECT_EQ(words->EffectStyle(), UILabel::Effect::None);
        if (gold) {
            EXPECT_LT(lightness(words->GetColor()), 0.3f);
        } else {
            EXPECT_GT(lightness(words->GetColor()), 0.7f);
        }
    }
}

// The ranking's title, its time left and its description stand inside the padding of their panel on every screen
// shape, as the other details' do, rather than keeping a width of their own that runs over a narrower panel's edges;
// and the list takes the panel's height, rather than a height of its own with an empty room under its buttons.
TEST_F(EventScreensTest, TheRankingsHeadingStaysInsideItsPanelOnEveryScreen) {
    G2C_UEventRankingGetAck ranking;
    ranking.event_idn = 7;
    ranking.object_idx = 1;
    const Ref<PAGE_UEvent> page = OpenRanking("Champions' Race", "Tower floors", "RankPlayer", ranking);
    ASSERT_TRUE(page);
    const Ref<UIUEventRanking> detail = page->m_Ranking;
    ASSERT_TRUE(detail->IsShow());
    detail->m_Description->SetText("Climb the rankings of the race; the best are rewarded when it ends.");
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{2133, 960}, std::pair{1440, 960}}) {
        SCOPED_TRACE(width);
        Screen::SetSize(width, height);
        Settle();
        const SceneObject& panel = detail->m_Root->Object();
        const Bounds box = RelativeWidgetBounds(panel, panel);
        for (const SceneObject* part : {detail->m_Title->Object().RawParent(), &detail->m_Description->Object()}) {
            const Bounds inside = RelativeWidgetBounds(panel, *part);
            EXPECT_GE(inside.Min().x, box.Min().x + 24 - 0.5f) << part->Name();
            EXPECT_LE(inside.Max().x, box.Max().x - 24 + 0.5f) << part->Name();
        }
        const SceneObject* buttons = panel.FindDescendant("RankingReward")->RawParent();
        EXPECT_NEAR(RelativeWidgetBounds(panel, *buttons).Min().y, box.Min().y + 24, 0.5f)
            << "the list takes the room down to the buttons at the panel's foot";
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace zqd

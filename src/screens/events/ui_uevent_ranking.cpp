/*
 * Shows one ranking event, with a title, a countdown and one ranking list at a time, which the
 * arrows switch between. Setup builds the content on first use, starts the countdown and selects a
 * ranking through UpdateRankingObject, which either draws the stored ranking or asks the server
 * for it. Replies are not read directly: UpdateRankingList draws from the store in
 * PlayerEventData. OnLateUpdate keeps the countdown going until the event ends, when the texts
 * turn to their final form and the buttons are disabled.
 */
#include "screens/events/ui_uevent_ranking.h"

#include <utility>

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/common.h"
#include "net/packets/event.h"
#include "net/packets/mission.h"
#include "player/player_data.h"
#include "player/player_event_data.h"
#include "player/player_guild_data.h"
#include "screens/events/page_uevent.h"
#include "screens/pvp/popup_rank_reward.h"
#include "screens/pvp/ui_simple_ranking_list.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {

ZQD_DESCRIBE(UIUEventRankingItem) {
    ZQD_FIELDS(m_Frame, m_Rank, m_Ranker, m_StackCount);
}

ZQD_DESCRIBE(UIUEventRanking) {
    ZQD_FIELDS(m_Root, m_Title, m_RemainTimeText, m_Description, m_MissionTitle, m_ArrowGroup, m_EventRanking,
               m_CurrRank, m_CurrStackScore, m_RankingRefreshTimeText, m_DisableButtonsWhenFinished);
    ZQD_HANDLERS(OnRefreshRankingClicked, OnShowRewardClicked, OnShortcutJumpClicked, OnPrevObjectArrowClicked,
                 OnNextObjectArrowClicked);
}

namespace {

// The wait in seconds between two refreshes by hand, used while there is no event config to give
// one.
constexpr int kDefaultRefreshSeconds = 5;

void Click() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

}  // namespace

void UIUEventRankingItem::Setup(int row_index, int place, const std::string& colour, const std::string& ranker,
                                const std::string& count) {
    // Odd rows show the frame and even rows hide it, which makes stripes down the list.
    m_Frame->SetAlpha(row_index % 2 == 1 ? 1 : 0);
    // The place is wrapped in a colour tag that [-] closes: place 3 in ffcc00 becomes
    // "[ffcc00]3[-]".
    m_Rank->SetText(Format("[{0}]{1}[-]", colour, place));
    m_Ranker->SetText(ranker);
    m_StackCount->SetText(count);
}

// Its ranking list and its texts are set up when the widget is first shown, as its content is built then.
void UIUEventRanking::Init(const Ref<PAGE_UEvent>& page) {
    mPage = page;
    mUpdateEnable = false;
    // The column titles are looked up once here and kept as members, because the list is later
    // handed their addresses.
    mPlayerTypeFieldList = {GlobalData::GetLocalizeText("COMMON_RankingField_Rank"),
                            GlobalData::GetLocalizeText("COMMON_RankingField_Player"),
                            GlobalData::GetLocalizeText("COMMON_RankingField_Value")};
    mGuildTypeFieldList = {GlobalData::GetLocalizeText("COMMON_RankingField_Rank"),
                           GlobalData::GetLocalizeText("COMMON_RankingField_Guild"),
                           GlobalData::GetLocalizeText("COMMON_RankingField_Value")};
    SetHide();
}

void UIUEventRanking::SetUpContent() {
    // The exchange sets the flag and returns its old value, so the rest runs on the first call
    // only. UnInit reads the same flag to know whether the list was ever given Init.
    if (std::exchange(mContentSetUp, true)) return;
    // Comes first because the lines below reach into widgets that exist only once the content is
    // built.
    Object().EnsureBuilt();
    LayoutBox::Flush();
    m_EventRanking->Init(nullptr);
    m_RankingRefreshTimeText->SetText("");
    m_MissionTitle->SetText("");
}

// Until its first show the widget holds nothing that could be seen.
void UIUEventRanking::SetHide() {
    if (m_Root) m_Root->SetAlpha(0);
    // Stops the countdown in OnLateUpdate while the widget is hidden; Setup turns it on again.
    mUpdateEnable = false;
    mIsShow = false;
}

void UIUEventRanking::UnInit() {
    if (mContentSetUp) m_EventRanking->UnInit();
    mPage = nullptr;
    mData = nullptr;
}

void UIUEventRanking::Setup(const Shared<CS_UEventDetailData>& detail) {
    SetUpContent();
    m_Root->SetAlpha(1);
    mIsShow = true;
    mData = detail;
    mSelectedObject = nullptr;
    // No ranking has index -1, so UpdateRankingObject cannot take the new event's first ranking
    // for the one already on show and return early.
    mSelectedValueIdx = -1;
    mUpdateEnable = true;
    mIsEventFinished = false;
    m_Title->SetText(detail->ranking_data->title);
    // When the event is over, UpdateRemainText has already set the finished texts itself and
    // returns false, so they are set here just for a running event.
    if (UpdateRemainText()) UpdateFinishedTexts();
    const List<Shared<CS_UEventObject_Ranking>>& objects = detail->ranking_data->value_list;
    m_ArrowGroup->SetAlpha(objects.Count() < 2 ? 0 : 1);
    // An event without rankings shows its title and an empty list, and asks for nothing.
    if (objects.IsEmpty()) {
        m_MissionTitle->SetText("");
        m_EventRanking->UpdateRankData(nullptr, 0, 0, nullptr);
        return;
    }
    // Returns to the ranking last looked at, or to the first one if this event has no ranking with
    // that idx.
    const int last = PlayerEventData::Instance().UEvent_LAST_SELECTED_OBJECT;
    const int index = objects.FindIndex([&](const auto& object) { return object->idx == last; });
    UpdateRankingObject(index >= 0 ? index : 0);
}

bool UIUEventRanking::UpdateRemainText() {
    // Without time data there is nothing to count down, so the event is treated as still running,
    // with an empty time text.
    if (!mData || !mData->time_data) {
        m_RemainTimeText->SetText("");
        return true;
    }
    const DateTime now = HalvTime::REAL_TIME();
    const CS_UEventTimeData& time = *mData->time_data;
    if (time.progress_end_time <= now) {
        // Turning updates off here lets the clock reach this branch once only; otherwise the page
        // would be told of the end every second.
        mUpdateEnable = false;
        mIsEventFinished = true;
        m_RemainTimeText->SetText(GlobalData::GetLocalizeText("PAGE_UEvent_Ranking_Finished"));
        UpdateFinishedTexts();
        if (mPage) mPage->CheckExpired(mData->event_idn);
        return false;
    }
    // Counts down to whichever end comes first: with 2 days of progress left and 5 days to the
    // event's end, it shows 2 days.
    const DateTime target = std::min(time.progress_end_time, time.end_time);
    m_RemainTimeText->SetText(GlobalData::GetLocalizeText("PAGE_UEvent_ExpireTime", {HalvTime::Parser(target - now)}));
    return true;
}

void UIUEventRanking::UpdateFinishedTexts() {
    if (!mData) return;
    if (mIsEventFinished) {
        m_Description->SetText(GlobalData::GetLocalizeText("PAGE_UEvent_EventTimeExpired"));
        m_CurrRank->SetText("PAGE_UEvent_Ranking_FinalRank");
        m_CurrStackScore->SetText("PAGE_UEvent_Ranking_FinalStackScore");
    } else {
        m_Description->SetText(mData->ranking_data->description);
        m_CurrRank->SetText("PAGE_UEvent_Ranking_CurrRank");
        m_CurrStackScore->SetText("PAGE_UEvent_Ranking_CurrStackScore");
    }
    // Sets the state both ways, so buttons disabled by a finished event work again when a running
    // one is shown.
    for (const Ref<UIDisable>& button : m_DisableButtonsWhenFinished) button->SetDisable(mIsEventFinished);
}

void UIUEventRanking::UpdateRankingObject(int index) {
    // Choosing the ranking already on show does nothing, which avoids a needless request.
    if (!mData || index == mSelectedValueIdx) return;
    const List<Shared<CS_UEventObject_Ranking>>& objects = mData->ranking_data->value_list;
    if (objects.IsEmpty()) return;
    // An index outside the list falls back to the first ranking, and the list is known not to be
    // empty by this point.
    mSelectedValueIdx = objects.HasIndex(index) ? index : 0;
    mSelectedObject = objects[mSelectedValueIdx];
    m_MissionTitle->SetText(GlobalData::GetLocalizeTextParse(mSelectedObject->title));
    PlayerEventData& events = PlayerEventData::Instance();
    // Remembered outside the widget so that the next Setup can open on the same ranking.
    events.UEvent_LAST_SELECTED_OBJECT = mSelectedObject->idx;
    // The columns differ only in the middle title, guild or player. The list receives a pointer,
    // which is why the titles are members and not locals.
    if (mSelectedObject->kind_type == eUEventObjectKindType::RankGuild) {
        m_EventRanking->UpdateTitleField(&mGuildTypeFieldList);
    } else if (mSelectedObject->kind_type == eUEventObjectKindType::RankPlayer) {
        m_EventRanking->UpdateTitleField(&mPlayerTypeFieldList);
    }
    const auto stored = events.UEvent_FindRankingData(mData->event_idn, mSelectedObject->idx);
    // A stored ranking that is not yet due for an automatic refresh is drawn at once, with no
    // request. A missing or outdated one is asked for below.
    if (stored && !stored->AutoRefreshAvailable()) return UpdateRankingList();
    _OnRefreshRanking();
}

// Needs both mData and mSelectedObject, which it does not check; its two callers make sure of them
// first.
void UIUEventRanking::_OnRefreshRanking() {
    m_EventRanking->ShowLoading(true);
    C2G_UEventRankingGet request;
    request.event_idn = mData->event_idn;
    request.object_idx = mSelectedObject->idx;
    Network::Instance().Ask(request, Bind(this, &UIUEventRanking::G2C_UEventRankingGetAckHandler));
}

void UIUEventRanking::G2C_UEventRankingGetAckHandler(const G2C_UEventRankingGetAck&) {
    // The reply may arrive after the player has moved to another ranking. What gets drawn is the
    // stored data of the current selection, so a late reply cannot put one ranking's rows under
    // another's title.
    UpdateRankingList();
}

void UIUEventRanking::UpdateRankingList() {
    if (!mData || !mSelectedObject) return;
    const auto stored = PlayerEventData::Instance().UEvent_FindRankingData(mData->event_idn, mSelectedObject->idx);
    if (!stored) {
        m_EventRanking->UpdateRankData(nullptr, 0, 0, nullptr);
        return;
    }
    // Kept for the limit on refreshing by hand, and so it follows the ranking on show, not the
    // last request sent.
    mLastGetTime = stored->last_get_time;
    Shared<CS_GameRankingDataBase> own = stored->my_rank;
    // When the store has no separate rank for the player, their own row is looked for in the list:
    // by account among players, by guild among guilds.
    if (!own) {
        const int64_t account = PlayerData::Instance().AccountPlayerIdx();
        const int64_t guild_idx = PlayerGuildData::Instance().CheckedGuildIdx();
        // Each row is looked at as its kind says; a ranking of guilds holds no players.
        own = stored->rank_list.Find([&](const Shared<CS_GameRankingDataBase>& row) {
            if (!row) return false;
            if (row->ranking_type == eGameRankingType::UEventRankingPlayer) {
                const auto user = As<CS_UEvent_UserRankData>(row);
                return user && user->account_idx == account;
            }
            if (row->ranking_type == eGameRankingType::UEventRankingGuild) {
                const auto guild = As<CS_UEvent_GuildRankData>(row);
                // A player without a guild has index 0, which must not match a row, so 0 is ruled
                // out before the comparison.
                return guild && guild_idx != 0 && guild->guild_idx == guild_idx;
            }
            return false;
        });
    }
    m_EventRanking->UpdateRankData(MakeShared<List<Shared<CS_GameRankingDataBase>>>(stored->rank_list),
                                   stored->total_ranker, stored->in_ranker_value, own);
    const DateTime now = HalvTime::REAL_TIME();
    // After the end, the time shown is the end of the event and not the last fetch: for an end at
    // 12:00 and a fetch at 15:00 it reads 12:00.
    const bool ended = mData->time_data && mData->time_data->progress_end_time < now;
    m_RankingRefreshTimeText->SetText(
        "PAGE_UEvent_Ranking_RefreshTime",
        {HalvTime::ParserFullTimeMinute(ended ? mData->time_data->progress_end_time : stored->last_get_time)});
}

void UIUEventRanking::OnRefreshRankingClicked() {
    Click();
    if (!mData || !mSelectedObject) return;
    const Shared<CS_UEventConfig>& config = PlayerEventData::Instance().UEventConfig();
    const int throttle = config ? config->ranking_refresh_timeout : kDefaultRefreshSeconds;
    // With a last fetch at 10:00:00 and a limit of 5 seconds, a press at 10:00:04 only brings up
    // the alarm, while one at 10:00:05 goes through.
    if (mLastGetTime.AddSeconds(throttle) > HalvTime::REAL_TIME()) {
        AlarmManager::Instance().Show("COMMON_RefreshTimeTooFast");
        return;
    }
    _OnRefreshRanking();
}

void UIUEventRanking::OnShowRewardClicked() {
    Click();
    if (!mData || !mSelectedObject) return;
    C2G_RankRewardGet request;
    request.get_type = eRankRewardKindType::UEventRanking;
    request.cached_rank_reward_idns = PlayerData::Instance().GetRankRewardCached(eRankRewardKindType::UEventRanking);
    // The order carries the meaning here: the event first, then the ranking within it.
    request.req_idn_list = MakeShared<List<int32_t>>(List<int32_t>{mData->event_idn, mSelectedObject->idx});
    Network::Instance().Ask(request, Bind(this, &UIUEventRanking::G2C_RankRewardGetAckHandler));
}

void UIUEventRanking::G2C_RankRewardGetAckHandler(const G2C_RankRewardGetAck& packet) {
    const auto table =
        PlayerData::Instance().FindRankRewardData(eRankRewardKindType::UEventRanking, packet.rank_reward_idn);
    // The widget may have been closed while the reply was on its way, so the data and the
    // selection are checked again along with the table.
    if (!table || !mData || !mSelectedObject) return;
    const auto stored = PlayerEventData::Instance().UEvent_FindRankingData(mData->event_idn, mSelectedObject->idx);
    // The popup gets 0 for both the rank and the number of rankers when no rank of the player's
    // own is stored.
    const bool own = stored && stored->my_rank;
    POPUP_RankReward::OpenPopup(
        GlobalData::GetLocalizeText("PAGE_UEvent_Ranking_RewardTitle", {m_MissionTitle->Text()}),
        own ? stored->my_rank->ranking : 0, own ? stored->total_ranker : 0, table);
}

void UIUEventRanking::OnShortcutJumpClicked() {
    Click();
    if (mPage && mSelectedObject && mSelectedObject->shortcut_jump)
        mPage->OnShortcutJump(mSelectedObject->shortcut_jump);
}

void UIUEventRanking::OnPrevObjectArrowClicked() {
    Click();
    if (!mData || !mSelectedObject) return;
    const int count = mData->ranking_data->value_list.Count();
    if (count == 1) return;
    // Steps back and wraps round: of 3 rankings, index 0 goes to 2.
    UpdateRankingObject(mSelectedValueIdx - 1 < 0 ? count - 1 : mSelectedValueIdx - 1);
}

void UIUEventRanking::OnNextObjectArrowClicked() {
    Click();
    if (!mData || !mSelectedObject) return;
    const int count = mData->ranking_data->value_list.Count();
    if (count == 1) return;
    // Wraps the other way: of 3 rankings, index 2 goes to 0.
    UpdateRankingObject(mSelectedValueIdx + 1 >= count ? 0 : mSelectedValueIdx + 1);
}

void UIUEventRanking::OnLateUpdate() {
    if (!mUpdateEnable || !mData) return;
    // Frame times are added up until a full second has passed, so the texts are rebuilt about once
    // a second and not every frame. Unscaled time keeps the countdown going when game time is
    // slowed or paused.
    mSeconds += Time::UnscaledDelta();
    if (mSeconds < 1) return;
    mSeconds = 0;
    UpdateRemainText();
}

}  // namespace zqd

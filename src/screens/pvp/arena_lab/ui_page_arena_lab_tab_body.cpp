/*
 * Drives the arena lab page's list tabs: the ranking, the missions and the rewards. The page hands
 * a body its list heights in Init, Setup then places it in the big or the small layout, and the
 * body reads its entries from the player data singletons or asks the server when they are not
 * there yet. Replies end in the same redraw that cached data takes, which sets the list's row
 * count and lets the row callbacks bind entries by index. One message label is shared by the
 * bodies, so a body writes to it only when its own list is being drawn or loaded.
 */
#include "screens/pvp/arena_lab/ui_page_arena_lab_tab_body.h"

#include <algorithm>
#include <climits>

#include "base/format.h"
#include "base/guards.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/arena_lab.h"
#include "net/packets/mission.h"
#include "player/player_arena_data.h"
#include "player/player_data.h"
#include "player/player_mission_data.h"
#include "screens/pvp/arena_lab/page_arena_lab.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_guild_emblem.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageArenaLabTabBodyScroll) {
    ZQD_FIELDS(m_Root, m_Scroll, m_ScrollBar);
}

ZQD_DESCRIBE(UIPageArenaLabRankingContent) {
    ZQD_FIELDS(m_Frame, m_Rank, m_RankBG, m_UserName, m_ParentGuildEmblem, m_GuildName, m_WinCount);
}

ZQD_DESCRIBE(UIPageArenaLabTabBodyScrollRanking::RankingPosiotion) {
    ZQD_FIELDS(m_MyInfomation, m_Split, m_Scroll, m_NoDataMssage, m_Information);
}

ZQD_DESCRIBE(UIPageArenaLabTabBodyScrollRanking) {
    ZQD_FIELDS(m_RankingMine, m_RankingSplit, m_MyInfoNodataMessage, m_RankingInfo, m_RankginPage, m_LastUpdate,
               m_BigPosition, m_SmallPosition);
    ZQD_HANDLERS(OnClickedPrevOnRanking, OnClickedNextOnRanking, OnClickedUpdateRanking);
}

ZQD_DESCRIBE(UIPageArenaLabMissionContent) {
    ZQD_FIELDS(m_Tag, m_TagName, m_MissionTitle, m_ProgressBar, m_ProgressTxt, m_Reward, m_TakeRewardBtnDisable,
               m_TakeRewardBtn, m_TakeRewardBtnSprite, m_TakeRewardIcon, m_Block);
    ZQD_HANDLERS(OnClickedTakeReward);
}

ZQD_DESCRIBE(UIPageArenaLabTabBodyScrollMission) {}

ZQD_DESCRIBE(UIPageArenaLabRewardContent) {
    ZQD_FIELDS(m_Cover, m_RankText, m_HighLight, m_RewardsGrid);
    ZQD_OPTIONAL_FIELDS(m_RankTextWidth, m_RankTextPosition);
}

ZQD_DESCRIBE(UIPageArenaLabTabBodyScrollReward::RewardPosition) {
    ZQD_FIELDS(m_Tabbutton, m_Scroll);
    ZQD_OPTIONAL_FIELDS(m_TabButtonBGWidth);
}

ZQD_DESCRIBE(UIPageArenaLabTabBodyScrollReward) {
    ZQD_FIELDS(m_RewardTypeTabManager, m_TabButtonBG, m_BattleReward, m_BattleRewardDisable, m_SeasonReward,
               m_SeasonRewardDisable, m_BigPosition, m_SmallPosition);
}

namespace {

PlayerArenaData& Lab() {
    return PlayerArenaData::Instance();
}

// The list handlers call this before they test anything, so a press that leads nowhere, such as
// "next" on the last page, still sounds.
void Click() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

}  // namespace

// The base

void UIPageArenaLabTabBodyScroll::Show() {
    UITabButtonBodyBase::Show();
    m_Root->SetAlpha(1);
}

// Visibility is kept twice, in the base's own state and in the panel's alpha, and Show and Hide
// change both together. A subclass that overrides Hide has to call this one as well.
void UIPageArenaLabTabBodyScroll::Hide() {
    UITabButtonBodyBase::Hide();
    m_Root->SetAlpha(0);
}

void UIPageArenaLabTabBodyScroll::Init(const Ref<PAGE_ArenaLab>& page, int big_size, int small_size) {
    mPageArenaLab = page;
    mScrollSizeBig = big_size;
    mScrollSizeSmall = small_size;
}

// Does nothing when either end is null, so a layout may leave out an anchor and the object then
// stays where it was.
void UIPageArenaLabTabBodyScroll::MoveTo(const Ref<SceneObject>& object, const Ref<SceneObject>& anchor) {
    if (object && anchor) object->SetPosition(anchor->Position());
}

// Moves the whole body first and only then sizes the list, so that the later steps work from the
// new place. Subclasses call this before they move their own parts, because those moves are meant
// to override what is set here.
void UIPageArenaLabTabBodyScroll::Setup(bool is_big) {
    mIsBig = is_big;
    MoveTo(&Object(), is_big ? m_BigScrollWidgetPosition : m_SmalScrollWidgetPosition);
    const int height = is_big ? mScrollSizeBig : mScrollSizeSmall;
    m_Scroll->SetHeight(height);
    // The list's frame carries its scroll bar, which thus takes the list's height too.
    if (const Ref<UIWidget> frame = m_Scroll->Object().Parent()->GetComponent<UIWidget>()) frame->SetHeight(height);
    // The bar and its foreground are both optional, while the track behind them, m_ScrollBar, is
    // required and takes the same height.
    if (const Ref<UIScrollBar>& bar = m_Scroll->vertical_bar; bar && bar->foreground)
        bar->foreground->SetHeight(height);
    m_ScrollBar->SetHeight(height);
    // The height has just changed, so the scroll offset of the former layout no longer fits and
    // the list goes back to its start.
    ResetPositionScroll();
    // The label belongs to no single body. Whichever body was set up last has it lying over its
    // own list.
    if (m_ScrollMessagetext) m_ScrollMessagetext->Object().SetPosition(m_Scroll->Object().Position());
}

// Passing false clears the label, which is also how a loading message goes away once entries have
// arrived.
void UIPageArenaLabTabBodyScroll::SetShowNoDataScrollMessage(bool show) {
    if (m_ScrollMessagetext)
        m_ScrollMessagetext->SetText(show ? GlobalData::GetLocalizeText("PAGE_ArenaLab_NoData") : "");
}

void UIPageArenaLabTabBodyScroll::SetShowLoadingScrollMessage() {
    if (m_ScrollMessagetext) m_ScrollMessagetext->SetText(GlobalData::GetLocalizeText("PAGE_ArenaLab_Loading"));
}

void UIPageArenaLabTabBodyScroll::ResetPositionScroll() {
    m_Scroll->ResetPosition();
}

// A ranking line

void UIPageArenaLabRankingContent::Init() {
    // The emblem comes from the prefab manager and may be null, which is why each later use tests
    // it. A line without an emblem still shows its texts.
    mGuildEmblem = PrefabManager::Instance().TakeUI<UI_GuildEmblem>(m_ParentGuildEmblem);
    if (mGuildEmblem) mGuildEmblem->AddWidgetsDepth(40, -1);
}

void UIPageArenaLabRankingContent::UnInit() {
    mGuildEmblem.Reset();
}

void UIPageArenaLabRankingContent::Setup(const Shared<CS_ArenaLabUserRanking>& ranking) {
    Setup(ranking->ranking, ranking->user_nickname, ranking->guild_emblem, ranking->guild_name, ranking->win_count);
}

// Used for the player's own line as well as for the rows of the list. Since a row can be bound to
// another player later, both the guild and the no guild case set every guild widget again.
void UIPageArenaLabRankingContent::Setup(int64_t rank, const std::string& user_name, const std::string& guild_emblem,
                                         const std::string& guild_name, int win_count) {
    using enum UIColor::eCOLOR_PRE_SET;
    // Only first place stands out: rank 1 takes the gold preset and background 1, while rank 2 and
    // below take the beige preset and background 0.
    m_Rank->SetText(UIColor::GetColorizePreSetString(ToText(rank), rank == 1 ? GoldGraWeak : BeigeGraWeak));
    m_RankBG->SetActiveIndex(rank == 1 ? 1 : 0);
    m_UserName->SetText(PlayerText(user_name));
    if (guild_name.empty()) {
        m_GuildName->SetText("");
        // A player without a guild has the emblem hidden by alpha instead of released, so the same
        // row can show it again for the next player.
        if (mGuildEmblem) mGuildEmblem->SetAlpha(0);
    } else {
        m_GuildName->SetText(PlayerText(guild_name));
        if (mGuildEmblem) {
            mGuildEmblem->SetAlpha(1);
            mGuildEmblem->Setup(guild_emblem);
        }
    }
    m_WinCount->SetText(ToText(win_count));
}

void UIPageArenaLabRankingContent::SetShow(bool show) {
    m_Frame->SetAlpha(show ? 1 : 0);
}

// The ranking

void UIPageArenaLabTabBodyScrollRanking::Init(const Ref<PAGE_ArenaLab>& page, int big_size, int small_size) {
    UIPageArenaLabTabBodyScroll::Init(page, big_size, small_size);
    // The player's own line is not a row of the list, so the list's callbacks do not reach it. It
    // is set up here and torn down in UnInit by hand, and it stays hidden until Refresh finds a
    // ranking for the player.
    m_RankingMine->Init();
    m_RankingMine->SetShow(false);
    m_Scroll->Init(0, Bind(this, &UIPageArenaLabTabBodyScrollRanking::OnInitRankingCallback),
                   Bind(this, &UIPageArenaLabTabBodyScrollRanking::OnUnInitRankingCallback),
                   Bind(this, &UIPageArenaLabTabBodyScrollRanking::OnChangedRankingCallback));
}

void UIPageArenaLabTabBodyScrollRanking::UnInit() {
    m_RankingMine->UnInit();
    m_Scroll->ItemDestroy();
}

void UIPageArenaLabTabBodyScrollRanking::Setup(bool is_big) {
    UIPageArenaLabTabBodyScroll::Setup(is_big);
    const RankingPosiotion& at = is_big ? m_BigPosition : m_SmallPosition;
    // The list is moved through its parent, the frame that also carries the scroll bar, so the two
    // stay together.
    MoveTo(m_Scroll->Object().Parent(), at.m_Scroll);
    MoveTo(&m_MyInfoNodataMessage->Object(), at.m_NoDataMssage);
    MoveTo(&m_RankingMine->Object(), at.m_MyInfomation);
    MoveTo(&m_RankingSplit->Object(), at.m_Split);
    MoveTo(m_RankingInfo, at.m_Information);
    if (const Ref<UIScrollBar>& bar = m_Scroll->vertical_bar; bar && at.m_Scroll) {
        const Vector3 list = at.m_Scroll->Position();
        // The bar keeps the column of its track, taking x from m_ScrollBar, and follows the list's
        // anchor only in y and z. The track has to stand in its final place before this is read.
        bar->Object().SetPosition({m_ScrollBar->Object().Position().x, list.y, list.z});
    }
    // Neither forced nor time checked: a change of layout shows the cached page at once if there
    // is one, and is not refused for coming too soon after a request.
    RetrieveArenaLabUserList(mCurrentRankingPage, false, false);
}

// Without season data the total is 0, so the test in OnClickedNextOnRanking, for example 1 < 0,
// fails and the page number cannot run ahead.
int UIPageArenaLabTabBodyScrollRanking::TotalPages() const {
    const auto& season = Lab().ArenaLab_season_data();
    return season ? season->total_ranking_page : 0;
}

// Shows a page from the cache or asks the server for it. With force the cache is passed over, and
// with time_check the call is refused while the last request is too recent.
void UIPageArenaLabTabBodyScrollRanking::RetrieveArenaLabUserList(int page, bool force, bool time_check) {
    const DateTime now = HalvTime::REAL_TIME();
    // With the default of 3 seconds, a request sent at 10:00:00 blocks a checked call at 10:00:02
    // and lets one through at 10:00:03. A refused call returns before the page number is touched.
    if (time_check && mClickedGetRankLiastTime.AddSeconds(REFRESH_GET_RANK_TIME) > now) {
        AlarmManager::Instance().Show("Common_RefreshTimeTooFast");
        return;
    }
    mCurrentRankingPage = page;
    // The page number is stored before this test because Refresh looks up its entries by
    // mCurrentRankingPage.
    if (Lab().ArenaLabGetUserListPage(page) && !force) return Refresh();
    // While another page is still on view its rows stay until the reply comes, so the loading text
    // is written only over an empty list.
    if (mUserRankingList.IsEmpty()) SetShowLoadingScrollMessage();
    // Set for every request that is sent, not just for the update button, so turning to a page
    // that is not cached starts the waiting time too. A page served from the cache leaves it
    // alone.
    mClickedGetRankLiastTime = now;
    C2G_ArenaLabGetUserRanking request;
    request.request_page = mCurrentRankingPage;
    Network::Instance().Ask(request,
                            Bind(this, &UIPageArenaLabTabBodyScrollRanking::G2C_ArenaLabGetUserRankingAckHanlder));
}

// The packet itself is not read. Refresh takes the page from Lab(), so the reply must have been
// stored there before this handler runs.
void UIPageArenaLabTabBodyScrollRanking::G2C_ArenaLabGetUserRankingAckHanlder(const G2C_ArenaLabGetUserRankingAck&) {
    Refresh();
}

// Draws from the cache alone and sends nothing. The player's own line and its "no data" text
// exclude each other, and a page that is not cached gives an empty list with the message.
void UIPageArenaLabTabBodyScrollRanking::Refresh() {
    if (const auto& mine = Lab().ArenaLabMyRanking()) {
        m_RankingMine->SetShow(true);
        m_RankingMine->Setup(mine);
        m_MyInfoNodataMessage->SetAlpha(0);
    } else {
        m_RankingMine->SetShow(false);
        m_MyInfoNodataMessage->SetAlpha(1);
    }
    ResetPositionScroll();
    mUserRankingList.Clear();
    if (const auto page = Lab().ArenaLabGetUserListPage(mCurrentRankingPage))
        mUserRankingList.AddRange(page->user_list);
    m_Scroll->Refresh(mUserRankingList.Count());
    SetShowNoDataScrollMessage(mUserRankingList.IsEmpty());
    m_LastUpdate->SetText("PAGE_ArenaLab_LastUpdateDetail", {Lab().LastArenaLabUserUpdateTime()});
    m_RankginPage->SetText(Format("{0}/{1}", mCurrentRankingPage, TotalPages()));
}

void UIPageArenaLabTabBodyScrollRanking::OnClickedPrevOnRanking() {
    Click();
    if (mCurrentRankingPage > 1) RetrieveArenaLabUserList(mCurrentRankingPage - 1, false, false);
}

// Pages count from 1, so the last one equals TotalPages(). With 5 pages, page 4 may still advance
// and page 5 may not.
void UIPageArenaLabTabBodyScrollRanking::OnClickedNextOnRanking() {
    Click();
    if (mCurrentRankingPage < TotalPages()) RetrieveArenaLabUserList(mCurrentRankingPage + 1, false, false);
}

// The one caller that sets both flags: it asks anew for the page on view even if that is cached,
// and so it is also the one held back by the waiting time.
void UIPageArenaLabTabBodyScrollRanking::OnClickedUpdateRanking() {
    Click();
    RetrieveArenaLabUserList(mCurrentRankingPage, true, true);
}

void UIPageArenaLabTabBodyScrollRanking::OnInitRankingCallback(const Items& items) {
    EachRow<UIPageArenaLabRankingContent>(items, [](UIPageArenaLabRankingContent& row) { row.Init(); });
}

void UIPageArenaLabTabBodyScrollRanking::OnUnInitRankingCallback(const Items& items) {
    EachRow<UIPageArenaLabRankingContent>(items, [](UIPageArenaLabRankingContent& row) { row.UnInit(); });
}

void UIPageArenaLabTabBodyScrollRanking::OnChangedRankingCallback(const Items& items) {
    FillFoundRows<UIPageArenaLabRankingContent>(
        items, mUserRankingList, [](UIPageArenaLabRankingContent& row, const auto& ranking) { row.Setup(ranking); });
}

// A mission

void UIPageArenaLabMissionContent::Init(const Ref<PAGE_ArenaLab>& page) {
    mPageArenaLab = page;
    m_Reward->Init(nullptr);
}

void UIPageArenaLabMissionContent::UnInit() {
    m_Reward->UnInit();
}

// Keeps the mission for the button, whose handler reads its state from mMissionData at the time of
// the press.
void UIPageArenaLabMissionContent::Setup(const Shared<CS_MissionData>& mission) {
    mMissionData = mission;
    switch (mission->cycle_type) {
        case eMISSION_CYCLE_TYPE::ArenaLabSeason: m_Tag->SetActiveIndex(2); break;
        case eMISSION_CYCLE_TYPE::ArenaLabRound: m_Tag->SetActiveIndex(1); break;
        case eMISSION_CYCLE_TYPE::ArenaLabDaily: m_Tag->SetActiveIndex(0); break;
        default: break;
    }
    m_TagName->SetText("PAGE_ArenaLab_CycleType_" + EnumName(mission->cycle_type));
    m_MissionTitle->SetText(PlayerMissionData::GetMissionTitle(mission->mission_idn));
    m_ProgressTxt->SetText(Format("{0:N0} / {1:N0}", mission->progress_value, mission->mission_value));
    // Guards the division as well as the upper end. 3 of 5 gives 0.6 and 7 of 5 gives 1.0, while 0
    // of 0 is not short, so it shows a full bar without dividing by zero.
    const bool short_of = mission->progress_value < mission->mission_value;
    m_ProgressBar->SetValue(
        short_of ? static_cast<float>(mission->progress_value) / static_cast<float>(mission->mission_value) : 1.0f);
    m_Reward->Setup(mission->reward_info);
    // One state picks both the button's sprite and its icon: 0 while the mission is open and the
    // button leads to the play, 1 once it is complete and the button takes the reward.
    const int state = mission->is_completed ? 1 : 0;
    m_TakeRewardBtnSprite->SetActiveIndex(state);
    m_TakeRewardIcon->SetActiveIndex(state);
    // Whether the reward was taken is shown apart from completion: the button is disabled and a
    // cover of 0.7 alpha lies over the line.
    m_TakeRewardBtnDisable->SetDisable(mission->is_taked);
    m_Block->SetAlpha(mission->is_taked ? 0.7f : 0);
}

// One button with two uses. An open mission jumps to the place where it is played, and a complete
// one asks for its reward. A mission whose reward is already taken returns silently, before the
// click sound.
void UIPageArenaLabMissionContent::OnClickedTakeReward() {
    if (!mMissionData || mMissionData->is_taked) return;
    Click();
    if (!mMissionData->is_completed) {
        GameMain::Instance().ShortcutJump(mMissionData->shortcut_data);
        return;
    }
    // Sends no second request while a reward is still awaited, so quick presses do not ask twice.
    if (PlayerMissionData::IsRewardTakeAwaited()) return;
    C2G_MissionTakeReward request;
    request.mission_idn = mMissionData->mission_idn;
    Network::Instance().Ask(request, Bind(this, &UIPageArenaLabMissionContent::G2C_MissionTakeRewardAckHandler));
}

void UIPageArenaLabMissionContent::G2C_MissionTakeRewardAckHandler(const G2C_MissionTakeRewardAck& packet) {
    // A reply without reward data starts no reward display, yet the page is refreshed in either
    // case so that it can show the mission's new state.
    if (packet.reward_data) {
        mRewardRoutine =
            StartRoutine(PlayerData::Instance().RealRewardProcess(packet.real_reward_list, packet.reward_data, false,
                                                                  eREWARD_EFFECT_ID::UI_GetItem),
                         "LabMissionReward");
    }
    if (mPageArenaLab) mPageArenaLab->Refresh();
}

// The missions

void UIPageArenaLabTabBodyScrollMission::Init(const Ref<PAGE_ArenaLab>& page, int big_size, int small_size) {
    // The flags are set back here as well as in their declarations, so a body that is initialised
    // again starts with a fresh request instead of the state of its last use.
    UIPageArenaLabTabBodyScroll::Init(page, big_size, small_size);
    mCheckMission = false;
    mNeedGetMission = true;
    mGettingMission = false;
    m_Scroll->Init(0, Bind(this, &UIPageArenaLabTabBodyScrollMission::OnInitMissionCallback),
                   Bind(this, &UIPageArenaLabTabBodyScrollMission::OnUnInitMissionCallback),
                   Bind(this, &UIPageArenaLabTabBodyScrollMission::OnChangedMissionCallback));
}

void UIPageArenaLabTabBodyScrollMission::UnInit() {
    m_Scroll->ItemDestroy();
}

void UIPageArenaLabTabBodyScrollMission::Setup(bool is_big) {
    UIPageArenaLabTabBodyScroll::Setup(is_big);
    GetMissionsData();
}

void UIPageArenaLabTabBodyScrollMission::Hide() {
    mCheckMission = false;
    UIPageArenaLabTabBodyScroll::Hide();
}

// Called on every Setup and Refresh, so it has to be cheap to repeat. It returns while a request
// is under way, asks the server when the missions are stale or were never fetched by this body,
// and otherwise redraws from the stored data.
void UIPageArenaLabTabBodyScrollMission::GetMissionsData() {
    if (mGettingMission) return;
    if (PlayerMissionData::Instance().IsNeedRefreshMission() || mNeedGetMission) {
        // Lowered before the request goes out, so CheckMission() does not report a current list
        // while the reply is pending.
        mCheckMission = false;
        mGettingMission = true;
        Network::Instance().Ask(C2G_MissionGet(),
                                Bind(this, &UIPageArenaLabTabBodyScrollMission::G2C_MissionGetAckHandler));
        return;
    }
    mCheckMission = true;
    RefreshMissionScroll();
}

// Clears the request flags before the redraw. The missions themselves are read from
// PlayerMissionData, not from the packet.
void UIPageArenaLabTabBodyScrollMission::G2C_MissionGetAckHandler(const G2C_MissionGetAck&) {
    mCheckMission = true;
    mNeedGetMission = false;
    mGettingMission = false;
    RefreshMissionScroll();
}

void UIPageArenaLabTabBodyScrollMission::RefreshMissionScroll() {
    // A reply can arrive after the player has moved to another tab. Going on would write this
    // body's message into the label that the visible tab is using.
    if (!IsShow()) return;
    mMissionList = PlayerMissionData::Instance().GetArenaLabMissionList();
    SetShowNoDataScrollMessage(mMissionList.IsEmpty());
    m_Scroll->Refresh(mMissionList.Count());
}

void UIPageArenaLabTabBodyScrollMission::OnInitMissionCallback(const Items& items) {
    EachRow<UIPageArenaLabMissionContent>(items, [&](UIPageArenaLabMissionContent& row) { row.Init(mPageArenaLab); });
}

void UIPageArenaLabTabBodyScrollMission::OnUnInitMissionCallback(const Items& items) {
    EachRow<UIPageArenaLabMissionContent>(items, [](UIPageArenaLabMissionContent& row) { row.UnInit(); });
}

void UIPageArenaLabTabBodyScrollMission::OnChangedMissionCallback(const Items& items) {
    FillFoundRows<UIPageArenaLabMissionContent>(
        items, mMissionList, [](UIPageArenaLabMissionContent& row, const auto& mission) { row.Setup(mission); });
}

// A reward line

void UIPageArenaLabRewardContent::Init() {
    // The reward slots are those already placed under the grid, inactive ones included, so their
    // number is fixed by the scene and not by the rewards.
    mRewards = m_RewardsGrid->Object().GetComponentsInChildren<UIRewardListItem>(Inactive::Include);
    for (const auto& reward : mRewards) {
        reward->Init(nullptr);
        reward->SetIsIconOnly(true);
    }
}

void UIPageArenaLabRewardContent::UnInit() {
    for (const auto& reward : mRewards) reward->UnInit();
}

// Fills the slots in order and empties the rest, which also clears what a reused row showed
// before. With 4 slots and 2 rewards, slots 0 and 1 are filled and 2 and 3 emptied. Rewards beyond
// the last slot are not shown, and a null list counts as empty.
void UIPageArenaLabRewardContent::SetupReward(const SharedRecords<CS_RewardData>& rewards) {
    const auto& list = OrEmpty(rewards);
    for (int i = 0; i < mRewards.Count(); ++i) {
        if (i < list.Count()) {
            mRewards[i]->Setup(list[i]);
            mRewards[i]->SetRewardCountOnly();
        } else {
            mRewards[i]->SetupEmpty();
        }
    }
}

// Form 0 is the wide label of the win counts, bands and later places, form 1 the narrow one beside a badge.
void UIPageArenaLabRewardContent::PlaceRankText(int form) {
    // The fallbacks take over when a list set in the scene is too short for the form. Only x is
    // moved, so the label keeps its own height in the row.
    m_RankText->Label()->SetWidth(RoundToInt(m_RankTextWidth.AtOr(form, form == 0 ? 144 : 84)));
    Vector3 at = m_RankText->Object().LocalPosition();
    at.x = m_RankTextPosition.AtOr(form, form == 0 ? -204 : -164);
    m_RankText->Object().SetLocalPosition(at);
    m_RankText->Label()->SetFontSize(38);
}

// The same rows serve the round and the season tab, so this undoes what SetupSeason may have left:
// the badge, the narrow label and its colour.
void UIPageArenaLabRewardContent::Setup(const Shared<CS_RankRewardItemData>& item, bool highlight) {
    m_Cover->Sprite()->SetAlpha(0);
    PlaceRankText(0);
    m_RankText->Label()->ApplyColorPreset("BeigeGraWeak");
    m_RankText->SetText("PAGE_ArenaLab_WinCount", {item->rank_value});
    SetupReward(ShareList(item->reward_data_list));
    m_HighLight->SetAlpha(highlight ? 1 : 0);
}

// row counts from 1, and prev is the entry just above in sorted order, or null for the first line.
// An entry holds only its own upper bound, so the lower one has to come from prev.
void UIPageArenaLabRewardContent::SetupSeason(int row, const Shared<CS_RankRewardItemData>& item,
                                              const Shared<CS_RankRewardItemData>& prev) {
    const Ref<UILabel> label = m_RankText->Label();
    if (item->rank_type == eRankRewardRankType::Percentage) {
        m_Cover->Sprite()->SetAlpha(0);
        PlaceRankText(0);
        label->ApplyColorPreset("BeigeGraWeak");
        // The first band after the fixed places starts at 0, since the rank_value there is a place
        // and not a percentage. A 10 band that follows a 5 band reads {5, 10}, while a 5 band that
        // follows place 100 reads {0, 5}.
        const bool after_band = prev && prev->rank_type != eRankRewardRankType::Ranker;
        m_RankText->SetText("PAGE_ArenaLab_Precentage", {after_band ? prev->rank_value : 0, item->rank_value});
    } else if (item->rank_type == eRankRewardRankType::Ranker) {
        // Switches off the gradient of an earlier binding first. Row 1 then turns it on again with
        // its own two colours.
        label->SetApplyGradient(false);
        // The first four lines carry a badge, with sprites 0 to 3 for rows 1 to 4. Rows 2 to 4
        // read kPresets at 1 to 3, and row 1 builds its colour in the branch below.
        if (row >= 1 && row <= 4) {
            static constexpr const char* kPresets[] = {"", "WhiteGra", "GoldGraStrong", "BeigeGraStrong"};
            if (row == 1) {
                label->ApplyColorPreset("White");
                label->SetApplyGradient(true);
                label->SetGradientTop(Color::Rgb(0xD89242));
                label->SetGradientBottom(Color::Rgb(0xEFC32A));
            } else {
                label->ApplyColorPreset(kPresets[row - 1]);
            }
            m_Cover->SetActiveIndex(row - 1);
            m_Cover->Sprite()->SetAlpha(1);
            PlaceRankText(1);
        } else {
            label->ApplyColorPreset("BeigeGraWeak");
            m_Cover->Sprite()->SetAlpha(0);
            PlaceRankText(0);
        }
        // A gap to the entry above means that the line covers several places. After 10, an entry
        // of 50 reads as 11 to 50, while after 3 an entry of 4 reads as the single place 4.
        if (prev && prev->rank_value + 1 != item->rank_value) {
            m_RankText->SetText("PAGE_ArenaLab_RankerRange", {prev->rank_value + 1, item->rank_value});
        } else {
            m_RankText->SetText("PAGE_ArenaLab_Ranker", {item->rank_value});
        }
    }
    SetupReward(ShareList(item->reward_data_list));
    m_HighLight->SetAlpha(0);
}

// The rewards

void UIPageArenaLabTabBodyScrollReward::Init(const Ref<PAGE_ArenaLab>& page, int big_size, int small_size) {
    UIPageArenaLabTabBodyScroll::Init(page, big_size, small_size);
    mBattleRewardItemList.Clear();
    mSeasonRewardItemList.Clear();
    m_Scroll->Init(0, Bind(this, &UIPageArenaLabTabBodyScrollReward::OnInitRewardCallback),
                   Bind(this, &UIPageArenaLabTabBodyScrollReward::OnUnInitRewardCallback),
                   Bind(this, &UIPageArenaLabTabBodyScrollReward::OnChangedRewardCallback));
    m_RewardTypeTabManager->Init(Bind(this, &UIPageArenaLabTabBodyScrollReward::RewardTypeTabChangedCallback));
}

void UIPageArenaLabTabBodyScrollReward::Begin() {
    UIPageArenaLabTabBodyScroll::Begin();
    const auto& season = Lab().ArenaLab_season_data();
    Ref<UITabButton> forced;
    if (!season) {
        m_BattleRewardDisable->SetDisable(true);
        m_SeasonRewardDisable->SetDisable(true);
    } else if (HalvTime::SERVER_TIME() > season->finish_time) {
        // After the season's end the round's rewards are closed, so the season tab is forced as
        // the one to start on. With no season data both tabs are disabled and none is forced.
        forced = m_SeasonReward;
        m_BattleRewardDisable->SetDisable(true);
    }
    m_RewardTypeTabManager->Begin(forced);
}

void UIPageArenaLabTabBodyScrollReward::RewardTypeTabChangedCallback(Ref<UITabButton> button, bool) {
    if (button == m_BattleReward || button == m_SeasonReward) {
        mCurrentRewardType =
            button == m_BattleReward ? eArenaLabBattleRewardType::RoundReward : eArenaLabBattleRewardType::SeasonReward;
        // The two reward lists differ in length and order, so the offset of one means nothing in
        // the other.
        ResetPositionScroll();
    }
    GetRewardData();
}

void UIPageArenaLabTabBodyScrollReward::GetRewardData() {
    // Takes the former tab's rows away at once, so they are not on view while the new tab's data
    // is on its way.
    m_Scroll->Refresh(0);
    const auto& play = Lab().ArenaLab_play_data();
    const auto& season = Lab().ArenaLab_season_data();
    const auto& round = Lab().ArenaLab_round_data();
    // A player who never entered asks for the season and the round in force.
    const int season_idx = play && play->season_idx != 0 ? play->season_idx : (season ? season->season_idx : 0);
    const int round_idx = play && play->round_idx != 0 ? play->round_idx : (round ? round->round_idx : 0);
    C2G_RankRewardGet request;
    request.get_type = eRankRewardKindType::ArenaLab;
    request.cached_rank_reward_idns = PlayerData::Instance().GetRankRewardCached(eRankRewardKindType::ArenaLab);
    if (mCurrentRewardType == eArenaLabBattleRewardType::SeasonReward) {
        mIsNeedFocusOnRewardList = false;
        // A list that has been filled is used again without a request until Init or UnInit clears
        // it. An empty one is asked for each time the tab is chosen.
        if (!mSeasonRewardItemList.IsEmpty()) return Refresh();
        request.req_idn_list = ShareList(List<int32_t>{season_idx});
    } else if (mCurrentRewardType == eArenaLabBattleRewardType::RoundReward) {
        // Only the small layout scrolls to and marks the line of the player's wins. mIsBig comes
        // from Setup, so that has to run before the tab's data is fetched.
        mIsNeedFocusOnRewardList = !mIsBig;
        if (!mBattleRewardItemList.IsEmpty()) return Refresh();
        request.req_idn_list = ShareList(List<int32_t>{season_idx, round_idx});
    } else {
        return;
    }
    SetShowLoadingScrollMessage();
    Network::Instance().Ask(request, Bind(this, &UIPageArenaLabTabBodyScrollReward::G2C_RankRewardGetAckHandler));
}

void UIPageArenaLabTabBodyScrollReward::G2C_RankRewardGetAckHandler(const G2C_RankRewardGetAck& packet) {
    const auto data = PlayerData::Instance().FindRankRewardData(eRankRewardKindType::ArenaLab, packet.rank_reward_idn);
    if (mCurrentRewardType == eArenaLabBattleRewardType::SeasonReward) {
        mSeasonRewardItemList.Clear();
        if (data) mSeasonRewardItemList.AddRange(OrEmpty(data->item_list));
        // SetupSeason relies on this order: entries are grouped by type and rise within a type, so
        // the entry above a line always holds the bound where that line begins.
        std::stable_sort(mSeasonRewardItemList.begin(), mSeasonRewardItemList.end(), [](const auto& a, const auto& b) {
            if (a->rank_type != b->rank_type) return a->rank_type < b->rank_type;
            return a->rank_value < b->rank_value;
        });
    } else if (mCurrentRewardType == eArenaLabBattleRewardType::RoundReward) {
        mBattleRewardItemList.Clear();
        if (data) mBattleRewardItemList.AddRange(OrEmpty(data->item_list));
        // Rounds are listed from the most wins down, the reverse of the season's order.
        std::stable_sort(mBattleRewardItemList.begin(), mBattleRewardItemList.end(),
                         [](const auto& a, const auto& b) { return a->rank_value > b->rank_value; });
    }
    Refresh();
}

void UIPageArenaLabTabBodyScrollReward::Setup(bool is_big) {
    UIPageArenaLabTabBodyScroll::Setup(is_big);
    const RewardPosition& at = is_big ? m_BigPosition : m_SmallPosition;
    MoveTo(&m_RewardTypeTabManager->Object(), at.m_Tabbutton);
    // A width of 0 means that the layout sets none, and the background keeps the width it has.
    if (at.m_TabButtonBGWidth > 0) m_TabButtonBG->SetWidth(at.m_TabButtonBGWidth);
    MoveTo(m_Scroll->Object().Parent(), at.m_Scroll);
    Refresh();
}

// Caps the wins at the largest count listed, so a player past the last reward still lands on a
// line. With a top entry of 7, 9 wins give 7 and 4 wins give 4. An empty list sets no cap, and no
// round data counts as 0 wins.
int UIPageArenaLabTabBodyScrollReward::FocusWinCount() const {
    int largest = mBattleRewardItemList.IsEmpty() ? INT_MAX : INT_MIN;
    for (const auto& item : mBattleRewardItemList) largest = std::max(largest, item->rank_value);
    const auto& round = Lab().ArenaLab_play_round_data();
    return std::min(largest, round ? round->win_count : 0);
}

void UIPageArenaLabTabBodyScrollReward::Refresh() {
    if (mCurrentRewardType == eArenaLabBattleRewardType::SeasonReward) {
        SetShowNoDataScrollMessage(mSeasonRewardItemList.IsEmpty());
        m_Scroll->Refresh(mSeasonRewardItemList.Count());
        return;
    }
    if (mCurrentRewardType != eArenaLabBattleRewardType::RoundReward) return;
    SetShowNoDataScrollMessage(mBattleRewardItemList.IsEmpty());
    m_Scroll->Refresh(mBattleRewardItemList.Count());
    if (!mIsNeedFocusOnRewardList) return;
    const int target = FocusWinCount();
    // Stays at -1 when no entry has exactly that count, for example 4 wins in a list of 3, 5 and
    // 7, and the list then keeps its position.
    int index = -1;
    for (int i = 0; i < mBattleRewardItemList.Count(); ++i) {
        if (mBattleRewardItemList[i]->rank_value == target) index = i;
    }
    if (index >= 0) m_Scroll->AdjustConstrainHeadIndex(index, true);
}

void UIPageArenaLabTabBodyScrollReward::OnInitRewardCallback(const Items& items) {
    EachRow<UIPageArenaLabRewardContent>(items, [](UIPageArenaLabRewardContent& row) { row.Init(); });
}

void UIPageArenaLabTabBodyScrollReward::OnUnInitRewardCallback(const Items& items) {
    EachRow<UIPageArenaLabRewardContent>(items, [](UIPageArenaLabRewardContent& row) { row.UnInit(); });
}

void UIPageArenaLabTabBodyScrollReward::OnChangedRewardCallback(const Items& items) {
    // Needed beside the target because FocusWinCount() returns 0 without a round, and a line for 0
    // wins would then be marked for a player who is not in one.
    const bool has_round = Lab().ArenaLab_play_round_data() != nullptr;
    const int target = FocusWinCount();
    for (const auto& item : items) {
        const auto row = item->ItemComponent<UIPageArenaLabRewardContent>();
        if (!row || !item->NeedRefresh) continue;
        const int i = item->Index();
        // The index is checked against the list of the current tab, because that list may be
        // shorter than the one the row was last bound to.
        if (mCurrentRewardType == eArenaLabBattleRewardType::RoundReward && i >= 0 &&
            i < mBattleRewardItemList.Count()) {
            const auto& entry = mBattleRewardItemList[i];
            row->Setup(entry, mIsNeedFocusOnRewardList && has_round && entry->rank_value == target);
        } else if (mCurrentRewardType == eArenaLabBattleRewardType::SeasonReward && i >= 0 &&
                   i < mSeasonRewardItemList.Count()) {
            row->SetupSeason(i + 1, mSeasonRewardItemList[i], mSeasonRewardItemList.AtOr(i - 1));
        }
    }
}

void UIPageArenaLabTabBodyScrollReward::UnInit() {
    mBattleRewardItemList.Clear();
    mSeasonRewardItemList.Clear();
    m_Scroll->ItemDestroy();
    m_RewardTypeTabManager->UnInit();
}

}  // namespace zqd

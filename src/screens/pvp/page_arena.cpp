/*
 * Runs the arena page from setup to teardown and draws its season and ranking. Begin redraws from
 * PlayerArenaData or asks the server first; both ways lead to RefreshAreanInfo, which shows a
 * closed season or goes on to page 1 of the ranking. A ranking page is taken from PlayerArenaData
 * if held there and requested otherwise; RefreshRankerPage then gives its length to the scroll
 * view, whose callbacks fill the rows. The drawing methods share mArenaInfo, which may be null, so
 * each checks it or relies on a caller that did.
 */
#include "screens/pvp/page_arena.h"

#include "base/enum.h"
#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/account_enums.h"
#include "net/packets/arena.h"
#include "net/packets/content_server.h"
#include "player/player_arena_data.h"
#include "screens/pvp/popup_arena_reward.h"
#include "screens/pvp/popup_season_finish.h"
#include "screens/pvp/ui_arena_deck.h"
#include "screens/pvp/ui_arena_other_user_cards_info.h"
#include "screens/pvp/ui_arena_ranker.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/game_menu.h"
#include "ui/services/tutorial.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_Arena) {
    ZQD_FIELDS(m_Root, m_RootWidget, m_FrameWidget, m_ArenaIcon, m_ArenaTitle, m_RankersScrollView, m_RankersPanel,
               m_ArenaMessage, m_Page, m_LastUpdate, m_OtherUserInfoTooltip, m_TooltipPosition, m_History,
               m_RatingPoint, m_Ranking, m_SeasonEndTimer, m_SeasonEndTimeGuage, m_MyDeck, m_BattleTryTable,
               m_BattleTryCount, m_BatchingTag, m_SearchPanel, m_SearchBlock, m_SearchFrame, m_SearchText,
               m_SearchProgress, m_ArenaRankerTemplate, m_SettingPanel, m_SettingNotMatchPrevUserText,
               m_SettingNotMatchPrevUserChecked, m_SettingNotMatchAIChecked, m_Guide_League, m_Guide_Rank,
               m_Guide_Start);
    // These two have initial values in the class, 1 and 0.01.
    ZQD_OPTIONAL_FIELDS(m_BatchingTagAlpha, m_SearchBlockAlpha);
    ZQD_HANDLERS(OnClickLeftRankerPage, OnClickRightRankerPage, OnRankRefreshClicked, OnRewardListClicked,
                 OnAdviceClicked, OnInitDeck, OnClickedChangeKeyCard, OnSettingClicked,
                 OnSettingMatchNotPrevUserClicked, OnSettingMatchNotAIClicked, OnSettingClosed, OnClickStartBattle,
                 OnSearchingCancelClicked);
}

namespace {

// Stands in the countdown's place while there is no season record to count from.
constexpr char kNoTime[] = "--:--:--";
// The gradient of the tally's numbers, top and bottom.
constexpr Color kTallyTop = Color::Rgb(0xEFC32A);
constexpr Color kTallyBottom = Color::Rgb(0xD89242);

PlayerArenaData& Arena() {
    return PlayerArenaData::Instance();
}

// The key ends in the tier's enum name, so renaming an enumerator asks for a different text.
std::string LeagueText(eARENA_LEAGUE_TIER tier) {
    return GlobalData::GetLocalizeText(Format("PAGE_Arena_League_{0}", EnumName(tier)));
}

// Division 3 looks up PAGE_Arena_Division_3, so each division in use needs a text of its own.
std::string DivisionText(int division) {
    return GlobalData::GetLocalizeText(Format("PAGE_Arena_Division_{0}", division));
}

std::string Tally(int count) {
    return UIColor::GetColorizeString(ToText(count), kTallyTop, kTallyBottom);
}

std::string PageText(int page, int total) {
    return Format("{0}/{1}", page, total);
}

}  // namespace

// The static is built on the first call and then shared by every instance of the page until the
// program ends.
PAGE_Arena::CArenaMemory& PAGE_Arena::ArenaMemory() {
    static CArenaMemory memory;
    return memory;
}

// Loading

Routine PAGE_Arena::PostInit() {
    UpdateSeasonInfo();
    m_RankerFace = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_ArenaRankerTemplate->m_FaceParent);
    if (m_RankerFace) {
        // The face belongs to the row template, so it is raised in depth, has its own tooltip
        // switched off and passes drags on to the ranking's scroll view.
        m_RankerFace->AddWidgetsDepth(20, 50);
        m_RankerFace->TooltipEnable = false;
        m_RankerFace->Object().AddComponent<UIDragScrollView>()->scroll_view = m_RankersScrollView;
    }
    mNowShowRankersPage = 1;
    m_MyDeck->Init(Bind(this, &PAGE_Arena::OnCardClicked), Bind(this, &PAGE_Arena::OnChangeDeck));
    m_OtherUserInfoTooltip->Init(0, 20);
    m_OtherUserInfoTooltip->SetShow(false);
    // The list counts 25 rows until the first page tells its own number.
    m_RankersScrollView->Init(25, Bind(this, &PAGE_Arena::InitScrollViewCallback),
                              Bind(this, &PAGE_Arena::RemoveScrollViewCallback),
                              Bind(this, &PAGE_Arena::ChangeIndexScrollViewCallback));
    // The search base receives the widgets it works on here, before the reply handlers are
    // registered below, so no reply can reach it without them.
    InitSearch({m_RootWidget, m_SearchPanel, m_SearchBlock, m_SearchFrame, m_SearchText, m_SearchProgress},
               m_SearchBlockAlpha);
    m_SettingPanel->SetAlpha(0);
    RegisterSearchHandlers(true);
    co_await NextFrame();
}

void PAGE_Arena::Begin() {
    PageBase::Begin();
    // The index read here is the one that OnChangeDeck stored, so the page opens on the deck last
    // chosen.
    m_MyDeck->OnRefresh(SaveData::Instance().ArenaLastSelectedDeckIdx());
    // Coming from the main page, or with a dialogue reported by the tutorial, the remembered card
    // is dropped; otherwise its detail opens again below, with arrows that step through the deck.
    if (Tutorial::Current().CheckAllDialogue() || GameMain::Instance().IsFromPageMain())
        ArenaMemory().OpenPopupCardDetailIDN = 0;
    if (ArenaMemory().OpenPopupCardDetailIDN > 0) OpenCardDetail(ArenaMemory().OpenPopupCardDetailIDN, false);
    // With data that is still current no request goes out, and the page is drawn at once from what
    // PlayerArenaData holds.
    if (!Arena().NeedUpdate()) return RefreshAreanInfo();
    C2G_ArenaInfoGet request;
    // The flag is copied into the request before it is lowered below. The other way round, the
    // server would never be told to reset its cache.
    request.cache_reset = Arena().NeedServerCacheReset;
    Network::Instance().Ask(request, Bind(this, &PAGE_Arena::G2C_ArenaInfoGetAckHandler));
    Arena().NeedServerCacheReset = false;
}

// Undoes PostInit: the callbacks and reply handlers bound to this page go first, then the widgets,
// and the base class comes last. A handler added in PostInit needs its removal here.
void PAGE_Arena::UnInit() {
    Arena().SetOnServerConnectedCallback({});
    Arena().SetOnServerDisconnectedCallback({});
    RegisterSearchHandlers(false);
    m_OtherUserInfoTooltip->UnInit();
    m_RankersScrollView->ItemDestroy();
    m_MyDeck->UnInit();
    m_RankerFace.Reset();
    PageBase::UnInit();
}

// The reply serves only as a signal. The season is read from PlayerArenaData, not from the packet.
void PAGE_Arena::G2C_ArenaInfoGetAckHandler(const G2C_ArenaInfoGetAck&) {
    RefreshAreanInfo();
}

// The season

void PAGE_Arena::RefreshAreanInfo() {
    Tutorial::Current().CustomEvent("RefreshAreanInfo");
    if (Arena().IsArenaClosed()) return SeasonClosed();
    UpdateSeasonInfo();
    // Set after UpdateSeasonInfo, which blanks this message; in the other order the notice would
    // be wiped at once. RefreshRankerPage clears it when the list is drawn.
    m_ArenaMessage->SetText("PAGE_Arena_GettingUserList");
    // Once the stored pages may be renewed they are thrown away, so the call below has to ask the
    // server. Otherwise a stored page 1 is shown again without a request.
    if (Arena().IsUserUpdateTimeEnable(true)) Arena().UserListPageClear();
    RetrieveArenaUserList(1);
}

// The standing of a past season goes with it.
void PAGE_Arena::SeasonClosed() {
    UpdateSeasonInfo();
    m_RankersPanel->SetAlpha(0);
    // UpdateSeasonInfo has just emptied this text, so the closing message must follow it.
    m_ArenaMessage->SetText(Arena().ArenaCloseMessage());
    // The popup needs both flags: the season has finished and its closing information is to be
    // used. With either one missing, only the message is shown.
    if (!Arena().HasFlag(eArenaFlag::SeasonFinished) || !Arena().HasFlag(eArenaFlag::UseSeasonFinishedInfo)) return;
    // The popup's own button plays the click.
    POPUP_SeasonFinish::Open(PopupSeasonFinishProperty::eSeasonType::Arena,
                             Bind(this, [] { POPUP_ArenaReward::OpenPopup(); }),
                             Bind(this, [](int) { GameMenu::Current().OnClickBackPage(); }));
}

// Redraws everything that depends on the season record, which is fetched anew each time. Without a
// record each display gets a placeholder, so nothing of an earlier season stays on screen.
void PAGE_Arena::UpdateSeasonInfo() {
    mArenaInfo = Arena().ArenaPlayerInfo();
    if (!mArenaInfo) {
        // A total of 0 also stops the right arrow, since no next page number is within it.
        mRankerTotalPage = 0;
        m_ArenaIcon->Sprite()->SetAlpha(0);
        m_ArenaTitle->SetText("");
        m_Page->SetText("-/-");
        m_ArenaMessage->SetText("");
        m_History->SetText("PAGE_Arena_RecordValue", {"-", "-"});
        m_RatingPoint->SetText("PAGE_Arena_TotalScoreValue", {"-"});
        m_Ranking->SetText("PAGE_Arena_NowRankingValue", {"-"});
        m_SeasonEndTimer->SetText(kNoTime);
        UIGameBuffTip::HideUI(&m_BattleTryCount->Object());
        m_BattleTryCount->SetText("PAGE_Arena_StartBattleCount", {0});
        m_BattleTryTable->Reposition();
        m_RankersPanel->SetAlpha(0);
        m_BatchingTag->SetAlpha(0);
        m_LastUpdate->SetText("PAGE_Arena_LastUpdate", {"-"});
        return;
    }
    const CS_ArenaPlayerInfo& info = *mArenaInfo;
    // Brings back the icon that the branch without a record hides.
    m_ArenaIcon->Sprite()->SetAlpha(1);
    // The tier's number is the index of its sprite, so the order of the sprites must follow the
    // enum.
    m_ArenaIcon->SetActiveIndex(ToNumber(info.tier));
    m_ArenaTitle->SetText(Format("{0} {1}", LeagueText(info.tier), DivisionText(info.division)));
    mRankerTotalPage = info.total_page;
    m_Page->SetText(PageText(mNowShowRankersPage, mRankerTotalPage));
    m_ArenaMessage->SetText("");
    m_History->SetText("PAGE_Arena_RecordValue", {Tally(info.victory_count), Tally(info.defeat_count)});
    ShowRatingAndRanking();
    UpdateSeasonEndText();
    // The gauge divides by this length, so it is set before UpdateSeasonFinishGuage runs.
    mSeasonTotalTime = info.season_finish_time - info.season_start_time;
    UpdateSeasonFinishGuage();
    // Takes down a tip left by an earlier refresh before the free entrance buff is checked again
    // below.
    UIGameBuffTip::HideUI(&m_BattleTryCount->Object());
    m_BattleTryCount->SetText("PAGE_Arena_StartBattleCount", {info.use_point});
    m_BattleTryTable->Reposition();
    UIGameBuffTip::CheckGameBuffTip(&m_BattleTryCount->Object(), info.use_point, false,
                                    {eGameBuffType::ArenaFreeEntrance});
    m_BatchingTag->SetAlpha(0);
    const int batch = Arena().BatchCount();
    // The tag stays until enough battles are played. With a batch count of 10, 6 wins and 3
    // defeats make 9 and show it; one more battle hides it. A count of 0 never shows it.
    if (batch > 0 && info.victory_count + info.defeat_count < batch) m_BatchingTag->SetAlpha(m_BatchingTagAlpha);
    m_LastUpdate->SetText("PAGE_Arena_LastUpdateDetail", {Arena().LastArenaUserUpdateTime()});
    m_SettingNotMatchPrevUserText->SetText(
        "PAGE_Arena_SettingMatchNotPrevUser",
        {HalvTime::ParserShort(TimeSpan::FromSeconds(info.not_match_prev_user_timeout))});
    m_SettingNotMatchPrevUserChecked->SetAlpha(
        HasAnyFlag(info.option_flags, eArenaPlayerOptionFlag::NotMatchPrevUser) ? 1.0f : 0.0f);
    m_SettingNotMatchAIChecked->SetAlpha(HasAnyFlag(info.option_flags, eArenaPlayerOptionFlag::NotMatchAI) ? 1.0f
                                                                                                           : 0.0f);
}

// Reads mArenaInfo unchecked, so a caller must have made sure that it is set. RefreshRankerPage
// uses it too, to bring the two numbers up to date together with the list.
void PAGE_Arena::ShowRatingAndRanking() {
    m_RatingPoint->SetText(
        "PAGE_Arena_TotalScoreValue",
        {UIColor::GetColorizePreSetString(ToText(mArenaInfo->rating_point, "N0"), UIColor::eCOLOR_PRE_SET::YellowGra)});
    m_Ranking->SetText(
        "PAGE_Arena_NowRankingValue",
        {UIColor::GetColorizePreSetString(ToText(mArenaInfo->ranking, "N0"), UIColor::eCOLOR_PRE_SET::GreenGra)});
}

// Needs a season record, as it does not check for one; both callers run it only when mArenaInfo is
// set.
void PAGE_Arena::UpdateSeasonEndText() {
    m_SeasonEndTimer->SetText("PAGE_Arena_SeasonEndValue",
                              {HalvTime::Parser(mArenaInfo->season_finish_time - HalvTime::REAL_TIME(), false)});
}

// A season of no length counts as over.
void PAGE_Arena::UpdateSeasonFinishGuage() {
    if (!mArenaInfo) return;
    const double total = mSeasonTotalTime.TotalSeconds();
    const double left = (mArenaInfo->season_finish_time - HalvTime::REAL_TIME()).TotalSeconds();
    // The fill is the share of the season already gone: with 100 days in all and 25 left it is
    // (100 - 25) / 100 = 0.75. Past the finish the time left is negative and the share exceeds 1,
    // before the start it is below 0, and the clamp holds both at the ends.
    const float fill = total > 0 ? static_cast<float>((total - left) / total) : 1.0f;
    m_SeasonEndTimeGuage->SetValue(std::clamp(fill, 0.0f, 1.0f));
}

void PAGE_Arena::OnLateUpdate() {
    if (mArenaInfo) {
        // Unscaled time keeps the countdown going when the game's time scale changes. The sum only
        // decides when to redraw; the time left is taken from the clock, so dropping the remainder
        // at the reset makes no error.
        tmpTimeInterval += Time::UnscaledDelta();
        if (tmpTimeInterval >= 1.0f) {
            tmpTimeInterval = 0;
            UpdateSeasonEndText();
            UpdateSeasonFinishGuage();
        }
    }
    // Outside the check above, so the search timers run in every frame, with or without a season
    // record.
    UpdateSearchTimers();
}

// Joins the names from tier 0 up to and including max_battle_tier. A highest tier of 2 gives three
// names with " > " between them; without a configuration only tier 0 is named.
std::string PAGE_Arena::CurrentTierTooltipText() const {
    std::string text;
    const Shared<CS_ArenaConfig>& config = Arena().ArenaConfig();
    const int top = config ? ToNumber(config->max_battle_tier) : 0;
    for (int tier = 0; tier <= top; ++tier) {
        if (!text.empty()) text += " > ";
        text += LeagueText(static_cast<eARENA_LEAGUE_TIER>(tier));
    }
    return text;
}

// The ranking

void PAGE_Arena::RetrieveArenaUserList(int page) {
    mArenaInfo = Arena().ArenaPlayerInfo();
    if (!mArenaInfo) return;
    // The page counts as shown from here on, before a reply has come, because RefreshRankerPage
    // draws whichever page this number names.
    mNowShowRankersPage = page;
    if (Arena().GetUserListPage(page)) return RefreshRankerPage();
    C2G_ArenaUserListGet request;
    request.request_page = page;
    Network::Instance().Ask(request, Bind(this, &PAGE_Arena::G2C_ArenaUserListGetAckHandler));
}

// A reply without a page changes nothing on screen; otherwise the list is read back from
// PlayerArenaData.
void PAGE_Arena::G2C_ArenaUserListGetAckHandler(const G2C_ArenaUserListGetAck& packet) {
    if (packet.page_user) RefreshRankerPage();
}

void PAGE_Arena::RefreshRankerPage() {
    m_LastUpdate->SetText("PAGE_Arena_LastUpdateDetail", {Arena().LastArenaUserUpdateTime()});
    mArenaInfo = Arena().ArenaPlayerInfo();
    if (mArenaInfo) ShowRatingAndRanking();
    m_ArenaMessage->SetText("");
    m_RankersPanel->SetAlpha(1);
    m_Page->SetText(PageText(mNowShowRankersPage, mRankerTotalPage));
    const Shared<CS_ArenaUserPage> page = Arena().GetUserListPage(mNowShowRankersPage);
    // The page number and the scores are already up to date here; without the page's data the rows
    // stay as they were.
    if (!page) return;
    // ChangeIndexScrollViewCallback passes over rows that lack this mark, so all of them are
    // marked before the refresh. Otherwise a reused row could go on showing a user of the page
    // before.
    for (const auto& item : m_RankersScrollView->GetList()) item->NeedRefresh = true;
    m_RankersScrollView->Refresh(page->user_list.Count());
    m_RankersScrollView->ResetPosition();
}

// Gives each row the page's ToolTip callback; the users themselves are set by
// ChangeIndexScrollViewCallback.
void PAGE_Arena::InitScrollViewCallback(const Items& items) {
    for (const auto& item : items) {
        if (const auto row = item->ItemComponent<UIArena_Ranker>()) row->Init(Bind(this, &PAGE_Arena::ToolTip));
    }
}

void PAGE_Arena::ChangeIndexScrollViewCallback(const Items& items) {
    const Shared<CS_ArenaUserPage> page = Arena().GetUserListPage(mNowShowRankersPage);
    if (!page) return;
    for (const auto& item : items) {
        if (!item->NeedRefresh) continue;
        const auto row = item->ItemComponent<UIArena_Ranker>();
        // There can be more rows than users. On a page of 12 users, a row with index 12 or above
        // is left alone, which keeps the access below within the list.
        if (!row || item->Index() < 0 || item->Index() >= page->user_list.Count()) continue;
        row->Setup(page->user_list[item->Index()]);
    }
}

void PAGE_Arena::RemoveScrollViewCallback(const Items& items) {
    EachRow<UIArena_Ranker>(items, [](UIArena_Ranker& row) { row.UnInit(); });
}

void PAGE_Arena::OnClickLeftRankerPage() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mNowShowRankersPage > 1) RetrieveArenaUserList(mNowShowRankersPage - 1);
}

void PAGE_Arena::OnClickRightRankerPage() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Page numbers start at 1 and the last one equals the total: on page 3 of 3, 4 <= 3 fails and
    // only the click is heard.
    if (mNowShowRankersPage + 1 <= mRankerTotalPage) RetrieveArenaUserList(mNowShowRankersPage + 1);
}

void PAGE_Arena::OnRankRefreshClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!Arena().IsUserUpdateTimeEnable(false)) {
        AlarmManager::Instance().Show("COMMON_RefreshTimeTooFast");
        return;
    }
    // Without this, RetrieveArenaUserList would find page 1 still stored and draw the old ranking
    // again.
    Arena().UserListPageClear();
    RetrieveArenaUserList(1);
}

// The panel keeps its own place across and in depth, and comes level with the row.
void PAGE_Arena::ToolTip(const Shared<CS_ArenaUser>& user, const Ref<UIWidget>& widget, bool show) {
    if (!show || !user || !widget) return m_OtherUserInfoTooltip->SetShow(false);
    Vector3 place = m_OtherUserInfoTooltip->GetFramePosition();
    place.y = widget->Object().Position().y;
    m_OtherUserInfoTooltip->SetFramePosition(place);
    // Filled and placed while not yet shown, so that the panel does not appear with the previous
    // user's cards.
    m_OtherUserInfoTooltip->Setup(user);
    m_OtherUserInfoTooltip->SetShow(true);
}

}  // namespace zqd

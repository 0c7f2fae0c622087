/*
 * Shows one reward page at a time, held in mArenaCurrentRewardInfo, from which the title, the rows
 * and the tabs are drawn. Init lists the tiers and picks a tab widget; Begin then finds the
 * player's place and takes the page from PlayerArenaData, or asks the server for it. Tab clicks
 * and arrows end in Show, which swaps the page and redraws through UpdateRewardInfo. The list
 * callbacks fill the widgets and read the page as it stands at that moment, so it must be set
 * before a refresh.
 */
#include "screens/pvp/popup_arena_reward.h"

#include <cmath>

#include "base/enum.h"
#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_panel.h"
#include "net/packets/arena.h"
#include "player/player_arena_data.h"
#include "screens/pvp/ui_popup_arena_reward_content.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_rows.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_ArenaReward) {
    ZQD_FIELDS(m_Title, m_RewardScrollView, m_TierTabScrollView, m_TierTabScrollPanel, m_TierTabGrid);
    ZQD_HANDLERS(OnLeftDivisionMoveClicked, OnRightDivisionMoveClicked);
}

namespace {

PlayerArenaData& Arena() {
    return PlayerArenaData::Instance();
}

std::string PageTitle(eARENA_LEAGUE_TIER tier, int division) {
    return Format("{0} {1}", GlobalData::GetLocalizeText(Format("PAGE_Arena_League_{0}", EnumName(tier))),
                  GlobalData::GetLocalizeText(Format("PAGE_Arena_Division_{0}", division)));
}

}  // namespace

void POPUP_ArenaReward::OpenPopup() {
    PopupManager::Instance().OpenPopup(MakeShared<PopupProperty>("POPUP_ArenaReward"));
}

void POPUP_ArenaReward::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // The title stays blank until there is a page to name, which may have to wait for the server's
    // answer.
    m_Title->SetText(" ");
    mArenaLeagueTiers.Clear();
    const Shared<CS_ArenaConfig>& config = Arena().ArenaConfig();
    // Without a config the limit is 0, so tiers numbered above 0 get no tab. The break below
    // relies on the enum values coming in ascending order.
    const int top = config ? ToNumber(config->max_battle_tier) : 0;
    for (const eARENA_LEAGUE_TIER tier : EnumValues<eARENA_LEAGUE_TIER>()) {
        if (ToNumber(tier) > top) break;
        mArenaLeagueTiers.Add(tier);
    }
    m_RewardScrollView->Init(0, {}, {}, Bind(this, &POPUP_ArenaReward::OnChangeScrollReward));
    // Pending layout is settled before the panel's width is read, because the choice of tab widget
    // rests on that width.
    LayoutBox::Flush();
    const float room = m_TierTabScrollPanel->ViewSize().x;
    const float cell = m_TierTabScrollView->CellWidth;
    // A room of 500 and a cell of 120 fit 4 tabs, so five tiers scroll and four use the plain
    // grid. A cell width of 0 counts as fitting none, which avoids the division and leads to the
    // scroll view.
    const int fitting = cell > 0 ? static_cast<int>(std::floor(room / cell)) : 0;
    mUseTierScroll = fitting < mArenaLeagueTiers.Count();
    if (mUseTierScroll) {
        m_TierTabScrollPanel->SetAlpha(1);
        // Just one of the two tab widgets is initialised, and UpdateRewardInfo later refreshes by
        // the same flag, so the flag must not change between the two.
        m_TierTabGrid->SetShow(false);
        m_TierTabScrollView->Init(0, Bind(this, &POPUP_ArenaReward::OnInitScrollTierButton), {},
                                  Bind(this, &POPUP_ArenaReward::OnChangeScrollTierButton));
    } else {
        m_TierTabScrollPanel->SetAlpha(0);
        m_TierTabGrid->SetShow(true);
        m_TierTabGrid->Init(0, Bind(this, &POPUP_ArenaReward::OnInitGridTierButtonCallback), {},
                            Bind(this, &POPUP_ArenaReward::OnChangeGridTierButtonCallback));
    }
}

void POPUP_ArenaReward::Begin() {
    PopupBase::Begin();
    const auto& info = Arena().ArenaPlayerInfo();
    const auto& finish = Arena().ArenaSeasonFinishInfo();
    // The running season's info wins over the finished season's. With neither, the popup opens on
    // Bronze 3 with ranking 0, which lights no row.
    if (info) {
        mPlayerTier = info->tier;
        mPlayerDivision = info->division;
        mPlayerRanking = info->ranking;
    } else if (finish) {
        mPlayerTier = finish->tier;
        mPlayerDivision = finish->division;
        mPlayerRanking = finish->ranking;
    } else {
        mPlayerTier = eARENA_LEAGUE_TIER::Bronze;
        mPlayerDivision = 3;
        mPlayerRanking = 0;
    }
    mArenaCurrentRewardInfo = Arena().GetRewardInfo(mPlayerTier, mPlayerDivision);
    if (mArenaCurrentRewardInfo) return UpdateRewardInfo();
    // The request names no tier or division; the handler uses the place stored above to pick the
    // page.
    Network::Instance().Ask(C2G_ArenaRewardInfoGet(), Bind(this, &POPUP_ArenaReward::G2C_ArenaRewardInfoGetAckHandler));
}

void POPUP_ArenaReward::UnInit() {
    PopupBase::UnInit();
    m_RewardScrollView->ItemDestroy();
    m_TierTabScrollView->ItemDestroy();
    m_TierTabGrid->UnInit();
}

void POPUP_ArenaReward::G2C_ArenaRewardInfoGetAckHandler(const G2C_ArenaRewardInfoGetAck& packet) {
    // An answer without reward info leaves the popup as it was.
    if (!packet.reward_info) return;
    // The page comes from PlayerArenaData and not from the packet, so the answer has to be stored
    // there before this handler runs.
    mArenaCurrentRewardInfo = Arena().GetRewardInfo(mPlayerTier, mPlayerDivision);
    UpdateRewardInfo();
}

// A page that the server did not send shows no rows rather than the last page's.
void POPUP_ArenaReward::UpdateRewardInfo() {
    const Shared<CS_ArenaRewardInfo>& page = mArenaCurrentRewardInfo;
    if (page) m_Title->SetText("POPUP_ArenaReward_Reward", {PageTitle(page->tier, page->division)});
    // OnChangeScrollReward skips rows that are not flagged, so without this a row shown again at
    // the same index would keep the former page's content.
    for (const auto& item : m_RewardScrollView->GetList()) item->NeedRefresh = true;
    m_RewardScrollView->Refresh(page ? page->reward_list.Count() : 0);
    m_RewardScrollView->ResetPosition();
    if (mUseTierScroll) {
        for (const auto& item : m_TierTabScrollView->GetList()) item->NeedRefresh = true;
        m_TierTabScrollView->Refresh(mArenaLeagueTiers.Count());
    } else {
        m_TierTabGrid->Refresh(mArenaLeagueTiers.Count());
    }
}

void POPUP_ArenaReward::Show(eARENA_LEAGUE_TIER tier, uint8_t division) {
    mArenaCurrentRewardInfo = Arena().GetRewardInfo(tier, division);
    UpdateRewardInfo();
}

void POPUP_ArenaReward::OnChangeScrollReward(const Items& items) {
    const Shared<CS_ArenaRewardInfo>& page = mArenaCurrentRewardInfo;
    if (!page) return;
    // Rankings count within one tier and division, so the player's place can light a row on that
    // page alone.
    const bool own_page = page->tier == mPlayerTier && page->division == mPlayerDivision;
    for (const auto& item : items) {
        if (!item->NeedRefresh) continue;
        const int i = item->Index();
        const auto row = item->ItemComponent<UIPopupArenaRewardContent>();
        if (!row || i < 0 || i >= page->reward_list.Count()) continue;
        const Shared<CS_ArenaRewardItemInfo>& info = page->reward_list[i];
        const Shared<CS_ArenaRewardItemInfo> prev = i > 0 ? page->reward_list[i - 1] : nullptr;
        // A row covers the places after the previous row's end up to its own. If the previous ends
        // at 10 and this one at 50, places 11 to 50 light it and place 10 does not. The first row
        // starts from 0.
        const int from = prev ? prev->rank_end_value : 0;
        const bool lit =
            mPlayerRanking >= 1 && own_page && from < mPlayerRanking && info && mPlayerRanking <= info->rank_end_value;
        row->Setup(i + 1, info, prev, lit);
    }
}

// Tabs

void POPUP_ArenaReward::SetupTab(ListItem& item, int index) {
    const auto tab = item.ItemComponent<UIPopupArenaRewardTierTab>();
    if (!tab || index < 0 || index >= mArenaLeagueTiers.Count()) return;
    const eARENA_LEAGUE_TIER tier = mArenaLeagueTiers[index];
    // The tab of the shown page's tier is marked as chosen; with no page, none is.
    tab->Setup(tier, mArenaCurrentRewardInfo && mArenaCurrentRewardInfo->tier == tier);
}

void POPUP_ArenaReward::OnInitScrollTierButton(const Items& items) {
    EachRow<UIPopupArenaRewardTierTab>(items, [this](UIPopupArenaRewardTierTab& row) { row.Init(this); });
}

void POPUP_ArenaReward::OnChangeScrollTierButton(const Items& items) {
    for (const auto& item : items) {
        if (item->NeedRefresh) SetupTab(*item, item->Index());
    }
}

void POPUP_ArenaReward::OnInitGridTierButtonCallback(const UIGridItem::Items& items) {
    EachRow<UIPopupArenaRewardTierTab>(items, [this](UIPopupArenaRewardTierTab& row) { row.Init(this); });
}

void POPUP_ArenaReward::OnChangeGridTierButtonCallback(const UIGridItem::Items& items) {
    // Unlike the scroll callback, this one sets up each tab it is given without looking at a
    // refresh flag.
    for (const auto& item : items) SetupTab(*item, item->Index);
}

// Picks the division on which a newly chosen tier opens. The left arrow passes true to enter the
// tier beneath at its top; otherwise the player's tier opens at the player's division and another
// tier at its lowest. Choosing the tier already shown does nothing.
void POPUP_ArenaReward::OnTierClicked(eARENA_LEAGUE_TIER tier, bool is_higher_division) {
    if (!mArenaCurrentRewardInfo || mArenaCurrentRewardInfo->tier == tier) return;
    uint8_t division = 0;
    if (is_higher_division) {
        division = Arena().GetRewardInfoHigherDivision(tier);
    } else if (tier == mPlayerTier) {
        division = mPlayerDivision;
    } else {
        division = Arena().GetRewardInfoLowerDivision(tier);
    }
    Show(tier, division);
}

// Down a division: a larger number, and below a tier's last the top of the tier beneath.
void POPUP_ArenaReward::OnLeftDivisionMoveClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mArenaCurrentRewardInfo) return;
    const eARENA_LEAGUE_TIER tier = mArenaCurrentRewardInfo->tier;
    const uint8_t division = mArenaCurrentRewardInfo->division;
    // The lower division has the larger number. With divisions 1 to 3, page 2 steps to 3, while
    // page 3 goes on to the tier beneath.
    if (division < Arena().GetRewardInfoLowerDivision(tier)) return Show(tier, division + 1);
    const int at = mArenaLeagueTiers.IndexOf(tier);
    // The tier at index 0 has none beneath it, so there the arrow stops.
    if (at > 0) OnTierClicked(mArenaLeagueTiers[at - 1], true);
}

// Up a division, and above a tier's first the bottom of the tier above.
void POPUP_ArenaReward::OnRightDivisionMoveClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mArenaCurrentRewardInfo) return;
    const eARENA_LEAGUE_TIER tier = mArenaCurrentRewardInfo->tier;
    const uint8_t division = mArenaCurrentRewardInfo->division;
    // The comparison is the mirror of the left arrow's: with divisions 1 to 3, page 2 steps to 1,
    // and page 1 has to leave the tier.
    if (Arena().GetRewardInfoHigherDivision(tier) < division) return Show(tier, division - 1);
    const int at = mArenaLeagueTiers.IndexOf(tier);
    if (at >= 0 && at < ToNumber(mArenaLeagueTiers.Last())) OnTierClicked(mArenaLeagueTiers[at + 1], false);
}

}  // namespace zqd

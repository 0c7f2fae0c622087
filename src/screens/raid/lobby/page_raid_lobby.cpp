// The raid lobby's life: what it is opened with, its first request, the refresh that rebuilds the raid list and the
// selection, the timer that refreshes it when a raid opens or closes, and what it remembers of the last visit.

#include "screens/raid/lobby/page_raid_lobby.h"

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "qjlib/qjx_text.h"
#include "qjlib/qjx_util.h"
#include "screens/events/ui_game_ranking_list.h"
#include "screens/raid/raid_currencies.h"
#include "screens/raid/widgets/ui_raid_other_user_cards_info.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tables/raid_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_RaidLobby) {
    ZQD_FIELDS(m_DungeonScroll, m_DifficultyScroll, m_RoomScroll, m_RoomScrollPanel, m_DungeonListTitle, m_RoomTitle,
               m_Help, m_LoadingParent, m_LoadingText, m_LoadingTween, m_LoadingIcon, m_InfoRoot, m_InfoTable,
               m_InfoTitle, m_InfoIcons, m_InfoTexts, m_RefreshBtnDisabler, m_TwoButtons, m_CreateBtnDisabler,
               m_FastEnterBtnDisabler, m_FastEnterBtnText, m_OneButton, m_OneBtnTable, m_OneBtnText, m_OneBtnCostIcon,
               m_OneBtnCostText, m_OtherUserCardsInfo, m_TwoLineDescParent, m_ListDescription, m_OneLineDescParent,
               m_ListDescriptionOneLine, m_ForRaidRoomParent, m_RankingTitle, m_RankingRewardBtn, m_RankingRoot,
               m_GuildCrackBossRankingList, m_InfoPanel, m_EyeSprites, m_Guide_FastEnter);
    ZQD_HANDLERS(OnRefreshClicked, OnCreateClicked, OnFastEnterClicked, OnHelpTooltipClicked,
                 OnGuildCrackBossRewardClicked);
}

namespace {

DateTime Now() {
    return HalvTime::REAL_TIME();
}

}  // namespace

// The memory

PAGE_RaidLobby::CRaidLobbyMemory& PAGE_RaidLobby::RaidLobbyMemory() {
    // Built on the first call and shared by whatever lobby pages follow, so a choice outlives the
    // page that made it.
    static CRaidLobbyMemory memory;
    return memory;
}

// Keeps at most one entry for each kind of raid: a kind already stored is overwritten, a new one
// is added. Storing 0 and 0 is how UnInit says that no choice is worth keeping.
void PAGE_RaidLobby::CRaidLobbyMemory::SetRaidSelect(eRAID_CONTENT_TYPE raid_content, int raid_idn, int raid_stage) {
    CRaidSelectData* found = nullptr;
    for (CRaidSelectData& entry : mStageSelectData) {
        if (entry.m_RaidContent == raid_content) found = &entry;
    }
    if (!found) {
        mStageSelectData.Add({raid_content, 0, 0});
        // Taken from the list after the add, because the entry now stored is a copy and the
        // pointer must lead to that one.
        found = &mStageSelectData[mStageSelectData.Count() - 1];
    }
    found->m_RaidIDN = raid_idn;
    found->m_RaidStage = raid_stage;
}

void PAGE_RaidLobby::CRaidLobbyMemory::GetRaidStage(eRAID_CONTENT_TYPE raid_content, int& raid_idn,
                                                    int& raid_stage) const {
    // Written before the search so that a kind never stored gives 0 and 0, whatever the caller's
    // variables held. RaidRefresh reads those zeros as no choice yet.
    raid_idn = 0;
    raid_stage = 0;
    for (const CRaidSelectData& entry : mStageSelectData) {
        if (entry.m_RaidContent != raid_content) continue;
        raid_idn = entry.m_RaidIDN;
        raid_stage = entry.m_RaidStage;
        return;
    }
}

// Arriving

ValueList PAGE_RaidLobby::ConvertShortcutParams(const std::string& text) {
    const auto content = QJX_Text::SafeParse<eRAID_CONTENT_TYPE>(text, eRAID_CONTENT_TYPE::None);
    // An empty list leaves PostInit's first parameter unset, so the page falls back to the kind
    // last played. A list of one value leaves the reload flag at true and the raid at 0.
    if (text.empty() || content == eRAID_CONTENT_TYPE::None) return {};
    return {content};
}

// Settles the kind of raid first, because the titles, the raid list, the layout and the number of
// difficulties all follow from it. The parameters are read by position: the kind at 0, whether to
// ask for the guild's raids at 1, a raid to select at 2. A missing one keeps its default.
Routine PAGE_RaidLobby::PostInit() {
    // A player who has played no raid yet, such as one who came by invitation, sees the first kind rather than none.
    if (const auto last = SaveData::Instance().LastPlayedRaidContent(); last != eRAID_CONTENT_TYPE::None) {
        mRaidContentType = last;
    }
    mReloadGuildInfo = true;
    // A kind named by whoever opened the page wins over the one last played.
    if (const auto content = mParams.AtOr(0).TryGet<eRAID_CONTENT_TYPE>()) mRaidContentType = *content;
    if (const auto reload = mParams.AtOr(1).TryGet<bool>()) {
        mReloadGuildInfo = *reload;
        // So that the page loaded again with this list asks for the guild anew.
        mParams[1] = true;
    }
    // 0 means that no raid was asked for. RaidRefresh uses the value once, in its first run, and
    // then clears it.
    mShortcutRaidIdn = QJX_Util::SafeCast<int>(mParams, 2, 0);

    SoundManager::Instance().Load<eSound>();

    m_ForRaidRoomParent->SetAlpha(1);
    m_RoomScroll->Init(6, Bind(this, &PAGE_RaidLobby::RoomScrollInitDelegate),
                       Bind(this, &PAGE_RaidLobby::RoomScrollRemoveDelegate),
                       Bind(this, &PAGE_RaidLobby::RoomScrollChangeIndexDelegate));
    m_RoomScroll->Refresh(0);

    mRaidIDNList.Clear();
    m_Help->SetActive(false);
    // Descriptions go to the label held here. The two-line label is the default, and
    // LayOutGuildCrackBoss points it at the one-line label instead.
    mDesctionObject = m_ListDescription;
    m_OneLineDescParent->SetAlpha(0);
    m_GuildCrackBossRankingList->RootPanel()->SetAlpha(0);
    m_RankingRoot->SetAlpha(0);
    m_RoomTitle->SetText(Format("PAGE_RaidLobby_Room_{0}", mRaidContentType));
    for (const Ref<UISpriteMulti>& eye : m_EyeSprites) eye->SetActiveIndex(0);
    // The crack boss raises this to 3, since its strip of difficulties holds the three rankings
    // instead.
    int difficulty_count = 1;

    RaidInfoManager& raids = RaidInfoManager::Instance();
    switch (mRaidContentType) {
        case eRAID_CONTENT_TYPE::GuildBoss:
            m_Help->SetActive(true);
            // The guild's own configuration decides which guild bosses exist, where the kinds
            // below read the raid table.
            for (const auto& config : PlayerGuildData::Instance().BossRaidConfigList()) {
                mRaidIDNList.Add(config->raid_idn);
            }
            break;
        case eRAID_CONTENT_TYPE::PrisonBoss2:
            mRaidIDNList = raids.GetRaidIDNs(eRAID_CONTENT_TYPE::PrisonBoss2);
            for (const Ref<UISpriteMulti>& eye : m_EyeSprites) eye->SetActiveIndex(1);
            break;
        case eRAID_CONTENT_TYPE::InstanceBoss:
            m_Help->SetActive(true);
            mRaidIDNList = raids.GetRaidIDNs(eRAID_CONTENT_TYPE::InstanceBoss);
            break;
        case eRAID_CONTENT_TYPE::PrisonBoss: mRaidIDNList = raids.GetRaidIDNs(eRAID_CONTENT_TYPE::PrisonBoss); break;
        case eRAID_CONTENT_TYPE::GuildCrackBoss:
            // Only a first filling: RaidRefresh replaces it with the crack bosses that the guild
            // has, once these are known.
            mRaidIDNList = raids.GetRaidIDNs(eRAID_CONTENT_TYPE::GuildCrackBoss);
            LayOutGuildCrackBoss();
            difficulty_count = 3;
            break;
        default: break;
    }

    m_DungeonListTitle->SetText(Format("PAGE_RaidLobby_Content_{0}", mRaidContentType));
    // Starts without rows. RaidRefresh gives the count when the list has been filtered and sorted.
    m_DungeonScroll->Init(0, Bind(this, &PAGE_RaidLobby::DungeonScrollInitDelegate),
                          Bind(this, &PAGE_RaidLobby::DungeonScrollRemoveDelegate),
                          Bind(this, &PAGE_RaidLobby::DungeonScrollChangeIndexDelegate));
    m_DifficultyScroll->Init(difficulty_count, Bind(this, &PAGE_RaidLobby::DiffScrollInitDelegate),
                             Bind(this, &PAGE_RaidLobby::DiffScrollRemoveDelegate),
                             Bind(this, &PAGE_RaidLobby::DiffScrollChangeIndexDelegate));

    m_OtherUserCardsInfo->Init(5, 50);
    m_OtherUserCardsInfo->SetShow(false);
    m_InfoRoot->SetAlpha(0);
    co_await NextFrame();
}

// Must run after PostInit has set the defaults common to all kinds, since it turns several of them
// round: the room parts vanish, the ranking parts appear, and the description moves to the
// one-line label.
void PAGE_RaidLobby::LayOutGuildCrackBoss() {
    m_ForRaidRoomParent->SetAlpha(0);
    m_RoomScrollPanel->SetAlpha(0);
    m_TwoLineDescParent->SetAlpha(0);
    m_OneLineDescParent->SetAlpha(1);
    mDesctionObject = m_ListDescriptionOneLine;
    // Stays hidden until UpdateRankingList shows it, which it does for the ranking of guilds
    // alone.
    m_RankingRewardBtn->SetAlpha(0);
    m_RankingRoot->SetAlpha(1);
    // The crack boss has no entry to describe nor a description of a difficulty, and its ranking takes the room of
    // both strips.
    m_InfoPanel->Object().SetActive(false);
    m_OneLineDescParent->Object().Parent()->SetActive(false);
    m_GuildCrackBossRankingList->Init(eGameRankingType::GuildCrackBossGuild,
                                      UIGameRankingList::eCreateUIFlag::CardSmall |
                                          UIGameRankingList::eCreateUIFlag::GuildEmblem |
                                          UIGameRankingList::eCreateUIFlag::GuildDetailEmblem);
    m_RankingTitle->SetText("");
}

// Chooses what to ask the server before the first refresh. Each route that succeeds ends in
// RaidRefresh(true, true), and the routes differ only in what must be fetched before it. The order
// of the tests matters: the crack boss without any known raid comes first, because it needs the
// longer chain even when the page was told not to reload.
void PAGE_RaidLobby::Begin() {
    PageBase::Begin();
    // Both sets of buttons wait out of sight until RaidRefresh knows which one this kind uses.
    m_TwoButtons->SetAlpha(0);
    m_OneButton->SetAlpha(0);
    m_LoadingTween->SetEnabled(false);
    m_LoadingParent->SetAlpha(1);
    m_LoadingIcon->SetAlpha(0);
    m_LoadingText->SetText("PAGE_RaidLobby_RoomListEmpty");

    const bool guild =
        mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss || mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss;
    // A sign-in since the guild's crack bosses were asked for has forgotten the guild, as one after the server started
    // again: the guild, its battles and its crack bosses are asked for again, as the guild page asks before it leads
    // here, whatever the page was told.
    if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss &&
        PlayerGuildData::Instance().GetCrackBossRaidIDNs().IsEmpty()) {
        Network::Instance().Ask(C2G_GuildInfoGet(), Bind(this, &PAGE_RaidLobby::G2C_GuildInfoGetAckHandler_Begin));
        return;
    }
    if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss && mReloadGuildInfo) {
        Network::Instance().Ask(C2G_GuildCrackBossRaidInfoGet(),
                                Bind(this, &PAGE_RaidLobby::G2C_GuildCrackBossRaidInfoGetAckHandler_Begin));
        return;
    }
    if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss && mReloadGuildInfo) {
        Network::Instance().Ask(C2G_GuildBossRaidInfoGet(),
                                Bind(this, &PAGE_RaidLobby::G2C_GuildBossRaidInfoGetAckHandler_Begin));
        return;
    }
    // A guild raid gets here only when the page was told not to reload, so the list is built from
    // what PlayerGuildData already holds.
    if (guild) return RaidRefresh(true, true);

    C2G_RaidInfoGet request;
    request.content_type = mRaidContentType;
    // Forced while the client holds no configuration for this kind.
    request.forced = !PlayerRaidData::Instance().FindConfig(mRaidContentType);
    Network::Instance().Ask(request, Bind(this, &PAGE_RaidLobby::G2C_RaidInfoGetAckHandler));
}

void PAGE_RaidLobby::G2C_GuildBossRaidInfoGetAckHandler_Begin(const G2C_GuildBossRaidInfoGetAck& packet) {
    if (packet.result == eGuildResult::Success) return RaidRefresh(true, true);
    // The lobby has nothing to list without this reply, so a failure shows its reason and leads
    // back to the main page.
    PlayerGuildData::Instance().ShowError(packet.result, packet.last_user_type);
    GameMain::Instance().LoadPage("PAGE_Main");
}

// Asks one thing after another: the guild is known, then its battles are asked for, then its crack
// bosses. The first two replies serve only as the signal to go on, and the last one decides
// between the refresh and the main page.
void PAGE_RaidLobby::G2C_GuildInfoGetAckHandler_Begin(const G2C_GuildInfoGetAck&) {
    Network::Instance().Ask(C2G_GuildBattleListGet(), Bind(this, [this](const G2C_GuildBattleListGetAck&) {
                                Network::Instance().Ask(
                                    C2G_GuildCrackBossRaidInfoGet(),
                                    Bind(this, &PAGE_RaidLobby::G2C_GuildCrackBossRaidInfoGetAckHandler_Begin));
                            }));
}

// Ends both crack boss routes of Begin, the direct request and the longer chain.
void PAGE_RaidLobby::G2C_GuildCrackBossRaidInfoGetAckHandler_Begin(const G2C_GuildCrackBossRaidInfoGetAck& packet) {
    if (packet.result == eGuildResult::Success) return RaidRefresh(true, true);
    PlayerGuildData::Instance().ShowError(packet.result, packet.last_user_type);
    GameMain::Instance().LoadPage("PAGE_Main");
}

void PAGE_RaidLobby::G2C_RaidInfoGetAckHandler(const G2C_RaidInfoGetAck&) {
    RaidRefresh(true, true);
    // Read after the reply, since the times of opening and closing are part of what was asked for.
    // MaxValue means that no change lies ahead, and then the check in OnLateUpdate stays off.
    mNextRefreshTime = PlayerRaidData::Instance().GetNextRefreshTime(mRaidContentType, Now());
    mRunCheckTime = mNextRefreshTime != DateTime::MaxValue();
}

// The refresh

bool PAGE_RaidLobby::SelectedGuildBossOpen() const {
    return PlayerGuildData::Instance().IsGuildBossRaidOpen(mSelectedRaidIDN, Now());
}

// Puts the open guild bosses first and keeps the given order within both groups: with 11, 12 and
// 13 listed and only 12 open, the list becomes 12, 11, 13. Other kinds keep their order.
void PAGE_RaidLobby::SortRaidList() {
    if (mRaidContentType != eRAID_CONTENT_TYPE::GuildBoss) return;
    const PlayerGuildData& guild = PlayerGuildData::Instance();
    // Without the guild's values there is nothing to sort by, so the order stays as configured.
    if (guild.BossRaidValueList().IsEmpty()) return;
    List<int> open;
    List<int> others;
    for (const int idn : mRaidIDNList) {
        (guild.IsGuildBossRaidOpen(idn, Now()) ? open : others).Add(idn);
    }
    open.AddRange(others);
    mRaidIDNList = std::move(open);
}

// Works in a fixed order: filter the list, settle the selection, sort, find the row to show, then
// set the stage and the buttons. Each step reads what the one before it left. Later refreshes skip
// the filter, the memory and the scrolling, so the player's choice and place in the list survive
// them.
void PAGE_RaidLobby::RaidRefresh(bool is_begin, bool list_reload) {
    const DateTime now = Now();
    PlayerRaidData& raids = PlayerRaidData::Instance();
    const int level = PlayerData::Instance().AccountLevel();
    if (is_begin) {
        // Done before the selection is tested, so that a remembered raid that has since been
        // disabled is no longer in the list and gets dropped below.
        if (const auto disabled = raids.GetDisabledRaidIDNs(mRaidContentType)) {
            mRaidIDNList.RemoveAll([&](int idn) { return disabled->Contains(idn); });
        }
        RaidLobbyMemory().GetRaidStage(mRaidContentType, mSelectedRaidIDN, mSelectedRaidStage);
        // A raid asked for by a shortcut takes the place of the remembered one, and is forgotten
        // at once so that it counts for a single visit.
        if (mShortcutRaidIdn >= 1) mSelectedRaidIDN = mShortcutRaidIdn;
        mShortcutRaidIdn = 0;
        if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss) {
            mRaidIDNList = PlayerGuildData::Instance().GetCrackBossRaidIDNs();
            // A crack boss is entered without a choice of difficulty, so its stage is fixed.
            mSelectedRaidStage = 1;
        }
        // A choice that is no longer listed or no longer open goes back to 0, which lets the code
        // below pick a raid and a stage afresh.
        if (!mRaidIDNList.Contains(mSelectedRaidIDN) ||
            !raids.IsOpenRaid(mRaidContentType, mSelectedRaidIDN, now, false)) {
            mSelectedRaidIDN = 0;
            mSelectedRaidStage = 0;
        }
    }
    // Sorted before the search, because head_index must be a position in the final order.
    SortRaidList();

    // One pass serves two cases. With a raid selected it only finds its row. With none it takes
    // the first raid that is both available at the player's level and open: for 21, 22 and 23,
    // where 21 is not available and 22 is open, it selects 22 and head_index becomes 1.
    int head_index = 0;
    for (int i = 0; i < mRaidIDNList.Count(); ++i) {
        const int idn = mRaidIDNList[i];
        const auto info = RaidInfoManager::Instance().GetInfoByIntKey(idn);
        if (!info) continue;
        if (idn == mSelectedRaidIDN) {
            head_index = i;
            break;
        }
        if (mSelectedRaidIDN == 0 && info->IsAvailableRaid(level) &&
            raids.IsOpenRaid(mRaidContentType, idn, now, false)) {
            mSelectedRaidIDN = idn;
            head_index = i;
            break;
        }
    }
    // When no raid is both available and open, the first one is selected all the same, so that the
    // page has something to show. An empty list leaves the selection at 0.
    if (mSelectedRaidIDN == 0 && !mRaidIDNList.IsEmpty()) mSelectedRaidIDN = mRaidIDNList[0];
    m_DungeonScroll->Refresh(mRaidIDNList.Count());
    // A stage of 0 asks for a default that suits the account level. A stage already chosen is
    // kept.
    if (mSelectedRaidStage == 0) mSelectedRaidStage = GetEnableStageMaxIndex(level);
    if (is_begin) {
        // Only on arrival, since a refresh by the timer would otherwise pull the list away from
        // where the player had scrolled it.
        m_DungeonScroll->AdjustConstrainHeadIndex(head_index, true);
        Tutorial::Current().CheckAllDialogue();
    }

    switch (mRaidContentType) {
        case eRAID_CONTENT_TYPE::PrisonBoss:
        case eRAID_CONTENT_TYPE::PrisonBoss2:
        case eRAID_CONTENT_TYPE::GuildBoss:
        case eRAID_CONTENT_TYPE::InstanceBoss: {
            if (list_reload) OnDifficultySelected(mSelectedRaidStage, false, true, false, is_begin);
            m_TwoButtons->SetAlpha(1);
            m_OneButton->SetAlpha(0);
            std::string text = "PAGE_RaidLobby_FastEnterBtn";
            // An unopened guild boss must be opened before its rooms serve, so the same button
            // changes its text.
            if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss && !SelectedGuildBossOpen())
                text = "PAGE_RaidLobby_FastEnterNeedOpenBtn";
            if (mRaidContentType == eRAID_CONTENT_TYPE::InstanceBoss) text = "PAGE_RaidLobby_InstanceBossEnterBtn";
            m_FastEnterBtnText->SetText(text);
            break;
        }
        case eRAID_CONTENT_TYPE::GuildCrackBoss:
            if (list_reload) {
                mSelectedRankingType = eGameRankingType::None;
                // For the crack boss the stage argument carries a ranking type as a number,
                // because the strip of difficulties lists rankings there.
                OnDifficultySelected(static_cast<int>(m_GuildCrackBossRankingList->RankType()), false, false, false,
                                     is_begin);
            }
            m_TwoButtons->SetAlpha(0);
            m_OneButton->SetAlpha(1);
            // Runs even when the list is not reloaded, so the free entries and the cost on the
            // button follow each refresh.
            SetupCrackBossEnterButton();
            break;
        default: break;
    }
}

// Once a second, whether a raid has opened or closed since.
void PAGE_RaidLobby::OnLateUpdate() {
    if (!mRunCheckTime) return;
    // Unscaled time keeps the check at its pace when the game's time scale changes.
    tmpCheckSeconds += Time::UnscaledDelta();
    if (tmpCheckSeconds <= 1.0f) return;
    // Starts from zero and drops the rest: 0.6 and then 0.5 seconds make 1.1, which runs the
    // check, and the 0.1 is lost. The pace is therefore a little slower than once a second.
    tmpCheckSeconds = 0;
    const DateTime now = Now();
    if (mNextRefreshTime >= now) return;
    RaidRefresh(false, true);
    // Without a new time the old one would stay in the past and the page would refresh at each
    // check.
    mNextRefreshTime = PlayerRaidData::Instance().GetNextRefreshTime(mRaidContentType, now);
    mRunCheckTime = mNextRefreshTime != DateTime::MaxValue();
}

void PAGE_RaidLobby::CheckMenu() {
    ShowRaidCurrencies(mRaidContentType);
}

// Stores the choice and then takes down the scrolls, the ranking list and the sounds. PostInit
// reads the kind saved here when the next visit names none.
void PAGE_RaidLobby::UnInit() {
    m_OtherUserCardsInfo->UnInit();
    SaveData::Instance().SetLastPlayedRaidContent(mRaidContentType);
    // With no raid selected, as when the list was empty, the earlier memory stays as it was.
    if (mSelectedRaidIDN > 0) {
        const auto stage = RaidInfoManager::Instance().FindRaidStage(mSelectedRaidIDN, mSelectedRaidStage);
        // Only a stage that the player's level allows is remembered. One that needs level 30,
        // looked at by a player of level 25, is stored as 0 and 0, and the next visit picks anew.
        if (stage && PlayerData::Instance().AccountLevel() >= stage->ReqLevel) {
            RaidLobbyMemory().SetRaidSelect(mRaidContentType, mSelectedRaidIDN, mSelectedRaidStage);
        } else {
            RaidLobbyMemory().SetRaidSelect(mRaidContentType, 0, 0);
        }
    }
    m_DungeonScroll->ItemDestroy();
    m_DifficultyScroll->ItemDestroy();
    m_RoomScroll->ItemDestroy();
    m_GuildCrackBossRankingList->UnInit();
    // Pairs with the load in PostInit.
    SoundManager::Instance().Unload<eSound>();
    PageBase::UnInit();
}

}  // namespace zqd

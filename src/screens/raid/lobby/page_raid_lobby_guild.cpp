// The guild's two raids in the lobby: a guild boss that an officer opens with guild points before its rooms serve, and
// the crack boss, fought without rooms, whose lobby shows three rankings and leads to the support page.

#include "client/network.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/battle_enums.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "screens/events/ui_game_ranking_list.h"
#include "screens/raid/lobby/page_raid_lobby.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/pvp.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {
namespace {

// One clock for the age of the rankings, the end of the battle and the days since joining.
DateTime Now() {
    return HalvTime::REAL_TIME();
}

// Whether a cached ranking is still fresh.
bool IsFresh(const Shared<PlayerGuildData::RGCB_RankContainer>& cache) {
    if (!cache) return false;
    const auto& config = PlayerGuildData::Instance().GuildConfig();
    // Without a configuration the timeout is 0, so a ranking fetched earlier counts as old and is
    // asked for again.
    const int timeout = config ? config->rank_refresh_timeout : 0;
    // The last moment is excluded: with a timeout of 60, a ranking fetched at 12:00:00 is fresh at
    // 12:00:59 and no longer at 12:01:00.
    return cache->last_get_time.AddSeconds(timeout) > Now();
}

}  // namespace

// The guild boss

void PAGE_RaidLobby::RunGuildBossOpen() {
    // The right to open and the guild's points are tested here before the question is put, so a
    // player is not asked to confirm what would be refused. The server still decides, and its
    // reply can bring the same two refusals.
    PlayerGuildData& guild = PlayerGuildData::Instance();
    const auto config = guild.FindGuildBossRaidConfig(mSelectedRaidIDN);
    if (!config) return;
    if (!guild.CheckAuthority(eGuildAuthority::BossRaidOpen)) {
        return AlarmManager::Instance().Show("PAGE_RaidLobby_CannotOpenAuth_GuildBoss");
    }
    if (!guild.CheckPoint(config->open_cost_list)) {
        return AlarmManager::Instance().Show("PAGE_RaidLobby_CannotOpenPoint_GuildBoss");
    }
    POPUP_Message::OpenNoYesPopup(
        POPUP_Message::CloseWhenBack{true}, "PAGE_RaidLobby_OpenConfirm_GuildBoss", Bind(this, [this](int button) {
            // Only a yes sends the request; any other answer leaves everything as it was.
            if (button != kYes) return;
            C2G_GuildBossRaidOpen request;
            request.raid_idn = mSelectedRaidIDN;
            Network::Instance().Ask(request, Bind(this, &PAGE_RaidLobby::G2C_GuildBossRaidOpenAckHandler));
        }));
}

void PAGE_RaidLobby::G2C_GuildBossRaidOpenAckHandler(const G2C_GuildBossRaidOpenAck& packet) {
    switch (packet.result) {
        case eGuildResult::Success:
            // The raid may have been opened by someone else in the meantime. That still counts as
            // success: the player is told, and the page refreshes to show it open.
            if (packet.open_result == eRaidOpenResult::AlreadyOpend) {
                AlarmManager::Instance().Show("PAGE_RaidLobby_AlreadyOpen");
            }
            // Keeps the selected raid, while the new state moves it among the open ones and
            // changes the text of the entry button.
            return RaidRefresh(false, true);
        case eGuildResult::NotEnoughPoint:
        case eGuildResult::NotAuthorize:
            // These two refusals leave the lobby usable, so the page stays. Any other failure
            // leads to the main page.
            return PlayerGuildData::Instance().ShowError(packet.result, packet.last_user_type);
        default:
            PlayerGuildData::Instance().ShowError(packet.result, eGuildUserType{});
            GameMain::Instance().LoadPage("PAGE_Main");
    }
}

// Serves a lobby already on show, so a success keeps the player's selection.
void PAGE_RaidLobby::G2C_GuildBossRaidInfoGetAckHandler(const G2C_GuildBossRaidInfoGetAck& packet) {
    if (packet.result == eGuildResult::Success) return RaidRefresh(false, true);
    PlayerGuildData::Instance().ShowError(packet.result, packet.last_user_type);
    GameMain::Instance().LoadPage("PAGE_Main");
}

// The crack boss's entry

void PAGE_RaidLobby::SetupCrackBossEnterButton() {
    // The button has four forms: no entry while there is no configuration, the free entries left,
    // the price of a paid entry, or no free entry and no price. RaidRefresh calls this each time,
    // so it starts by clearing what an earlier form may have left.
    const PlayerGuildData& guild = PlayerGuildData::Instance();
    std::string text = GlobalData::GetLocalizeText("PAGE_RaidLobby_GuildCrackBoss_EnterText");
    m_OneBtnCostText->SetText("");
    m_OneBtnCostIcon->Object().SetActive(false);
    if (!guild.CrackBossConfig()) {
        text = GlobalData::GetLocalizeText("PAGE_RaidLobby_GuildCrackBoss_EnterNotText");
    } else {
        int daily_max = 0;
        int daily_count = 0;
        Shared<CS_RewardData> item;
        // CheckCrackBossEnter fills the counts and the item. True means that a free entry is left:
        // with a maximum of 3 and 1 used, the text gets 2 and 3.
        if (guild.CheckCrackBossEnter(mSelectedRaidIDN, daily_max, daily_count, item)) {
            text += GlobalData::GetLocalizeText("PAGE_RaidLobby_GuildCrackBoss_FreeCost", daily_max - daily_count,
                                                daily_max);
        } else if (item) {
            m_OneBtnCostIcon->Object().SetActive(true);
            m_OneBtnCostIcon->SetupRewardIcon(item);
            // A price of 50 reads -50, and turns red for a player who holds only 30.
            std::string cost = "-" + std::to_string(item->reward_count);
            if (PlayerData::Instance().GetHaveItemCount(item) < item->reward_count) {
                cost = UIColor::GetColorizePreSetString(cost, UIColor::eCOLOR_PRE_SET::Red);
            }
            m_OneBtnCostText->SetText(cost);
        } else {
            // Neither a free entry nor a price, so the text says 0 of the maximum.
            text += GlobalData::GetLocalizeText("PAGE_RaidLobby_GuildCrackBoss_FreeCost", 0, daily_max);
        }
    }
    m_OneBtnText->SetText(text);
    // Laid out last, because the text and the icon set above change the room that the parts need.
    LayoutBox::LayOutUnder(*m_OneBtnTable);
}

// Tests whether the selected crack boss can be fought and goes on to the support page, where the
// party is made up. The tests run from the guild to the player: the battle and the boss, the
// membership, the days since joining, and then the entries. The first that fails gives its alarm
// and ends the attempt.
void PAGE_RaidLobby::EnterCrackBoss() {
    PlayerGuildData& guild = PlayerGuildData::Instance();
    // Recorded before the tests, so it holds the raid last tried even when the entry is refused.
    guild.LAST_SELECTED_CRACK_BOSS_RAID_IDN = mSelectedRaidIDN;
    const DateTime now = Now();
    const auto battle =
        FirstWith(guild.BattleInfoList(), &CS_GuildBattleData::battle_type, eGuildBattleType::GuildCrackBossRaid);
    const auto info = guild.FindCrackBossInfo(mSelectedRaidIDN);
    // One alarm answers all of these: no configuration, no battle, a battle past its end, and a
    // boss unknown or already beaten. MinValue in boss_finished_time marks a boss that is not
    // finished yet.
    if (!guild.CrackBossConfig() || !battle || !battle->crack_boss_data || battle->crack_boss_data->end_time <= now ||
        !info || info->boss_finished_time != DateTime::MinValue()) {
        return AlarmManager::Instance().Show("PAGE_RaidLobby_GuildCrackBoss_AlreadyFinished");
    }
    const auto member =
        FirstWith(guild.GuildMemberList(), &CS_Guild_User::account_idx, PlayerData::Instance().AccountPlayerIdx());
    if (!member) return guild.ShowError(eGuildResult::IsNotMember, eGuildUserType{});
    // Without a configuration for this raid no limit on the joining date applies.
    if (const auto config = guild.FindCrackBossConfig(mSelectedRaidIDN)) {
        // Counts calendar days and not spans of 24 hours: someone who joined at 23:50 has one day
        // at 00:10 the next morning, and passes a limit of 1.
        const int days = static_cast<int>((now.Date() - member->join_time.Date()).TotalDays());
        if (days < config->join_time_limit_day) {
            return AlarmManager::Instance().Show("PAGE_RaidLobby_CannotGuildCrackBossJoinDate");
        }
    }
    int daily_max = 0;
    int daily_count = 0;
    Shared<CS_RewardData> item;
    // Refused only when no free entry is left and no item is named that could pay for one.
    if (!guild.CheckCrackBossEnter(mSelectedRaidIDN, daily_max, daily_count, item) && !item) {
        return AlarmManager::Instance().Show("PAGE_RaidLobby_NotEnoughEnterAlarmParty");
    }
    GameMain::Instance().LoadPage("PAGE_Support", {eBattleMode::RaidGuildCrackBoss});
}

// The crack boss's rankings

void PAGE_RaidLobby::RefreshCrackBossRanking(eGameRankingType rank_type, int raid_idn, bool is_refresh_clicked) {
    // The cached ranking decides the course: a fresh one is shown at once, an old or missing one
    // is asked for, and the reply then shows it through UpdateRankingList.
    const auto cache = PlayerGuildData::Instance().FindRGCBRanking(rank_type, raid_idn);
    // Pressing refresh too early changes nothing on the page and only tells the player so.
    // Choosing a ranking, which is no press of refresh, goes on and shows the cached one.
    if (is_refresh_clicked && IsFresh(cache)) {
        return AlarmManager::Instance().Show("PAGE_RaidLobby_GuildCrackBossRankingRefreshTimeoutAlarm");
    }
    mSelectedRankingType = rank_type;
    m_RankingTitle->SetText(Format("PAGE_RaidLobby_RankTitle_{0}", rank_type));
    // Hidden while the ranking is on its way; UpdateRankingList decides whether it comes back.
    m_RankingRewardBtn->SetAlpha(0);
    if (IsFresh(cache)) return UpdateRankingList(rank_type, raid_idn);

    // Fills the fields that the three request types share, so each case below names only its type
    // and its handler.
    const auto send = [&](auto request) {
        request.raid_idn = raid_idn;
        // The state of the raid is asked for only when the player pressed refresh. Changing
        // between rankings leaves it out.
        request.get_raid_state = is_refresh_clicked;
        return request;
    };
    const bool known = rank_type == eGameRankingType::GuildCrackBossBattleUser ||
                       rank_type == eGameRankingType::GuildCrackBossGuildUser ||
                       rank_type == eGameRankingType::GuildCrackBossGuild;
    // Only a ranking that is asked for shows its loading state and locks input.
    if (known) m_GuildCrackBossRankingList->ShowLoading(true);
    Network& network = Network::Instance();
    switch (rank_type) {
        case eGameRankingType::GuildCrackBossBattleUser:
            return network.Ask(send(C2G_GuildCrackBossBattleUserRankGet()),
                               Bind(this, &PAGE_RaidLobby::G2C_GuildCrackBossBattleUserRankGetAckHandler));
        case eGameRankingType::GuildCrackBossGuildUser:
            return network.Ask(send(C2G_GuildCrackBossGuildUserRankGet()),
                               Bind(this, &PAGE_RaidLobby::G2C_GuildCrackBossGuildUserRankGetAckHandler));
        case eGameRankingType::GuildCrackBossGuild:
            return network.Ask(send(C2G_GuildCrackBossGuildRankGet()),
                               Bind(this, &PAGE_RaidLobby::G2C_GuildCrackBossGuildRankGetAckHandler));
        // Another type sends nothing, and for that reason shows no loading state above.
        default: return;
    }
}

// Common end of the three ranking replies. The raid's state comes first, when the reply brings
// one, and the ranking is drawn after it.
template <class Reply>
void PAGE_RaidLobby::OnRankingReply(eGameRankingType type, const Reply& packet) {
    // Both flags are false so that the raid rows and the entry button follow the new state without
    // the ranking being selected again in the middle of its own reply.
    if (packet.boss_raid_state) RaidRefresh(false, false);
    UpdateRankingList(type, packet.raid_idn);
}

void PAGE_RaidLobby::G2C_GuildCrackBossGuildRankGetAckHandler(const G2C_GuildCrackBossGuildRankGetAck& packet) {
    OnRankingReply(eGameRankingType::GuildCrackBossGuild, packet);
}

void PAGE_RaidLobby::G2C_GuildCrackBossGuildUserRankGetAckHandler(const G2C_GuildCrackBossGuildUserRankGetAck& packet) {
    OnRankingReply(eGameRankingType::GuildCrackBossGuildUser, packet);
}

void PAGE_RaidLobby::G2C_GuildCrackBossBattleUserRankGetAckHandler(
    const G2C_GuildCrackBossBattleUserRankGetAck& packet) {
    OnRankingReply(eGameRankingType::GuildCrackBossBattleUser, packet);
}

// Draws from the cache in PlayerGuildData and not from a packet, which lets a fresh ranking and a
// newly arrived one take the same path.
void PAGE_RaidLobby::UpdateRankingList(eGameRankingType rank_type, int raid_idn) {
    const auto cache = PlayerGuildData::Instance().FindRGCBRanking(rank_type, raid_idn);
    if (cache) {
        m_GuildCrackBossRankingList->SetupRankDataList(rank_type, cache->rank_list, cache->my_rank, cache->show_row,
                                                       cache->total_ranker, cache->in_ranker_value);
    } else {
        // Nothing is cached, so the list gets no records, no own line and zero counts.
        m_GuildCrackBossRankingList->SetupRankDataList(rank_type, nullptr, nullptr, 0, 0, 0);
    }
    // Rewards are offered for the ranking of guilds alone.
    m_RankingRewardBtn->SetAlpha(rank_type == eGameRankingType::GuildCrackBossGuild ? 1 : 0);
    // One row for each of the three rankings, the same count that PostInit gave the strip.
    m_DifficultyScroll->Refresh(3);
}

void PAGE_RaidLobby::OnGuildCrackBossRewardClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    C2G_RankRewardGet request;
    request.get_type = eRankRewardKindType::GuildCrackBoss;
    // Names the rewards that the client already holds.
    request.cached_rank_reward_idns = PlayerData::Instance().GetRankRewardCached(eRankRewardKindType::GuildCrackBoss);
    request.req_idn_list = MakeShared<List<int32_t>>(List<int32_t>{mSelectedRaidIDN});
    Network::Instance().Ask(request, Bind(this, &PAGE_RaidLobby::G2C_RankRewardGetAckHandler));
}

// Opens the popup with the rewards of the selected raid. The reply gives only a number, and the
// reward itself is looked up in PlayerData; when it is not found there, no popup opens.
void PAGE_RaidLobby::G2C_RankRewardGetAckHandler(const G2C_RankRewardGetAck& packet) {
    const auto reward =
        PlayerData::Instance().FindRankRewardData(eRankRewardKindType::GuildCrackBoss, packet.rank_reward_idn);
    if (!reward) return;
    int64_t rank = 0;
    int64_t total = 0;
    // The rewards belong to the ranking of guilds, so a place is passed on only while that ranking
    // is the one shown. Otherwise, or when the guild has no line of its own, the place and the
    // total stay 0.
    if (m_GuildCrackBossRankingList->RankType() == eGameRankingType::GuildCrackBossGuild) {
        const auto cache =
            PlayerGuildData::Instance().FindRGCBRanking(eGameRankingType::GuildCrackBossGuild, mSelectedRaidIDN);
        if (cache && cache->my_rank) {
            rank = cache->my_rank->ranking;
            total = cache->total_ranker;
        }
    }
    const auto popup = MakeShared<PopupRankRewardProperty>();
    popup->m_Title = "PAGE_RaidLobby_GuildCrackBossRankingRewardTitle";
    popup->m_MyRanking = rank;
    popup->m_RankerTotal = total;
    popup->m_RewardData = reward;
    PopupManager::Instance().OpenPopup(popup);
}

}  // namespace zqd

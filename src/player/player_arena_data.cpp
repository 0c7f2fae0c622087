/*
 * Controls entry into the two league modes and caches what the server says about the arena: the
 * player's record, ranking pages and reward table. LoadPortal either opens a mode directly or asks
 * for the list of modes, and a choice of the lab fetches its data before the page is loaded. Login
 * empties the caches, UpdateArenaInfo and UpdateUserList fill them, and a finished battle either
 * patches them or marks them for a reset. ClearFromBattle then carries out that reset, so it
 * belongs after UpdateFromBattleFinished.
 */
#include "player/player_arena_data.h"

#include "base/checked.h"
#include "client/network.h"
#include "net/packets/account_login.h"
#include "net/packets/arena.h"
#include "net/packets/arena_lab.h"
#include "net/packets/content_server.h"
#include "player/content_entry.h"
#include "player/player_data.h"
#include "player/player_flows.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/shell.h"

namespace zqd {
namespace {

void LoadArenaPage() {
    Shell::Current().LoadPage("PAGE_Arena");
}

}  // namespace

void PlayerArenaData::Init() {
    NeedServerCacheReset = false;
    mLastArenaUserUpdateTime = DateTime::MinValue();
    BattleKey = 0;
}

void PlayerArenaData::SetupFromLogin(const G2C_AccountLoginAck& packet) {
    NeedServerCacheReset = true;
    // Without a record both IsArenaClosed and NeedUpdate return true until UpdateArenaInfo
    // supplies one.
    mArenaPlayerInfo = nullptr;
    mArenaUserPageCached.Clear();
    mArenaRewardCached.Clear();
    mArenaConfig = packet.arena_config;
    mArenaPortalList = nullptr;
    SetupFromLoginArenaLab();
}

void PlayerArenaData::LoadArena() {
    if (CheckContentUnlocked("PvP_Arena")) LoadArenaPage();
}

// A tutorial that is due skips the choice and leads to its own mode.
void PlayerArenaData::LoadPortal() {
    if (!CheckContentUnlocked("PvP_Arena")) return;
    if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena)) return LoadArenaPage();
    if (PlayerFlows::Current().CheckUnLockContent("PvP_ArenaLab")) {
        // Passing false means that a lab that fails to open leaves the player on the current page.
        return OnArenaPortalSelected(ePORTAL_CONTENS::ArenaLab, false);
    }
    C2G_ArenaPortalListGet request;
    // Forced while no list is held, as after a login. Once UpdateAreanPortal has run, even an
    // empty list counts as held.
    request.forced = !mArenaPortalList;
    Network::Instance().Ask(request, Bind(this, &PlayerArenaData::G2C_ArenaPortalListGetAckHandler));
}

// The decision rests on the stored list and not on the packet, so UpdateAreanPortal has to run
// before this handler. With nothing to choose from, the arena opens directly.
void PlayerArenaData::G2C_ArenaPortalListGetAckHandler(const G2C_ArenaPortalListGetAck&) {
    if (IsNullOrEmpty(mArenaPortalList)) return LoadArenaPage();
    PlayerFlows::Current().OpenPortalChoice(ePORTAL_TYPE::Arena);
}

// A null list keeps the one already held. If there is none, an empty one is created, which stops
// the next request from being forced.
void PlayerArenaData::UpdateAreanPortal(const SharedRecords<CS_PortalData>& list) {
    if (list) mArenaPortalList = list;
    Ensured(mArenaPortalList);
}

void PlayerArenaData::OnArenaPortalSelected(ePORTAL_CONTENS content_type, bool from_arenalab) {
    // Remembered in a member because it is needed when the lab's answer arrives, after this call
    // has returned.
    mTmpFromArenaLab = from_arenalab;
    if (content_type == ePORTAL_CONTENS::Arena) LoadArenaPage();
    if (content_type == ePORTAL_CONTENS::ArenaLab && CheckContentUnlocked("PvP_ArenaLab")) RequestArenaLabData();
}

// Asks just for the parts not yet held. With season and round present but no play data, for
// example, both indices are sent and ReqPlayData is set, while ReqSeasonData and ReqRoundData stay
// clear.
void PlayerArenaData::RequestArenaLabData() {
    using Flag = eArenaLabDataReqFlag;
    C2G_ArenaLabDataGet request;
    if (mArenaLab_season_data) request.season_idx = mArenaLab_season_data->season_idx;
    if (mArenaLab_round_data) request.round_idx = mArenaLab_round_data->round_idx;
    if (!mArenaLab_season_data) request.req_flags |= Flag::ReqSeasonData;
    if (!mArenaLab_round_data) request.req_flags |= Flag::ReqRoundData;
    if (!mArenaLab_play_round_data) request.req_flags |= Flag::ReqPlayRoundData;
    if (!mArenaLab_play_data) request.req_flags |= Flag::ReqPlayData;
    if (!mArenaLab_ban_vote_list) request.req_flags |= Flag::ReqBanVoteData;
    Network::Instance().Ask(request, Bind(this, &PlayerArenaData::G2C_ArenaLabDataGetAckHandler));
}

// Season and round are read from the members, so the answer must already be stored there when this
// runs. Both successful branches return, which leaves the last line to the two failures.
void PlayerArenaData::G2C_ArenaLabDataGetAckHandler(const G2C_ArenaLabDataGetAck& packet) {
    Shell& game = Shell::Current();
    if (packet.maintenance_data) {
        PlayerFlows::Current().Toast(packet.maintenance_data->maintenance_text);
    } else if (!mArenaLab_season_data || !mArenaLab_round_data) {
        PlayerFlows::Current().Toast("PAGE_ArenaLab_LoadFailed", -1);
    } else if (game.CurrentPageName() == "PAGE_ArenaLab") {
        // The lab is already the current page, so it is loaded again by way of the relay page.
        return game.LoadPage("PAGE_PageRelay", {"PAGE_ArenaLab"});
    } else {
        return game.LoadPage("PAGE_ArenaLab");
    }
    if (mTmpFromArenaLab) game.LoadPage("PAGE_Main");
}

bool PlayerArenaData::NeedUpdate() const {
    return !mArenaPlayerInfo || mArenaPlayerInfo->season_finish_time < HalvTime::REAL_TIME();
}

void PlayerArenaData::UpdateArenaInfo(const G2C_ArenaInfoGetAck& packet) {
    mArenaFlags = packet.flags;
    mArenaCloseMessage = packet.closed_message;
    mArenaPlayerInfo = packet.arena_info;
    mBatchCount = packet.batch_count;
    mArenaSeasonFinishInfo = packet.season_finish_info;
    // The cached pages belong to the previous state of the season and would no longer match the
    // new record.
    UserListPageClear();
}

void PlayerArenaData::UpdateFromBattleFinished(const CS2C_ArenaBattleFinishedNotify& packet) {
    NeedServerCacheReset = packet.need_cache_reset;
    // When a reset is due, patching is pointless because ClearFromBattle drops the record and the
    // pages anyway.
    if (NeedServerCacheReset || !mArenaPlayerInfo) return;
    CS_ArenaPlayerInfo& record = *mArenaPlayerInfo;
    // Must come before the record takes the new ranking, or the change would go unnoticed. A
    // changed rank shifts other players too, so the pages are dropped; with an unchanged rank,
    // correcting the player's own row is enough.
    if (packet.ranking != record.ranking) UserListPageClear();
    for (const auto& page : mArenaUserPageCached) {
        const auto self = FirstWith(page->user_list, &CS_ArenaUser::is_player, true);
        if (self) self->rating_point = packet.update_rating_point;
    }
    record.rating_point = packet.update_rating_point;
    record.ranking = packet.ranking;
    int32_t& tally = packet.is_victory ? record.victory_count : record.defeat_count;
    // Stops at the largest value instead of overflowing.
    tally = SaturatingAdd(tally, 1);
}

void PlayerArenaData::ClearFromBattle() {
    BattleKey = 0;
    if (!NeedServerCacheReset) return;
    mArenaPlayerInfo = nullptr;
    UserListPageClear();
}

// With a timeout of 30 seconds and a last update at 10:00:00, this turns true just after 10:00:30.
// Without a config it stays false.
bool PlayerArenaData::IsUserUpdateTimeEnable(bool is_auto) const {
    if (!mArenaConfig) return false;
    const int seconds = is_auto ? mArenaConfig->rank_auto_refresh_timeout : mArenaConfig->rank_refresh_timeout;
    return mLastArenaUserUpdateTime.AddSeconds(seconds) < HalvTime::REAL_TIME();
}

Shared<CS_ArenaUserPage> PlayerArenaData::GetUserListPage(int page) const {
    return FirstWith(mArenaUserPageCached, &CS_ArenaUserPage::current_page, page);
}

void PlayerArenaData::UpdateUserList(const Shared<CS_ArenaUserPage>& page_user,
                                     const Shared<_P_ArenaUserListMyData>& my_data) {
    // The player's own figures are taken over even if no page came with them.
    if (my_data && mArenaPlayerInfo) {
        mArenaPlayerInfo->rating_point = my_data->rating_point;
        mArenaPlayerInfo->ranking = my_data->ranking;
    }
    if (!page_user) return;
    // Only the first page restarts the timeout, so scrolling to further pages does not delay the
    // next refresh.
    if (page_user->current_page == 1) mLastArenaUserUpdateTime = HalvTime::REAL_TIME();
    PutLast(mArenaUserPageCached, &CS_ArenaUserPage::current_page, page_user);
}

void PlayerArenaData::UpdateRewardInfo(const SharedRecords<CS_ArenaRewardInfo>& list) {
    // Null keeps the cached rows, whereas an empty list clears them.
    if (list) mArenaRewardCached = *list;
}

Shared<CS_ArenaRewardInfo> PlayerArenaData::GetRewardInfo(eARENA_LEAGUE_TIER tier, uint8_t division) const {
    return FirstWhere(mArenaRewardCached,
                      [&](const CS_ArenaRewardInfo& row) { return row.tier == tier && row.division == division; });
}

List<uint8_t> PlayerArenaData::SortedDivisions(eARENA_LEAGUE_TIER tier) const {
    List<uint8_t> divisions;
    for (const auto& row : mArenaRewardCached) {
        if (row->tier == tier) divisions.Add(row->division);
    }
    divisions.Sort();
    return divisions;
}

// Divisions 3, 1 and 2 sort to 1, 2, 3, so the lower division is the last entry, 3, and the higher
// one is the first, 1. For a tier without rows the index is -1 and AtOr falls back to 0.
uint8_t PlayerArenaData::GetRewardInfoLowerDivision(eARENA_LEAGUE_TIER tier) const {
    const List<uint8_t> divisions = SortedDivisions(tier);
    return divisions.AtOr(divisions.Count() - 1);
}

uint8_t PlayerArenaData::GetRewardInfoHigherDivision(eARENA_LEAGUE_TIER tier) const {
    return SortedDivisions(tier).AtOr(0);
}

}  // namespace zqd

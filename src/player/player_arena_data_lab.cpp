/*
 * Keeps the client's copy of the arena lab state: login clears it, server packets replace or edit
 * parts of it, and the queries read it. A null record means that nothing is held for that part, so
 * the queries decide an answer for null themselves. The step that the player is in is not stored
 * but worked out from two timestamps, where DateTime::MinValue() stands for "not yet". Entering,
 * starting, finishing and stopping a battle move the step by writing those times or dropping a
 * record.
 */
#include "player/player_arena_data.h"

#include "net/packets/account.h"
#include "net/packets/arena_lab.h"
#include "net/packets/content_server.h"
#include "net/packets/mission_enums.h"
#include "player/player_data.h"
#include "system/halv_time.h"

namespace zqd {
namespace {

using Vote = CS_ArenaLabBanCardVoteData;

}  // namespace

void PlayerArenaData::SetupFromLoginArenaLab() {
    mArenaLab_season_data = nullptr;
    mArenaLab_round_data = nullptr;
    mArenaLab_play_round_data = nullptr;
    mArenaLab_play_round_data_prev = nullptr;
    mArenaLab_play_data = nullptr;
    mArenaLab_ban_vote_list = nullptr;
    mArenaLab_CachedOfferCardList = nullptr;
    mArenaLab_CachedOfferEquipList = nullptr;
    mTempArenaLabNextOpenTime = DateTime::MinValue();
    mArenaLabMyRanking = nullptr;
    mArenaLabUserPageCached.Clear();
    // Set to now and not to MinValue, so the age of the user list counts from login.
    mLastArenaLabUserUpdateTime = HalvTime::REAL_TIME();
}

// After ArenaLabEnter stores an entry time the step is Ready while the play round is absent or has
// no play time; UpdateArenaLabFromBattleEnter stamps that time and makes it InBattle.
PlayerArenaData::eArenaLabStep PlayerArenaData::CheckArenaLabStep() const {
    // Tested first, because a play time left in the round record must not count without an entry.
    if (!mArenaLab_play_data || mArenaLab_play_data->last_enter_time == DateTime::MinValue())
        return eArenaLabStep::Enter;
    const bool has_fought =
        mArenaLab_play_round_data && mArenaLab_play_round_data->last_play_time != DateTime::MinValue();
    return has_fought ? eArenaLabStep::InBattle : eArenaLabStep::Ready;
}

// Missing data counts as free. With max_free_enter at 3, an enter_count of 2 is still free and 3
// is not.
bool PlayerArenaData::IsFreeEnterArenaLab() const {
    return !mArenaLab_round_data || !mArenaLab_play_data ||
           mArenaLab_play_data->enter_count < mArenaLab_round_data->max_free_enter;
}

// A flagged part is replaced even when the packet's value is null, which clears it; a part without
// its flag stays as it was.
void PlayerArenaData::UpdateArenaLabData(const G2C_ArenaLabDataGetAck& packet) {
    using Flag = eArenaLabDataResFlag;
    // Under maintenance nothing is taken over, whatever the flags say.
    if (packet.maintenance_data) return;
    if (packet.HasFlag(Flag::ResetSeasonData)) {
        mArenaLab_season_data = packet.season_data;
        // The cached offers were made for the replaced season.
        mArenaLab_CachedOfferCardList = nullptr;
        mArenaLab_CachedOfferEquipList = nullptr;
    }
    if (packet.HasFlag(Flag::ResetRoundData)) mArenaLab_round_data = packet.round_data;
    if (packet.HasFlag(Flag::ResetPlayData)) {
        mArenaLab_play_data = packet.play_data;
        // Runs after both season and play data are in place, so it works on the new ones.
        DropCardsNotOffered();
    }
    if (packet.HasFlag(Flag::ResetPlayRoundData)) mArenaLab_play_round_data = packet.play_round_data;
    // Has no flag: a packet without a previous round clears the one held.
    mArenaLab_play_round_data_prev = packet.play_round_data_prev;
    if (packet.HasFlag(Flag::ResetRewardData)) {
        // Read after the round was replaced, so the reward number belongs to the new round.
        const int reward_idn = mArenaLab_round_data ? mArenaLab_round_data->rank_reward_idn : 0;
        PlayerData::Instance().UpdateRankRewardCache(true, eRankRewardKindType::ArenaLab, reward_idn, nullptr);
    }
    if (packet.HasFlag(Flag::ResetBanVoteData)) mArenaLab_ban_vote_list = packet.ban_vote_list;
    if (packet.HasFlag(Flag::ResetRoundTimes)) mArenaLab_round_time_list = packet.round_time_list;
}

void PlayerArenaData::ArenaLabEnter(const G2C_ArenaLabEnterAck& packet) {
    if (!mArenaLab_play_data) mArenaLab_play_data = MakeShared<CS_ArenaLabPlayData>();
    CS_ArenaLabPlayData& play = *mArenaLab_play_data;
    play.season_idx = packet.season_idx;
    play.round_idx = packet.round_idx;
    play.enter_count = packet.update_enter_count;
    play.last_enter_time = packet.update_enter_time;
    // Only points and cards are reset; the counters above come from the packet either way.
    if (packet.play_date_reset) {
        play.mode_point = 0;
        play.card_list = nullptr;
    }
    if (packet.play_round_data) mArenaLab_play_round_data = packet.play_round_data;
}

void PlayerArenaData::UpdateArenaLabFromBattleEnter() {
    // Stamped with local time, which makes the step InBattle at once; the finish packet later
    // overwrites it with its own time.
    if (mArenaLab_play_round_data) mArenaLab_play_round_data->last_play_time = HalvTime::REAL_TIME();
}

void PlayerArenaData::UpdateArenaLabFromBattleFinished(const CS2C_ArenaLabBattleFinishedNotify& packet) {
    if (!mArenaLab_play_round_data) return;
    CS_ArenaLabPlayRoundData& round = *mArenaLab_play_round_data;
    round.play_idx = packet.play_round_idx;
    round.win_count = packet.win_count;
    round.defeat_count = packet.defeat_count;
    round.last_play_time = packet.last_play_time;
}

void PlayerArenaData::ArenaLabStopBattleAck(bool is_prev_round) {
    if (is_prev_round) {
        mArenaLab_play_round_data_prev = nullptr;
        return;
    }
    mArenaLab_play_round_data = nullptr;
    // Dropping the round alone would give Ready. Clearing the entry time gives Enter, while
    // enter_count survives for the free entry check.
    if (mArenaLab_play_data) mArenaLab_play_data->last_enter_time = DateTime::MinValue();
}

void PlayerArenaData::ArenaLabOpenTimeUpdate(const Shared<_P_CheckUpdateData_ArenaLabOpenTime>& open_time) {
    mTempArenaLabNextOpenTime = open_time ? open_time->next_open_time : DateTime::MinValue();
}

Shared<CS_ArenaLabUserPage> PlayerArenaData::ArenaLabGetUserListPage(int page) const {
    return FirstWith(mArenaLabUserPageCached, &CS_ArenaLabUserPage::current_page, page);
}

void PlayerArenaData::UpdateArenaLabUserList(const Shared<CS_ArenaLabUserPage>& page_user,
                                             const Shared<_P_ArenaLabMyRanking>& my_data) {
    if (my_data) {
        if (!mArenaLabMyRanking) mArenaLabMyRanking = MakeShared<CS_ArenaLabUserRanking>();
        mArenaLabMyRanking->guild_name = my_data->guild_name;
        mArenaLabMyRanking->guild_emblem = my_data->guild_emblem;
        // The ranking data is not the source of the nickname, so the account's own is used.
        mArenaLabMyRanking->user_nickname = PlayerData::Instance().AccountNickName();
        mArenaLabMyRanking->ranking = my_data->ranking;
        mArenaLabMyRanking->win_count = my_data->win_count;
    }
    if (!page_user) return;
    // Only the first page restarts the clock; loading further pages does not make the list newer.
    if (page_user->current_page == 1) mLastArenaLabUserUpdateTime = HalvTime::REAL_TIME();
    PutLast(mArenaLabUserPageCached, &CS_ArenaLabUserPage::current_page, page_user);
}

bool PlayerArenaData::HasVotedFor(int card_idn) const {
    return AnyWhere(mArenaLab_ban_vote_list,
                    [&](const Vote& vote) { return vote.ban_card_idn == card_idn && vote.vote_count >= 1; });
}

bool PlayerArenaData::IsEnableVoteBanCard() const {
    // Adds up the votes of all cards. With max_ban_vote at 3, counts of 2 and 0 allow another
    // vote, 2 and 1 do not; without round data voting is off.
    int64_t cast = 0;
    for (const auto& vote : OrEmpty(mArenaLab_ban_vote_list)) cast += vote->vote_count;
    return mArenaLab_round_data && cast < mArenaLab_round_data->max_ban_vote;
}

// The count replaces the old one and is not added to it. From counts of 1 for card 7 and 0 for
// card 9, an update of 7 to 2 leaves only card 7 with 2, and an update of 7 to 0 leaves none.
void PlayerArenaData::UpdateArenaLabBanVote(int card_idn, int vote_count) {
    auto& votes = mArenaLab_ban_vote_list;
    if (votes) {
        votes->RemoveAll([&](const auto& vote) {
            // Also sweeps out empty votes of other cards.
            return vote->vote_count < 1 || (vote_count < 1 && vote->ban_card_idn == card_idn);
        });
    }
    if (vote_count < 1) return;
    auto vote = FirstWith(votes, &Vote::ban_card_idn, card_idn);
    if (!vote) vote = Ensured(votes).Add(MakeShared<Vote>());
    vote->ban_card_idn = card_idn;
    vote->vote_count = vote_count;
}

}  // namespace zqd

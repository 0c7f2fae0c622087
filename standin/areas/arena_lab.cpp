// The arena lab's game-server side: entering a round, free and then paid; saving the deck; the search's cancel; the
// reward of a finished round by its wins; the season's ranking page by page; and the calendar, which opens the next
// round or season when the clock has passed the end of the last.

#include <algorithm>

#include "base/shared_list.h"
#include "battle/game_calculator.h"
#include "net/packets/arena_lab.h"
#include "net/packets/common.h"
#include "net/packets/content_server.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "standin/accounts.h"
#include "standin/areas/arena_lab.h"
#include "standin/client_numbers.h"
#include "standin/player.h"
#include "standin/sample_data.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// Ranking uses this both to find a page's first row and to limit how many rows it lists, so the
// two stay in step.
constexpr int kRankersPerPage = 5;
constexpr int kRoundDays = 7;
// Rounds run back to back, so a season that ArenaLabHeld opens holds exactly four of them: 4 x 7 =
// 28 days.
constexpr int kSeasonDays = 28;
constexpr int kSeasonBreakDays = 3;

using eResult = eArenaLabResultType;

CS_ArenaLabUserPage& Rankers(Peer& peer) {
    return peer.GetAccount().Section<CS_ArenaLabUserPage>("arena_lab_ranking");
}

// The round's rewards by wins, the season's by place.
Shared<CS_RankRewardData> RoundRewards(Peer& peer) {
    // Null when the table does not load; RoundReward then finds no row and grants nothing.
    const auto table = peer.GetServer().Data().Load<G2C_RankRewardGetAck>("rank_rewards/ArenaLab_Round");
    return table ? table->reward_data : nullptr;
}

// Made on first use, so callers can write through the reference without a null check.
CS_ArenaLabPlayData& PlayData(G2C_ArenaLabDataGetAck& held) {
    if (!held.play_data) held.play_data = MakeShared<CS_ArenaLabPlayData>();
    return *held.play_data;
}

// A result other than success when the season or the round that the request names is not the one under way.
eResult CheckOpen(const G2C_ArenaLabDataGetAck& held, int season_idx, int round_idx, DateTime now) {
    // The season is checked before the round, so when both have ended the answer is SeasonClosed.
    // The ends are exclusive: at exactly finish_time or end_time the door is already shut, while a
    // round is open from begin_time itself.
    if (!held.season_data || held.season_data->season_idx != season_idx || now >= held.season_data->finish_time)
        return eResult::SeasonClosed;
    if (!held.round_data || held.round_data->round_idx != round_idx || now >= held.round_data->end_time ||
        now < held.round_data->begin_time)
        return eResult::RoundClosed;
    return eResult::Success;
}

// The round that the player was playing has ended: its reward waits to be collected.
void CloseRound(G2C_ArenaLabDataGetAck& held) {
    // Replaces an older uncollected round only when there is a newer one. When ArenaLabHeld closes
    // several rounds in a row, the later calls find play_round_data null and leave the waiting
    // reward alone.
    if (held.play_round_data) held.play_round_data_prev = held.play_round_data;
    held.play_round_data = nullptr;
    if (held.play_data) {
        held.play_data->last_enter_time = DateTime::MinValue();
        held.play_data->enter_count = 0;
        held.play_data->card_list = nullptr;
        held.play_data->mode_point = 0;
    }
}

void Enter(Peer& peer, const C2G_ArenaLabEnter& request) {
    // Fetching the held data also moves the calendar on, so the checks below judge the round that
    // is current now.
    G2C_ArenaLabDataGetAck& held = ArenaLabHeld(peer);
    const DateTime now = peer.GetServer().Now();
    G2C_ArenaLabEnterAck reply;
    reply.result = CheckOpen(held, request.season_idx, request.round_idx, now);
    // One play at a time: RoundReward, or the round's end, must clear play_round_data before the
    // player can enter again.
    if (reply.result == eResult::Success && held.play_round_data) reply.result = eResult::InvalidPlayData;
    if (reply.result != eResult::Success) return peer.Send(reply);

    CS_ArenaLabPlayData& play = PlayData(held);
    const bool new_round = play.season_idx != request.season_idx || play.round_idx != request.round_idx;
    if (new_round) play.enter_count = 0;
    const CS_ArenaLabRoundData& round = *held.round_data;
    // enter_count holds the entries already made. With max_free_enter at 1, the first entry sees 0
    // and is free, and the second sees 1 and must pay.
    if (play.enter_count >= round.max_free_enter) {
        // The player picks which of the round's prices to pay by its reward type; a type that the
        // round does not list leaves no cost, and the entry is refused.
        const auto cost = OrEmpty(round.enter_require_item_list).Find([&](const auto& item) {
            return item->reward_type == request.selected_req_item;
        });
        reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
        Player player(peer);
        if (!cost || !player.Pay(*cost, *reply.reward_apply_data, ePointMixDisableContents::ArenaLabEnter)) {
            Refuse("The paid entry is not paid.");
        }
    }
    play.season_idx = request.season_idx;
    play.round_idx = request.round_idx;
    // Counted only after the price is settled. The new count also becomes play_idx below, which
    // lets RoundReward tell two plays of one round apart.
    play.enter_count += 1;
    play.last_enter_time = now;
    // A new play starts without a deck; DeckSave has to fill it again.
    play.card_list = nullptr;
    play.mode_point = 0;
    const auto round_play = MakeShared<CS_ArenaLabPlayRoundData>();
    round_play->season_idx = request.season_idx;
    round_play->round_idx = request.round_idx;
    round_play->play_idx = play.enter_count;
    round_play->last_play_time = DateTime::MinValue();
    // The held data and the reply point at the same new play.
    held.play_round_data = round_play;

    reply.season_idx = play.season_idx;
    reply.round_idx = play.round_idx;
    reply.update_enter_count = play.enter_count;
    reply.update_enter_time = play.last_enter_time;
    reply.play_date_reset = true;
    reply.play_round_data = round_play;
    peer.Send(reply);
}

void DeckSave(Peer& peer, const C2G_ArenaLabDeckSave& request) {
    G2C_ArenaLabDataGetAck& held = ArenaLabHeld(peer);
    G2C_ArenaLabDeckSaveAck reply;
    reply.result = CheckOpen(held, request.season_idx, request.round_idx, peer.GetServer().Now());
    if (reply.result == eResult::Success) {
        const auto cards = ShareList(request.selected_card_list);
        // CheckOpen gives Success only when season_data is set, so it can be dereferenced here.
        const CS_ArenaLabSeasonData& season = *held.season_data;
        // A deck is kept only while a play is under way and when both season checks return 0. On a
        // refusal the deck saved before stays as it was.
        if (!held.play_round_data || season.CheckValidCards(cards) != 0 ||
            season.CheckValidMode(request.mode_point, cards) != 0) {
            reply.result = eResult::InvalidPlayData;
        } else {
            PlayData(held).card_list = cards;
            PlayData(held).mode_point = request.mode_point;
        }
    }
    peer.Send(reply);
}

// The stand-in finds its rival at once, so a cancel always comes in time.
void SearchCancel(Peer& peer, const C2G_ArenaLabSearchCancel&) {
    G2C_ArenaLabSearchCancelAck reply;
    reply.cancel_complete = true;
    peer.Send(reply);
}

// The row of the round's table for a number of wins: the largest that the wins reach.
Shared<CS_RankRewardItemData> RowForWins(const CS_RankRewardData& table, int wins) {
    // With rows for 0, 3 and 7 wins, 5 wins give the row for 3, in whatever order the table lists
    // them. Null when the wins reach no row.
    Shared<CS_RankRewardItemData> found;
    for (const auto& row : OrEmpty(table.item_list)) {
        if (row->rank_value <= wins && (!found || row->rank_value > found->rank_value)) found = row;
    }
    return found;
}

// There is no CheckOpen here, so a reward can still be collected after its round or season has
// closed. The ArenaLabHeld call may itself have just moved the play to play_round_data_prev, which
// is why both places are searched.
void RoundReward(Peer& peer, const C2G_ArenaLabRoundReward& request) {
    G2C_ArenaLabDataGetAck& held = ArenaLabHeld(peer);
    G2C_ArenaLabRoundRewardAck reply;
    const auto matches = [&](const Shared<CS_ArenaLabPlayRoundData>& round) {
        return round && round->season_idx == request.season_idx && round->round_idx == request.round_idx &&
               round->play_idx == request.play_idx;
    };
    Shared<CS_ArenaLabPlayRoundData> round;
    if (matches(held.play_round_data)) {
        round = held.play_round_data;
        reply.result = eResult::Success;
    } else if (matches(held.play_round_data_prev)) {
        round = held.play_round_data_prev;
        reply.result = eResult::SuccessPrevRoundReward;
    } else {
        reply.result = eResult::InvalidPlayData;
        return peer.Send(reply);
    }
    reply.win_count = round->win_count;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    const auto table = RoundRewards(peer);
    // Without a table or a fitting row nothing is granted, yet the reply still carries the win
    // count and an empty apply data.
    if (const auto row = table ? RowForWins(*table, round->win_count) : nullptr) {
        Player player(peer);
        reply.real_reward_list = player.Grant(row->reward_data_list, *reply.reward_apply_data);
    }
    // Clearing the play that was paid makes a repeated request end in InvalidPlayData instead of a
    // second grant. enter_count is kept, so another entry in the same round counts on towards the
    // paid ones.
    if (reply.result == eResult::Success) {
        held.play_round_data = nullptr;
        if (held.play_data) held.play_data->last_enter_time = DateTime::MinValue();
    } else {
        held.play_round_data_prev = nullptr;
    }
    peer.Send(reply);
}

void Ranking(Peer& peer, const C2G_ArenaLabGetUserRanking& request) {
    const CS_ArenaLabUserPage& all = Rankers(peer);
    G2C_ArenaLabGetUserRankingAck reply;
    reply.page_data = MakeShared<CS_ArenaLabUserPage>();
    reply.page_data->current_page = request.request_page;
    // A page past the last, up to the largest number, lists nobody.
    const int64_t first = FirstRowOfPage(request.request_page, kRankersPerPage);
    // The last page may be short: with 12 rankers and first at 10, rows 10 and 11 are listed.
    for (int64_t i = first; i < std::min<int64_t>(first + kRankersPerPage, all.user_list.Count()); ++i)
        reply.page_data->user_list.Add(all.user_list[static_cast<int>(i)]);
    const G2C_ArenaLabDataGetAck& held = ArenaLabHeld(peer);
    // The player's own line shows the play under way, or else the one whose reward still waits;
    // with neither, my_data stays unset.
    if (held.play_round_data || held.play_round_data_prev) {
        const auto& round = held.play_round_data ? held.play_round_data : held.play_round_data_prev;
        reply.my_data = MakeShared<_P_ArenaLabMyRanking>();
        reply.my_data->win_count = round->win_count;
        // One more than the rankers with strictly more wins, over the whole list and not just the
        // page. Against 9, 7 and 7 wins, a player with 7 is placed 2nd.
        int64_t place = 1;
        for (const auto& ranker : all.user_list) place += ranker->win_count > round->win_count ? 1 : 0;
        reply.my_data->ranking = place;
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(Enter);
    routes.On(DeckSave);
    routes.On(SearchCancel);
    routes.On(RoundReward);
    routes.On(Ranking);
});

}  // namespace

G2C_ArenaLabDataGetAck& ArenaLabHeld(Peer& peer) {
    return ArenaLabHeld(peer.GetServer(), peer.GetAccount());
}

// The calendar has no timer here: it catches up whenever the held data is asked for, and the
// changes are written into the account's section. Code that reads the season or round should
// therefore come through this function.
G2C_ArenaLabDataGetAck& ArenaLabHeld(Server& server, Account& account) {
    G2C_ArenaLabDataGetAck& held = account.Section<G2C_ArenaLabDataGetAck>("arena_lab");
    const DateTime now = server.Now();
    // These raw pointers stay good throughout, since CloseRound does not replace season_data or
    // round_data.
    CS_ArenaLabSeasonData* season = held.season_data.Get();
    CS_ArenaLabRoundData* round = held.round_data.Get();
    // During the break the finished season stays in place, so CheckOpen answers SeasonClosed. A
    // next start of MinValue means that no season follows.
    if (season && now >= season->finish_time && season->next_season_start_time != DateTime::MinValue() &&
        now >= season->next_season_start_time) {
        CloseRound(held);
        season->season_idx += 1;
        // The new dates follow from the old schedule and not from the current time, so a late
        // visit does not shift them. The old next start must be read here before it is overwritten
        // two lines below.
        season->start_time = season->next_season_start_time;
        season->finish_time = season->start_time.AddDays(kSeasonDays);
        season->next_season_start_time = season->finish_time.AddDays(kSeasonBreakDays);
        if (round) {
            // Round numbers start again with the season. If the season opened ten days ago, the
            // loop below then moves on to round 2, which runs from day 7 to day 14.
            round->round_idx = 1;
            round->begin_time = season->start_time;
            round->end_time = round->begin_time.AddDays(kRoundDays);
            round->next_begin_time = round->end_time;
        }
    }
    // One pass for each round missed, until the current one is reached or no next round is set.
    while (round && now >= round->end_time && round->next_begin_time != DateTime::MaxValue() &&
           now >= round->next_begin_time) {
        CloseRound(held);
        round->round_idx += 1;
        round->begin_time = round->next_begin_time;
        round->end_time = round->begin_time.AddDays(kRoundDays);
        // The round that reaches the season's end gets MaxValue, which stops the loop. In a season
        // of 28 days, round 3 ends on day 21 and leads to round 4, which ends on day 28 and has no
        // successor.
        round->next_begin_time =
            season && round->end_time >= season->finish_time ? DateTime::MaxValue() : round->end_time;
    }
    return held;
}

// Builds the card from the season's offer: level and enchant come from the offer's entry, and the
// deck's card supplies only its number and deck group. Null when there is no season or offer, or
// when the offer does not list the card.
Shared<CS_ArenaLabCardBaseData> LentCard(Peer& peer, const CS_ArenaLabPlayCardData& card) {
    const G2C_ArenaLabDataGetAck& held = ArenaLabHeld(peer);
    const auto& offer = held.season_data ? held.season_data->card_equip_offer_data : nullptr;
    if (!offer) return nullptr;
    const auto lent = OrEmpty(offer->static_list).Find([&](const auto& entry) {
        return entry->_type == eREWARD_TYPE::CardIDN && entry->values.Contains(card.card_idn);
    });
    if (!lent) return nullptr;
    const auto entry = MakeShared<CS_ArenaLabCardBaseData>();
    entry->card_idn = card.card_idn;
    entry->level = lent->level;
    entry->enchant = lent->enchant;
    // Called once number, level and enchant are set on the entry.
    GameCalculator::Instance().CalcCardAbility(*entry);
    entry->group_deck_idx = card.deck_group_idx;
    return entry;
}

CS_ArenaLabPlayRoundData CountLabBattle(Peer& peer, bool won) {
    G2C_ArenaLabDataGetAck& held = ArenaLabHeld(peer);
    // If the round ended while the battle was being fought, ArenaLabHeld has just closed it: the
    // result is not counted, and the caller gets a default record.
    if (!held.play_round_data) return {};
    CS_ArenaLabPlayRoundData& round = *held.play_round_data;
    (won ? round.win_count : round.defeat_count) += 1;
    round.last_play_time = peer.GetServer().Now();
    // Returned by value, so the caller holds a copy of the tally that later changes to the held
    // round do not touch.
    return round;
}

}  // namespace zqd::standin

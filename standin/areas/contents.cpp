// The doors to the game modes: portal lists, the arena lab with its ban vote and the U-events.

#include "base/shared_list.h"
#include "net/packets/arena.h"
#include "net/packets/arena_lab.h"
#include "net/packets/duel.h"
#include "net/packets/dungeon.h"
#include "net/packets/event.h"
#include "standin/accounts.h"
#include "standin/areas/arena_lab.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// A list that the account holds as the reply's, sent whole.
template <class Reply>
Reply Held(Peer& peer, const std::string& section) {
    // Returned by value, so a caller that fills in a missing list changes its own reply and not
    // what the account holds.
    return peer.GetAccount().Section<Reply>(section);
}

void DungeonPortals(Peer& peer, const C2G_DungeonPortalListGet&) {
    auto reply = Held<G2C_DungeonPortalListGetAck>(peer, "dungeon_portals");
    // The client gets an empty list rather than a null one; the next two handlers do the same.
    if (!reply.portal_list) reply.portal_list = ShareList<Shared<CS_PortalData>>();
    peer.Send(reply);
}

void ArenaPortals(Peer& peer, const C2G_ArenaPortalListGet&) {
    auto reply = Held<G2C_ArenaPortalListGetAck>(peer, "arena_portals");
    if (!reply.portal_list) reply.portal_list = ShareList<Shared<CS_PortalData>>();
    peer.Send(reply);
}

void UEvents(Peer& peer, const C2G_UEventListGet&) {
    auto reply = Held<G2C_UEventListGetAck>(peer, "uevents");
    if (!reply.event_list) reply.event_list = ShareList<Shared<CS_UEventListData>>();
    peer.Send(reply);
}

// Hands on a reference, so the votes that BanVote changes are changed in the held data itself.
G2C_ArenaLabDataGetAck& ArenaLab(Peer& peer) {
    return ArenaLabHeld(peer);
}

// Sends what was asked for, and whatever the client holds of an older season or round.
void ArenaLabData(Peer& peer, const C2G_ArenaLabDataGet& request) {
    using Ask = eArenaLabDataReqFlag;
    using Reset = eArenaLabDataResFlag;
    const G2C_ArenaLabDataGetAck& held = ArenaLab(peer);
    const auto asks = [&](Ask flag) { return HasAnyFlag(request.req_flags, flag); };
    // An index of 0 never counts as out of date, for the season or the round. A request with round
    // 5 while round 6 is held makes new_round true, and the round, play round, play and ban vote
    // data then go out even with no flag set.
    const bool new_season =
        held.season_data && request.season_idx != 0 && request.season_idx != held.season_data->season_idx;
    const bool new_round = held.round_data && request.round_idx != 0 && request.round_idx != held.round_data->round_idx;

    G2C_ArenaLabDataGetAck reply;
    reply.maintenance_data = held.maintenance_data;
    if (asks(Ask::ReqSeasonData) || new_season) {
        reply.season_data = held.season_data;
        reply.res_flags |= Reset::ResetSeasonData;
    }
    if (asks(Ask::ReqRoundData) || new_season || new_round) {
        reply.round_data = held.round_data;
        reply.res_flags |= Reset::ResetRoundData;
    }
    if (asks(Ask::ReqPlayRoundData) || new_round) {
        reply.play_round_data = held.play_round_data;
        reply.play_round_data_prev = held.play_round_data_prev;
        reply.res_flags |= Reset::ResetPlayRoundData;
    }
    if (asks(Ask::ReqPlayData) || new_round) {
        reply.play_data = held.play_data;
        reply.res_flags |= Reset::ResetPlayData;
    }
    if (asks(Ask::ReqBanVoteData) || new_round) {
        // The empty list stands in for a missing one in the reply alone; the held data stays as it
        // was.
        reply.ban_vote_list = held.ban_vote_list ? held.ban_vote_list : ShareList<Shared<CS_ArenaLabBanCardVoteData>>();
        reply.res_flags |= Reset::ResetBanVoteData;
    }
    if (asks(Ask::ReqRoundTimes)) {
        reply.round_time_list = held.round_time_list;
        reply.res_flags |= Reset::ResetRoundTimes;
    }
    peer.Send(reply);
}

// A negative count reads as 0, so it cannot lower the total that BanVote compares with the
// maximum.
int VotesOf(const CS_ArenaLabBanCardVoteData& vote) {
    return vote.vote_count > 0 ? vote.vote_count : 0;
}

// Casts, withdraws or moves one of the player's votes of the round; the reply names each card whose count changed.
void BanVote(Peer& peer, const C2G_ArenaLabBanCardVote& request) {
    using Result = eArenaLabResultType;
    G2C_ArenaLabDataGetAck& held = ArenaLab(peer);
    G2C_ArenaLabBanCardVoteAck reply;
    const DateTime now = peer.GetServer().Now();

    auto& votes = held.ban_vote_list;
    if (!votes) votes = ShareList<Shared<CS_ArenaLabBanCardVoteData>>();
    const auto vote_of = [&](int card_idn) {
        return votes->Find([&](const auto& vote) { return vote->ban_card_idn == card_idn && VotesOf(*vote) > 0; });
    };
    // One card may hold several votes, so counts are added up, not rows: cards with 2 and 1 votes
    // make 3.
    int cast = 0;
    for (const auto& vote : *votes) cast += VotesOf(*vote);

    if (!held.season_data || held.season_data->season_idx != request.season_idx ||
        now >= held.season_data->finish_time) {
        // At the finish time itself the season is already closed, as the round is at its end time.
        // Once the round check has passed, round_data is known to be set, which the maximum check
        // relies on.
        reply.result = Result::SeasonClosed;
    } else if (!held.round_data || held.round_data->round_idx != request.round_idx ||
               now >= held.round_data->end_time) {
        reply.result = Result::RoundClosed;
    } else if (request.cancel_ban_card_idn != 0 && !vote_of(request.cancel_ban_card_idn)) {
        reply.result = Result::InvalidPlayData;
    } else if (request.ban_card_idn != 0 && request.cancel_ban_card_idn == 0 && cast >= held.round_data->max_ban_vote) {
        // Only a plain vote is held to the maximum. With 3 allowed and 3 cast, a new vote is
        // refused, but a request that also names a card to withdraw from goes through, since the
        // total stays 3.
        reply.result = Result::BanVoteMax;
    } else {
        // A request that names neither card also gets here and succeeds with an empty list.
        reply.result = Result::Success;
        if (const auto withdrawn = request.cancel_ban_card_idn ? vote_of(request.cancel_ban_card_idn) : nullptr) {
            withdrawn->vote_count -= 1;
            const auto change = MakeShared<CS_ArenaLabVoteBanCard>();
            change->card_idn = withdrawn->ban_card_idn;
            change->vote_count = VotesOf(*withdrawn);
            reply.vote_card_list.Add(change);
        }
        if (request.ban_card_idn != 0) {
            // Searched without regard to the count, so a row that the withdrawal has just brought
            // to 0 is used again instead of being doubled.
            Shared<CS_ArenaLabBanCardVoteData> vote =
                votes->Find([&](const auto& held_vote) { return held_vote->ban_card_idn == request.ban_card_idn; });
            if (!vote) {
                vote = MakeShared<CS_ArenaLabBanCardVoteData>();
                vote->ban_card_idn = request.ban_card_idn;
                votes->Add(vote);
            }
            vote->vote_count = VotesOf(*vote) + 1;
            const auto change = MakeShared<CS_ArenaLabVoteBanCard>();
            change->card_idn = vote->ban_card_idn;
            change->vote_count = vote->vote_count;
            reply.vote_card_list.Add(change);
        }
        // Emptied rows go only after both steps. Moving a card's single vote to the same card
        // takes its count from 1 to 0 and back to 1, so the row stays, and the reply names the
        // card twice, with 0 and then 1.
        votes->RemoveAll([](const auto& vote) { return VotesOf(*vote) == 0; });
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(DungeonPortals);
    routes.On(ArenaPortals);
    routes.On(UEvents);
    routes.On(ArenaLabData);
    routes.On(BanVote);
});

}  // namespace

}  // namespace zqd::standin

// The raid tutorial's companions: the leader of a private room may seat companions of the server's at its other
// positions; each sits under an index made from the leader's, so that only the leader can ready it.

#include "standin/areas/tutorial_raid.h"

#include "base/checked.h"
#include "standin/player.h"
#include "standin/raid_rooms.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

void SeatCompanion(Peer& peer, const C2CS_RaidRoomAIAdd& request) {
    const int64_t owner = Player(peer).State().player_idx;
    const Shared<P_RaidRoomEnterData> room = FindRaidRoom(peer.GetServer(), request.raid_key);
    if (!room || !room->IsLeader(owner) || room->room_type != eRAID_ROOM_TYPE::Private)
        Refuse("Only a private room's leader seats companions.");
    if (request.player_idx != owner || request.position < 2 || request.position > room->max_user)
        Refuse("There is no such seat for a companion.");
    if (room->raid_player_list.Exists([&](const auto& member) { return member->position == request.position; })) return;
    // The companions, by position from 2.
    const RaidCompanion& companion = kRaidCompanions[(request.position - 2) % std::size(kRaidCompanions)];
    const auto member = MakeShared<CS_RaidPlayer>();
    member->player_idx = CompanionIndex(owner, request.position);
    member->position = request.position;
    member->user_nickname = companion.nickname;
    member->card_idn = companion.card_idn;
    member->level = 30;
    member->user_state = eRAID_USER_STATE::GuideAIJoin;
    room->raid_player_list.Add(member);
    CompanionEntered(peer, *room, member);
}

const Area kArea([](Routes& routes) { routes.On(SeatCompanion); });

}  // namespace

int64_t CompanionIndex(int64_t owner_player_idx, int position) {
    return -(owner_player_idx * 10 + position);
}

bool IsCompanionOf(const CS_RaidPlayer& member, int64_t owner_player_idx) {
    return member.player_idx < 0 && member.player_idx == CompanionIndex(owner_player_idx, member.position);
}

}  // namespace zqd::standin

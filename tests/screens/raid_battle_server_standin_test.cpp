#include <set>
#include <utility>

#include "client/network_content.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/content_server.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "player/player_data.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

// The stand-in's raid battle server, spoken to packet by packet, in a room of the player's own.
class RaidBattleServerStandinTest : public OnlineTest {
protected:
    RaidBattleServerStandinTest() {
        LogIn();
        C2G_RaidRoomCreate create;
        create.raid_idn = 1;
        create.stage = 1;
        create.room_type = eRAID_ROOM_TYPE::Public;
        const auto created = Ask<G2C_RaidRoomCreateAck>(create);
        const CS_RaidRoomConnectionData& connection = *created.raid_room_connection.Get();
        key_ = connection.raid_key;
        NetworkContent& content = NetworkContent::Instance();
        content.ConnectContent(eContentServerFlags::Raid, connection.host_name, connection.port, key_);
        PumpUntil([&] { return content.IsConnected(eContentServerFlags::Raid); });
        C2CS_RaidRoomEnter join;
        join.raid_key = key_;
        join.player_idx = PlayerData::Instance().AccountPlayerIdx();
        join.card_idn = 1;
        join.account_level = PlayerData::Instance().AccountLevel();
        EXPECT_TRUE(AskContent<CS2C_RaidRoomEnterAck>(eContentServerFlags::Raid, join).is_success);
        C2CS_RaidBattleEnter enter;
        enter.raid_key = key_;
        enter.card_data = MakeShared<CS_AttributeCardBaseData>();
        enter.card_data->card_idn = 1;
        const auto entered = AskContent<CS2C_RaidBattleEnterAck>(eContentServerFlags::Raid, enter);
        for (const auto& monster : entered.monster_card_list) steps_ = std::max<int>(steps_, monster->stage_step);
    }

    int64_t key_ = 0;
    int steps_ = 0;
};

// A state names its card by the side's battle index and the card's place, so the states of the raid's later steps must
// not come along: they would overwrite the cards that fight now.
TEST_F(RaidBattleServerStandinTest, AReconnectBringsTheStateOfEachCardOnTheBoardOnce) {
    ASSERT_GE(steps_, 2) << "the sample raid has one step only, so the fault cannot show";
    bool begun = false;
    NetworkHandler::Instance().Add_CS2C_Handler(Bind(&listener_, [&](const CS2C_BattleActionNotify&) { begun = true; }),
                                                false);
    C2CS_BattleBegin begin;
    begin.battle_mode = eBattleMode::Raid;
    begin.battle_key = key_;
    NetworkContent::Instance().SendPacket(begin, eContentServerFlags::Raid);
    PumpUntil([&] { return begun; });

    C2CS_BattleReconnent reconnect;
    reconnect.battle_mode = eBattleMode::Raid;
    reconnect.battle_key = key_;
    const auto reconnected = AskContent<CS2C_BattleReconnentAck>(eContentServerFlags::Raid, reconnect);
    ASSERT_TRUE(reconnected.is_success);
    std::set<std::pair<int, int>> places;
    for (const auto& state : OrEmpty(reconnected.card_state_sync_list)) {
        EXPECT_TRUE(places.emplace(state->battle_deck_idx, state->card_idx).second)
            << "two states for card " << int(state->card_idx) << " of side " << int(state->battle_deck_idx);
        EXPECT_LE(state->hp, state->hp_max)
            << "card " << int(state->card_idx) << " of side " << int(state->battle_deck_idx);
    }
    EXPECT_GE(places.size(), 2u) << "the player's card and the first step's enemies";
}

}  // namespace
}  // namespace zqd

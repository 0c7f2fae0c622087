// A mercenary costs its price less the player's running discounts on all mercenaries and on those of the battle's
// kind, together, as the client reckons the price that it lets the player hire at; a discount that has run out, or one
// of another kind of battle, takes nothing off.
#include "base/files.h"
#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

// The sample's mercenaries ask 1,500 (9001), 800 (9002) and 300 (9003) gold.
constexpr int64_t kDain = 9001;

class MercenaryPrices : public EarlierRuns {
protected:
    // A player of its own whose account holds these buffs, each "TYPE VALUE END-DAY END-TIME".
    void Holding(const std::string& device, std::initializer_list<const char*> buffs) {
        std::string listed;
        for (const char* buff : buffs) {
            const List<std::string> words = Split(buff, ' ');
            listed += Format(R"({0}{{"update_type": "Add", "from_type": "Event", "buff_type": "{1}", "buff_value": {2},
                "end_time": "{3} {4}"}})",
                             listed.empty() ? "" : ",", words[0], words[1], words[2], words[3]);
        }
        WriteFileAtomically(JoinPath(folder / "state", "account-" + device + ".json"),
                            Format(R"({{"sample": "wanderer", "own_player": true, "sections": {{
                "update_check": {{"game_buff_list": [{0}]}}}}}})",
                                   listed));
    }
    int Gold(const std::string& device) { return SignIn(device).point_data->gold; }
};

TEST_F(MercenaryPrices, AreTheirGoldLessTheRunningDiscountsOfAllMercenariesAndOfTheBattlesKind) {
    struct Case {
        const char* device;
        std::initializer_list<const char*> buffs;
        int paid;
    };
    // The stand-in's clock stands at 2030-05-01 12:00.
    const Case cases[] = {
        {"plain", {}, 1'500},
        {"all", {"AllMercenaryDiscount 20 2030-06-01 00:00:00"}, 1'200},
        {"together",
         {"AllMercenaryDiscount 20 2030-06-01 00:00:00", "WorldDungeonMercenaryDiscount 15 2030-06-01 00:00:00"},
         975},
        {"elsewhere", {"EventDungeonMercenaryDiscount 50 2030-06-01 00:00:00"}, 1'500},
        {"run_out", {"AllMercenaryDiscount 20 2030-05-01 11:00:00"}, 1'500},
        {"whole", {"AllMercenaryDiscount 100 2030-06-01 00:00:00"}, 0},
    };
    for (const Case& each : cases) Holding(each.device, each.buffs);
    StartAgain();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.device);
        const int before = Gold(each.device);
        C2G_WorldDungeonStageStart start = StageStart(1, 1);
        start.support_select = MakeShared<CS_SupportSelectData>();
        start.support_select->supporter_type = eSUPPORTER_TYPE::Mercenary;
        start.support_select->supporter_idx = kDain;
        const auto started = Ask(each.device, start, Replies<G2C_WorldDungeonStageStartAck>(each.device));
        ASSERT_EQ(started.result, eWorldDungeonStageStartAckResult::Success);
        ASSERT_TRUE(started.ack_data && started.ack_data->support_card) << "the mercenary comes";
        EXPECT_EQ(before - Gold(each.device), each.paid);
    }
    EXPECT_EQ(run->TakeErrors(), "");
}

}  // namespace
}  // namespace zqd::standin

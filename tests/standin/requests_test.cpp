#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST_F(StandinTest, AClientGetsOnlyTheTablesInWhichItIsBehind) {
    ServedTables::LoadBundled();
    const auto versions = ConfigManager::Instance().GetTBLVersionList();
    const int bundled_version = SkillInfoManager::Instance().GetVersion();
    versions->Find([](const auto& table) { return table->tbl_id == "TBL_Skill"; })->version -= 1;

    std::vector<G2C_TBLDataUpdateNotify> chunks;
    game.Keep(chunks);
    Server server;
    const auto pump_until = [&](auto done) {
        for (int frame = 0; frame < 1000 && !done(); ++frame) {
            game.Update();
            server.Wait();
            server.Poll();
        }
    };
    game.ConnectTo(kHost, server.Ports().game, server.IssueKey(ServerKind::Game));
    pump_until([&] { return game.events.size() == 2; });

    ServedTables tables;
    tables.Replace(R"(<DataList data_id="TBL_UseItem" version="99"><Row IDN="7" ID="Tonic"/></DataList>)");
    tables.SendNewer(*server.Peers(ServerKind::Game).First(), versions);
    pump_until([&] { return !chunks.empty() && chunks.back().is_endoflist; });
    EXPECT_GT(chunks.size(), 2u);

    ServedTables::LoadBundled();
    ConfigManager::Instance().LoadConfig("TBL_Skill", R"(<DataList data_id="TBL_Skill"/>)");
    for (const auto& chunk : chunks) {
        EXPECT_THAT(chunk.tbl_data->tbl_id, testing::AnyOf("TBL_Skill", "TBL_UseItem"));
        ConfigManager::Instance().ReloadTBLData(chunk.tbl_data, chunk.total_count, chunk.is_endoflist);
    }
    EXPECT_EQ(SkillInfoManager::Instance().GetVersion(), bundled_version);
    EXPECT_EQ(VRL::DataListManager::Instance().GetVersion("TBL_UseItem"), 99);
}

// A shop's purchase before the login is the client's bad request, which the stand-in keeps apart from its own errors.
TEST_F(Program, APurchaseBeforeTheLoginIsTheClientsBadRequest) {
    EnterGame();
    Ask(C2G_ItemShopPurchase());
    EXPECT_THAT(game.events.back(), HasSubstr("101 The connection has not logged in"));
    EXPECT_EQ(standin.Command("errors"), "");
    EXPECT_THAT(standin.TakeErrors(), AllOf(HasSubstr("bad requests: the Game server, connection "),
                                            HasSubstr(": C2G_ItemShopPurchase: The connection has not logged in")));
}

TEST_F(Program, AUseItemFiredInABattleIsUsedUp) {
    std::vector<G2C_UseItemUseAck> uses;
    game.Keep(uses);
    EnterGame("veteran");
    C2G_UseItemUse use;
    use.useitem_idn = 8;
    for (int i = 0; i < 3; ++i) Ask(use);
    std::vector<int> counts;
    for (const G2C_UseItemUseAck& ack : uses) counts.push_back(ack.update_count);
    EXPECT_THAT(counts, ElementsAre(1, 0, 0));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A raid reward request for a raid that is not there is refused with its reason, and is no fault of the stand-in;
// a room opened for a stage that is not there is refused with its own.
TEST_F(Program, ARewardRequestForAnUnknownRaidIsRefusedWithItsReason) {
    std::vector<std::string> ends;
    ContentServerHooks hooks;
    const Trackable owner;
    hooks.on_raid_disconnected = Bind(&owner, [&](ContentServer&, int code, const std::string& text) {
        ends.push_back(Format("{0} {1}", code, text));
    });
    ContentServer raid("Local", Configuration(), eContentServerFlags::Raid, {.version = "1.2"}, hooks);
    const auto ask = [&](const auto& request) {
        raid.ConnectTo(kHost, standin.Ports().content, Parse<int64_t>(standin.Command("key content")), 7, 2, "English");
        for (int frame = 0; frame < 6; ++frame) {
            raid.Update();
            standin.Sync();
        }
        raid.SendPacket(request);
        for (int frame = 0; frame < 6; ++frame) {
            raid.Update();
            standin.Sync();
        }
    };
    C2CS_RaidBattleRewardReady ready;
    ready.raid_key = 4242;
    ask(ready);
    C2CS_RaidBattleRewardSelect select;
    select.raid_key = 4243;
    ask(select);
    EXPECT_THAT(ends, ElementsAre("101 There is no raid room of key 4242.",
                                  "101 There is no reward choice of raid key 4243 on this connection."));
    std::string refusal;
    try {
        standin.Command("room 1 99");
    } catch (const Error& failure) {
        refusal = failure.what();
    }
    EXPECT_THAT(refusal, HasSubstr("There is no stage 99 of raid 1"));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A make that cannot be finished leaves the account as it was, also when it had made and paid for a material on the
// way: the Heartwood Staff makes the tempered steel it lacks from iron and oak, and then finds too few moon crystals.
TEST_F(Program, AMakeThatCannotFinishLeavesEveryMaterial) {
    EnterGame("veteran");
    auto& sold = game.Kept<G2C_EquipmentSellAck>();
    C2G_EquipmentSell sell;
    sell.equipment_idn = 405;
    sell.count = 8;
    Ask(sell, sold);
    ASSERT_EQ(sold.size(), 1u);
    ASSERT_EQ(sold[0].equipment_count, 1);
    C2G_EquipmentComposite make;
    make.equipment_idn = 105;
    Ask(make);
    EXPECT_THAT(game.events.back(), HasSubstr("101 Not enough to make that item."));
    EnterGame("veteran");
    for (const auto& [idn, owned] : {std::pair(401, 40), std::pair(402, 25), std::pair(404, 2)}) {
        sell.equipment_idn = idn;
        sell.count = 1;
        Ask(sell, sold);
        EXPECT_EQ(sold.back().equipment_count, owned - 1) << idn;
    }
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Numbers at the ends of their fields are answered as any other out of range: a page of the hall of fame or of a
// ranking past the last lists nobody and a hall of fame's names the row asked for, a floor below the first has no
// climbers, and more sweeps than a day allows are refused by its count.
TEST_F(Program, TheLargestNumbersAreOutOfRangeAsOthersAre) {
    EnterGame("veteran");
    auto& arena = game.Kept<G2C_HallOfFameArenaAck>();
    auto& duel = game.Kept<G2C_HallOfFameDuelAck>();
    auto& tower = game.Kept<G2C_HallOfFameSoulTowerAck>();
    auto& rankings = game.Kept<G2C_ArenaLabGetUserRankingAck>();
    auto& floors = game.Kept<G2C_SoulTower_2_FloorRankGetAck>();
    auto& sweeps = game.Kept<G2C_WorldDungeonSweepDirectAck>();
    for (const int last_row : {1000, INT32_MAX}) {
        C2G_HallOfFameArena arena_page;
        arena_page.last_row = last_row;
        Ask(arena_page, arena);
        C2G_HallOfFameDuel duel_page;
        duel_page.last_row = last_row;
        Ask(duel_page, duel);
        C2G_HallOfFameSoulTower tower_page;
        tower_page.last_row = last_row;
        Ask(tower_page, tower);
        ASSERT_FALSE(arena.empty() || duel.empty() || tower.empty()) << last_row;
        EXPECT_THAT(OrEmpty(arena.back().info_list), IsEmpty()) << last_row;
        EXPECT_THAT(OrEmpty(duel.back().info_list), IsEmpty()) << last_row;
        EXPECT_THAT(OrEmpty(tower.back().info_list), IsEmpty()) << last_row;
        EXPECT_EQ(arena.back().last_row, last_row);
    }
    C2G_ArenaLabGetUserRanking page;
    page.request_page = INT32_MAX;
    Ask(page, rankings);
    ASSERT_EQ(rankings.size(), 1u);
    ASSERT_TRUE(rankings[0].page_data);
    EXPECT_THAT(rankings[0].page_data->user_list, IsEmpty());
    C2G_SoulTower_2_FloorRankGet floor;
    for (const int number : {0, INT32_MIN}) {
        floor.floor = number;
        Ask(floor, floors);
        ASSERT_FALSE(floors.empty()) << number;
        EXPECT_THAT(OrEmpty(floors.back().rank_list), IsEmpty()) << number;
    }
    C2G_WorldDungeonSweepDirect sweep;
    sweep.dungeon_idn = 1;
    sweep.stage_idx = 1;
    sweep.difficulty = eDUNGEON_DIFFICULTY::Hard;
    sweep.sweep_count = INT32_MAX;
    Ask(sweep, sweeps);
    ASSERT_EQ(sweeps.size(), 1u);
    EXPECT_EQ(sweeps[0].result, eWorldDungeonStageStartAckResult::StageLimitCount);
    EXPECT_EQ(sweeps[0].daily_play_count, 2);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A ranking of a raid that is no guild crack boss, and the recharge of a currency that no account keeps, are refused as
// the client's fault, and the stand-in answers them again as before.
TEST_F(Program, AnUnknownCrackBossOrCurrencyIsRefused) {
    const auto ranking = [](int raid_idn) {
        C2G_GuildCrackBossGuildRankGet request;
        request.raid_idn = raid_idn;
        request.get_raid_state = true;
        return request;
    };
    const auto charge = [](ePOINT_TYPE type) {
        C2G_PointAutoCharge request;
        request.point_type = type;
        return request;
    };
    const struct {
        std::function<void()> ask;
        const char* refusal;
    } cases[] = {
        {[&] { Ask(ranking(999)); }, "101 There is no such crack boss raid."},
        {[&] { Ask(ranking(1)); }, "101 There is no such crack boss raid."},  // a raid of rooms
        {[&] {
             C2G_GuildCrackBossBattleUserRankGet fighters;
             fighters.raid_idn = INT32_MIN;
             Ask(fighters);
         },
         "101 There is no such crack boss raid."},
        {[&] { Ask(charge(ePOINT_TYPE::None)); }, "101 There is no such currency."},
        {[&] { Ask(charge(static_cast<ePOINT_TYPE>(250))); }, "101 There is no such currency."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.refusal);
        EnterGame("veteran");
        each.ask();
        EXPECT_THAT(game.events.back(), HasSubstr(each.refusal));
    }
    EnterGame("veteran");
    std::vector<G2C_GuildCrackBossGuildRankGetAck> rankings;
    std::vector<G2C_PointAutoChargeAck> charges;
    game.Keep(rankings);
    game.Keep(charges);
    Ask(ranking(5), rankings);
    ASSERT_EQ(rankings.size(), 1u);
    EXPECT_TRUE(rankings[0].boss_raid_state);
    Ask(charge(ePOINT_TYPE::SP), charges);
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_EQ(charges[0].point_type, ePOINT_TYPE::SP);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A sale or dissolution of many items that names one it cannot take, here one named twice, takes none of them: the
// player keeps all that the refusal leaves it with, and sells them afterwards for their whole price.
TEST_F(Program, AListThatCannotGoWholeTakesNothing) {
    auto& items = game.Kept<G2C_UseItemSellPackageAck>();
    auto& pieces = game.Kept<G2C_CardPieceSellPackageAck>();
    auto& dissolved = game.Kept<G2C_EquipmentDissolvePackageAck>();
    C2G_UseItemSellPackage item_list;
    C2G_CardPieceSellPackage piece_list;
    C2G_EquipmentDissolvePackage equipment_list;
    const auto ask_all = [&] {
        for (const auto& ask : std::initializer_list<std::function<void()>>{[&] { Ask(item_list, items); },
                                                                            [&] { Ask(piece_list, pieces); },
                                                                            [&] { Ask(equipment_list, dissolved); }}) {
            EnterGame("veteran");
            ask();
        }
    };
    item_list.useitem_idn_list = {1, 1};
    piece_list.cardpiece_idn_list = {22, 22};
    equipment_list.equipment_idn_list = {204, 204};
    ask_all();
    EXPECT_THAT(items, IsEmpty());
    EXPECT_THAT(pieces, IsEmpty());
    EXPECT_THAT(dissolved, IsEmpty());
    EXPECT_EQ(std::count_if(game.events.begin(), game.events.end(),
                            [](const std::string& event) { return event.starts_with("101 "); }),
              3);

    item_list.useitem_idn_list = {1};
    piece_list.cardpiece_idn_list = {22};
    equipment_list.equipment_idn_list = {204};
    ask_all();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(dissolved.size(), 1u);
    // 24 tonics at 50 gold, then 56 pieces at 150.
    EXPECT_EQ(items[0].update_gold, 248500 + 24 * 50);
    EXPECT_EQ(pieces[0].update_gold, 248500 + 24 * 50 + 56 * 150);
    EXPECT_THAT(dissolved[0].removed_equipment_idnx_list, ElementsAre(204));
    EXPECT_EQ(standin.TakeErrors(), "");
}

TEST_F(InProcess, UnknownRequestIsALoudError) {
    Start();
    game.SendPacket(C2G_TimeSync());
    game.ConnectTo(kHost, server->Ports().game, server->IssueKey(ServerKind::Game));
    Pump(game);
    EXPECT_THAT(game.events.back(), HasSubstr("101 C2G_TimeSync"));
    EXPECT_THAT(server->TakeErrors(), ElementsAre(HasSubstr("C2G_TimeSync")));
}

TEST_F(InProcess, ARefusedRequestIsLoggedWithItsReasonAndConnection) {
    Start();
    server->GetRoutes().On(C2G_TimeSync::kType, [](Peer&, const VRL::Packet&) { Refuse("Not now."); });
    LogCapture log;
    game.SendPacket(C2G_TimeSync());
    game.ConnectTo(kHost, server->Ports().game, server->IssueKey(ServerKind::Game));
    Pump(game);
    EXPECT_TRUE(log.Has("the Game server refuses C2G_TimeSync of 127.0.0.1:")) << Join("\n", log.warnings);
    EXPECT_TRUE(log.Has("(connection ")) << Join("\n", log.warnings);
    EXPECT_TRUE(log.Has("): Not now.")) << Join("\n", log.warnings);
}

// A request that needs a login, sent before it, is the peer's fault: it ends the connection and is kept with its
// connection among the bad requests, not among the stand-in's own errors, which name their connection too.
TEST_F(InProcess, ARequestBeforeTheLoginIsThePeersFaultAndAFailureNamesItsConnection) {
    Start();
    server->GetRoutes().On(C2G_TimeSync::kType, [](Peer& peer, const VRL::Packet&) { peer.GetAccount(); });
    server->GetRoutes().On(C2G_CouponInput::kType, [](Peer&, const VRL::Packet&) { throw Error("Broken."); });
    LogCapture log;
    game.SendPacket(C2G_TimeSync());
    game.ConnectTo(kHost, server->Ports().game, server->IssueKey(ServerKind::Game));
    Pump(game);
    EXPECT_THAT(game.events.back(), HasSubstr("101 The connection has not logged in"));
    const std::string connection = "the Game server, connection 1 from 127.0.0.1:";
    EXPECT_THAT(
        server->TakeBadRequests(),
        ElementsAre(AllOf(HasSubstr(connection), HasSubstr(": C2G_TimeSync: The connection has not logged in"))));
    EXPECT_THAT(server->TakeErrors(), IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
    EXPECT_TRUE(log.Has("a bad request on " + connection)) << Join("\n", log.warnings);

    Client<VRL::VersionKeyConnector> other("GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>);
    other.SendPacket(C2G_CouponInput());
    other.ConnectTo(kHost, server->Ports().game, server->IssueKey(ServerKind::Game));
    Pump(other);
    EXPECT_THAT(server->TakeErrors(), ElementsAre(AllOf(HasSubstr("the Game server, connection 2 from 127.0.0.1:"),
                                                        HasSubstr(": C2G_CouponInput: Broken."))));
    EXPECT_THAT(server->TakeBadRequests(), IsEmpty());
}

TEST_F(InProcess, FixedRepliesComeFromJsonAndAreCheckedAtTheStart) {
    const std::string file = folder / "data/replies/sample.json";
    WriteFileAtomically(file,
                        R"json({"C2G_TimeSync": {"G2C_TimeSyncAck": {"interval": "$(game)", "server_time": "now+1h"},
                                                   "G2C_CouponInputAck": {}}})json");
    Start();
    game.SendPacket(C2G_TimeSync());
    game.ConnectTo(kHost, server->Ports().game, server->IssueKey(ServerKind::Game));
    Pump(game);
    EXPECT_EQ(times.at(0).interval, server->Ports().game);
    EXPECT_EQ(times.at(0).server_time, server->Now().AddHours(1));
    EXPECT_EQ(coupons.size(), 1u);

    WriteFileAtomically(file, R"({"C2G_TimeSync": {"G2C_TimeSyncAck": {"intervall": 1}}})");
    EXPECT_THROW(Start(), Error);
}

}  // namespace
}  // namespace zqd::standin

// The stand-in's saves under many connections: the changes of a round are written once, on the writer's thread, and
// an answer leaves once what it tells of is written, without waiting for what it does not tell of.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/files.h"
#include "base/guards.h"
#include "base/json.h"
#include "base/partial_file.h"
#include "base/text.h"
#include "net/packets/account.h"
#include "net/packets/login_server.h"
#include "net/packets/packet_ids.h"
#include "standin/routes.h"
#include "standin/server.h"
#include "tests/support/standin/keeping_client.h"
#include "tests/support/temp_folder.h"

namespace zqd::standin {
namespace {

using GameClient = Client<VRL::VersionKeyConnector>;

constexpr const char* kHost = "127.0.0.1";

// A server in the test's own process, with none of the areas: each C2G_TimeSync raises the level of the account's
// "world" section, and each C2G_CouponInput only reads it.
class SavedAnswers : public testing::Test {
protected:
    SavedAnswers() {
        WriteFileAtomically(folder / "data/accounts/sample/world.json", R"({"user_level": 5})");
        server = std::make_unique<Server>(
            ServerOptions{.data_folder = folder / "data", .state_folder = folder / "state", .manual_clock = true});
        server->GetRoutes().On(C2G_TimeSync::kType, [](Peer& peer, const VRL::Packet&) {
            peer.GetAccount().Section<P_LoginV2Data>("world").user_level += 1;
            peer.Send(G2C_TimeSyncAck());
        });
        server->GetRoutes().On(C2G_CouponInput::kType, [](Peer& peer, const VRL::Packet&) {
            peer.GetAccount().Section<P_LoginV2Data>("world");
            peer.Send(G2C_CouponInputAck());
        });
    }
    ~SavedAnswers() override {
        PartialFile::SetWatch({});
        Area::All() = areas;
    }

    std::unique_ptr<GameClient> SignIn(const std::string& account) {
        auto client =
            std::make_unique<GameClient>("GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>);
        client->ConnectTo(kHost, server->Ports().game,
                          server->IssueKey(ServerKind::Game, &server->GetAccounts().Open(account, "sample")));
        for (int frame = 0; frame < 200 && client->events.size() < 2; ++frame) {
            client->Update();
            server->Wait();
            server->Poll();
        }
        EXPECT_THAT(client->TakeEvents(), testing::ElementsAre("connected", "verified"));
        return client;
    }
    // Until `done`, or a few seconds.
    template <class Done>
    void PumpUntil(const std::vector<GameClient*>& clients, Done done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            for (GameClient* client : clients) client->Update();
            server->Wait();
            server->Poll();
        }
    }
    int KeptLevel(const std::string& account) {
        const std::string file = folder / ("state/account-" + account + ".json");
        if (!FileExists(file)) return 0;
        return Json::Parse(ReadTextFile(file))["sections"]["world"]["user_level"].AsInt();
    }

    std::vector<Area::Setup> areas = std::exchange(Area::All(), {});
    TempFolder folder;
    std::unique_ptr<Server> server;
};

// Ten players of one account change it at once: the round that handles them writes the account once, and each of
// them hears its answer only once its change is in the file.
TEST_F(SavedAnswers, TheChangesOfARoundAreWrittenOnceBeforeTheirAnswersLeave) {
    std::vector<std::unique_ptr<GameClient>> players;
    std::vector<GameClient*> clients;
    std::vector<std::vector<G2C_TimeSyncAck>> answers(10);
    for (auto& kept : answers) {
        clients.push_back(players.emplace_back(SignIn("ann")).get());
        clients.back()->Keep(kept);
    }
    std::atomic<int> writes = 0;
    PartialFile::SetWatch([&](const std::string& path) {
        if (Contains(path, "account-ann")) ++writes;
    });
    for (GameClient* client : clients) {
        client->SendPacket(C2G_TimeSync());
        client->Update();
    }
    // All ten have arrived before the stand-in looks.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    size_t heard = 0;
    std::vector<bool> is_heard(clients.size());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A poll's round ends after a few milliseconds, which a slow machine may take for fewer than ten turns; the settle
    // goes round as long as anything moves.
    while (heard < clients.size() && std::chrono::steady_clock::now() < until) {
        server->Settle();
        for (size_t i = 0; i < clients.size(); ++i) {
            clients[i]->Update();
            if (answers[i].empty() || is_heard[i]) continue;
            is_heard[i] = true;
            ++heard;
            EXPECT_EQ(KeptLevel("ann"), 15) << "an answer left before its change was kept";
        }
    }
    EXPECT_EQ(heard, clients.size());
    EXPECT_EQ(writes, 1);
    EXPECT_THAT(server->TakeErrors(), testing::IsEmpty());
}

// While a write of one player's account is slow, another player who changed nothing is answered at once; the first
// hears its answer once the write is done.
TEST_F(SavedAnswers, AnAnswerWaitsOnlyForTheWritesOfWhatItTellsOf) {
    const auto ann = SignIn("ann");
    const auto bob = SignIn("bob");
    std::vector<G2C_TimeSyncAck> changed;
    std::vector<G2C_CouponInputAck> read;
    ann->Keep(changed);
    bob->Keep(read);
    // Bob's account is written as it is first asked for.
    bob->SendPacket(C2G_CouponInput());
    PumpUntil({ann.get(), bob.get()}, [&] { return read.size() == 1; });
    ASSERT_EQ(read.size(), 1u);

    std::atomic<bool> is_writing = false;
    std::atomic<bool> may_write = false;
    PartialFile::SetWatch([&](const std::string& path) {
        if (!Contains(path, "account-ann")) return;
        is_writing = true;
        // A slow disk, for a while at most.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!may_write && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    ann->SendPacket(C2G_TimeSync());
    PumpUntil({ann.get(), bob.get()}, [&] { return is_writing.load(); });
    ASSERT_TRUE(is_writing);
    bob->SendPacket(C2G_CouponInput());
    PumpUntil({ann.get(), bob.get()}, [&] { return read.size() == 2; });
    EXPECT_EQ(read.size(), 2u) << "the other player waited for the write";
    EXPECT_TRUE(changed.empty()) << "an answer left before its change was kept";

    may_write = true;
    PumpUntil({ann.get(), bob.get()}, [&] { return changed.size() == 1; });
    EXPECT_EQ(changed.size(), 1u);
    EXPECT_EQ(KeptLevel("ann"), 6);
    EXPECT_THAT(server->TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace zqd::standin

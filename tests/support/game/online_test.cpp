#include "tests/support/game/online_test.h"

#include <chrono>
#include <thread>

#include "net/packets/login_server.h"

namespace zqd {

OnlineTest::OnlineTest() {
    NetworkHandler::Instance().OnServerDisconnectedHandler =
        Bind(&listener_,
             [this](VRL::ServerType, VRL::DisconnectErrorCode code, const std::string&) { disconnects_.Add(code); });
}

void OnlineTest::LogIn(const std::string& account) {
    account_ = account;
    last_login_ = {};
    Enter(false);
}

void OnlineTest::FastLogIn() {
    Enter(true);
}

void OnlineTest::Enter(bool fast) {
    Network& network = Network::Instance();
    NetworkHandler& replies = NetworkHandler::Instance();
    Trackable steps;
    bool is_done = false;

    replies.OnServerVerifiedHandler = Bind(&steps, [&](VRL::ServerType server) {
        if (server == VRL::ServerType::LoginServer) {
            C2L_LoginV2 request;
            request.world_idn = fast ? 1 : 0;
            request.gameserver_guid = last_login_.gameserver_guid;
            network.SendLoginPacket(request);
            return;
        }
        C2G_AccountLogin request;
        request.platform_id = account_;
        request.is_fast_login = last_login_.fast_login_idx;
        request.player_idx = last_login_.player_idx;
        network.SendPacket(request);
    });
    replies.Add_L2C_Handler(Bind(&steps, [&](const L2C_LoginV2Ack& reply) {
        const auto connect = [&](const auto& to) {
            network.ConnectToGameServer(to->host_name, to->port, to->connectionKey);
        };
        fast ? connect(reply.fast_login_data) : connect((*reply.loginv2_list)[0]);
    }));
    replies.Add_G2C_Handler(Bind(&steps, [&](const G2C_AccountLoginAck& reply) { last_login_ = reply; }));
    replies.Add_G2C_Handler(Bind(&steps, [&](const G2C_AccountLoginPostNotify&) { is_done = !fast; }));
    replies.Add_G2C_Handler(Bind(&steps, [&](const G2C_AccountFastLoginAck&) { is_done = fast; }));

    network.ConnectToLoginServer();
    PumpUntil([&] { return is_done; });
    Exchange();
}

void OnlineTest::Push(const std::string& packet) {
    standin_.Command("push " + packet);
    Exchange();
}

void OnlineTest::Exchange() {
    for (int round = 0; round < 3; ++round) {
        FrameLoop::Step();
        standin_.Sync();
    }
    FrameLoop::Step();
}

void OnlineTest::PumpUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) throw Error("The awaited answer never came");
        FrameLoop::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace zqd

#include "net/input_round.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/bytes.h"
#include "net/socket.h"

namespace zqd::VRL {
namespace {

// Connections made by the client's side, each with the server's end of it.
struct Pair {
    std::unique_ptr<Socket> client;
    std::unique_ptr<Socket> server;

    int Handle() const { return client->Handle(); }
    void Send() { ASSERT_EQ(server->Send(Bytes(1, 7)).bytes, 1u); }
    // Until the client's end can be read, as the system tells.
    void Arrive() const { WaitUntilReadable({Handle()}, 2000); }
};

std::vector<Pair> Connect(Listener& listener, int count) {
    std::vector<Pair> pairs;
    for (int i = 0; i < count; ++i) {
        Pair pair{Socket::CreateTcp(), nullptr};
        EXPECT_TRUE(pair.client->Connect("127.0.0.1", listener.Port()));
        while (!(pair.server = listener.Accept())) WaitUntilReadable({listener.Handle()}, 10);
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

TEST(InputRound, ARoundPassesByTheConnectionsFoundQuietUntilOneTakesInput) {
    Listener listener;
    std::vector<Pair> pairs = Connect(listener, 3);
    pairs[0].Send();
    pairs[0].Arrive();

    // Outside a round every connection is read.
    for (const Pair& pair : pairs) EXPECT_TRUE(InputRound::MayHaveInput(pair.Handle()));
    {
        const InputRound round;
        EXPECT_TRUE(InputRound::MayHaveInput(pairs[0].Handle()));
        EXPECT_FALSE(InputRound::MayHaveInput(pairs[1].Handle()));
        // Asked again within the round, it is read: the round told of it once.
        EXPECT_TRUE(InputRound::MayHaveInput(pairs[1].Handle()));
        // What arrives once the round has begun waits for the next round...
        pairs[2].Send();
        pairs[2].Arrive();
        // ...unless a connection has taken input meanwhile: the round's answer is old by then.
        InputRound::InputTaken();
        EXPECT_TRUE(InputRound::MayHaveInput(pairs[2].Handle()));
    }
    const InputRound next;
    EXPECT_TRUE(InputRound::MayHaveInput(pairs[2].Handle()));
    EXPECT_FALSE(InputRound::MayHaveInput(pairs[1].Handle()));
}

TEST(InputRound, AClosedPeerAndAServersOwnConnectionsAreAlwaysRead) {
    Listener listener;
    std::vector<Pair> pairs = Connect(listener, 2);
    pairs[0].server.reset();
    pairs[0].Arrive();
    const InputRound round;
    // Its end is read, so that the pump finds the connection over.
    EXPECT_TRUE(InputRound::MayHaveInput(pairs[0].Handle()));
    EXPECT_FALSE(InputRound::MayHaveInput(pairs[1].Handle()));
    // The accepted end belongs to a server, which pumps its connections in its own way.
    EXPECT_TRUE(InputRound::MayHaveInput(pairs[1].server->Handle()));
}

}  // namespace
}  // namespace zqd::VRL

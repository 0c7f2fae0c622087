#include "net/socket.h"

#include <gtest/gtest.h>

#include "base/bytes.h"

namespace zqd::VRL {
namespace {

bool ConnectsTo(const std::string& host, int port, bool async) {
    const auto socket = Socket::CreateTcp();
    if (!async) return socket->Connect(host, port);
    socket->BeginConnect(host, port);
    while (socket->PollConnect() == Socket::ConnectState::Pending) WaitUntilReadable({}, 1);
    return socket->Connected();
}

TEST(Socket, ConnectsByAddressOrNameAndReportsARefusal) {
    const Listener listener;
    const int closed_port = Listener().Port();
    for (bool async : {false, true}) {
        for (const char* host : {"127.0.0.1", "localhost"}) {
            EXPECT_TRUE(ConnectsTo(host, listener.Port(), async)) << host << async;
            EXPECT_FALSE(ConnectsTo(host, closed_port, async)) << host << async;
        }
        EXPECT_FALSE(ConnectsTo("127.0.0.1", 65536 + listener.Port(), async));
    }
}

TEST(Socket, WritingToAClosedPeerFailsWithoutASignal) {
    Listener listener;
    const auto socket = Socket::CreateTcp();
    ASSERT_TRUE(socket->Connect("127.0.0.1", listener.Port()));
    while (!listener.Accept()) WaitUntilReadable({listener.Handle()}, 10);

    Socket::Transfer sent;
    do {
        sent = socket->Send(Bytes(1000));
    } while (sent.bytes > 0 || sent.would_block);
    EXPECT_NE(socket->Send(Bytes(1)).error, "");
}

}  // namespace
}  // namespace zqd::VRL

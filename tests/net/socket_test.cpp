#include "net/socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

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

// Drains what the socket has, so that its next read would block.
void Drain(Socket& socket) {
    Bytes buffer(64);
    while (socket.Receive(buffer).bytes > 0) {
    }
}

// A Readiness calls only for what has asked and has become ready: a listener with a connection waiting, a socket with
// bytes or its end. A quiet socket calls nothing however often the Readiness waits, each ask is answered once, and a
// socket that closes first calls nothing.
TEST(Readiness, CallsOnceForWhatHasAskedAndBecomeReady) {
    Readiness readiness;
    Listener listener(0, &readiness);
    int connections = 0;
    listener.WhenReady([&] { ++connections; });
    readiness.Wait(std::chrono::milliseconds(1));
    EXPECT_EQ(connections, 0);

    const auto talking = Socket::CreateTcp();
    const auto quiet = Socket::CreateTcp();
    ASSERT_TRUE(talking->Connect("127.0.0.1", listener.Port()));
    ASSERT_TRUE(quiet->Connect("127.0.0.1", listener.Port()));
    for (int wait = 0; wait < 100 && connections == 0; ++wait) readiness.Wait(std::chrono::milliseconds(50));
    EXPECT_EQ(connections, 1);
    // The system hands them over in the order in which they came.
    std::unique_ptr<Socket> heard = listener.Accept();
    std::unique_ptr<Socket> unheard = listener.Accept();
    ASSERT_TRUE(heard && unheard);

    int heard_calls = 0;
    int unheard_calls = 0;
    Drain(*heard);
    Drain(*unheard);
    heard->WhenReady(Socket::Direction::Read, [&] { ++heard_calls; });
    unheard->WhenReady(Socket::Direction::Read, [&] { ++unheard_calls; });
    for (int wait = 0; wait < 3; ++wait) readiness.Wait(std::chrono::milliseconds(2));
    EXPECT_EQ(heard_calls + unheard_calls, 0);

    talking->Send(AsBytes(std::string("hello")));
    for (int wait = 0; wait < 100 && heard_calls == 0; ++wait) readiness.Wait(std::chrono::milliseconds(50));
    talking->Send(AsBytes(std::string("again")));
    for (int wait = 0; wait < 3; ++wait) readiness.Wait(std::chrono::milliseconds(2));
    EXPECT_EQ(heard_calls, 1) << "asked once, called once";
    EXPECT_EQ(unheard_calls, 0);

    // Its end makes a socket ready too.
    Drain(*heard);
    heard->WhenReady(Socket::Direction::Read, [&] { ++heard_calls; });
    talking->Shutdown();
    for (int wait = 0; wait < 100 && heard_calls == 1; ++wait) readiness.Wait(std::chrono::milliseconds(50));
    EXPECT_EQ(heard_calls, 2);

    unheard.reset();
    quiet->Send(AsBytes(std::string("late")));
    for (int wait = 0; wait < 3; ++wait) readiness.Wait(std::chrono::milliseconds(2));
    EXPECT_EQ(unheard_calls, 0);
}

// Another thread can end a wait at once.
TEST(Readiness, AWakeEndsTheWait) {
    Readiness readiness;
    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        readiness.Wake();
    });
    const auto start = std::chrono::steady_clock::now();
    readiness.Wait(std::chrono::seconds(60));
    waker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

}  // namespace
}  // namespace zqd::VRL

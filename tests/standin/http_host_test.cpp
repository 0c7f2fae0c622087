#include "standin/http_host.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "base/text.h"
#include "net/socket.h"

namespace zqd::standin {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::EndsWith;
using testing::StartsWith;

constexpr const char* kHost = "127.0.0.1";
// Far longer than any limit below, and far shorter than the host's usual patience.
constexpr auto kLongestWait = 5s;

// A host that gives its clients little: two handlers, four connections, half a second to send a request and one to
// take an answer.
constexpr HttpLimits kTight{.handlers = 2, .connections = 4, .request_seconds = 0.5, .answer_seconds = 1};

// A client of raw bytes.
class WebClient {
public:
    explicit WebClient(int port) { EXPECT_TRUE(socket_->Connect(kHost, port)); }

    void Send(const std::string& text) { socket_->Send(AsBytes(text)); }
    // What has come until the host closed the connection, or until the wait is over.
    std::string ReadToEnd(std::chrono::milliseconds wait = kLongestWait) {
        const auto deadline = Clock::now() + wait;
        while (!is_closed_ && Clock::now() < deadline) ReadOnce();
        return heard_;
    }
    // Whether the host has closed the connection; what came before is read and kept.
    bool IsClosed() {
        for (int round = 0; round < 1000 && !is_closed_; ++round) {
            if (!ReadOnce(0)) break;
        }
        return is_closed_;
    }
    size_t HeardSize() const { return heard_.size(); }

private:
    // False when nothing was waiting.
    bool ReadOnce(int milliseconds = 20) {
        VRL::WaitUntilReadable({socket_->Handle()}, milliseconds);
        Bytes buffer(65536);
        const VRL::Socket::Transfer read = socket_->Receive(buffer);
        if (read.bytes == 0) {
            is_closed_ |= !read.would_block;
            return false;
        }
        heard_ += AsText(ByteSpan(buffer).first(read.bytes));
        return true;
    }

    std::unique_ptr<VRL::Socket> socket_ = VRL::Socket::CreateTcp();
    std::string heard_;
    bool is_closed_ = false;
};

std::string Fetch(int port, const std::string& path) {
    WebClient client(port);
    client.Send("GET " + path + " HTTP/1.1\r\nConnection: close\r\n\r\n");
    return client.ReadToEnd();
}

// While every connection is held by a client that began a request and said no more, a new one hears at once that
// the host is full; once the slow ones' time is over, they are let go and the host serves again.
TEST(HttpHost, AFullHostTurnsANewClientAwayAtOnceAndServesAgainOnceTheSlowOnesAreLetGo) {
    HttpHost host(HttpHost::Connections::CloseEach, kTight);
    std::vector<std::unique_ptr<WebClient>> slow;
    for (int i = 0; i < kTight.connections; ++i) {
        slow.push_back(std::make_unique<WebClient>(host.Port()));
        slow.back()->Send("GET /echo HTTP/1.1\r\n");
    }
    std::this_thread::sleep_for(100ms);  // the host has taken them all

    WebClient late(host.Port());
    EXPECT_THAT(late.ReadToEnd(), StartsWith("HTTP/1.1 503 ")) << "turned away before the slow ones' time is over";

    for (const auto& client : slow) {
        client->ReadToEnd();
        EXPECT_TRUE(client->IsClosed());
    }
    EXPECT_THAT(Fetch(host.Port(), "/echo?k=v"), testing::HasSubstr(R"("fields":{"k":"v"})"));
}

// Clients that send their requests slowly hold no handler: while they trickle, other requests are answered, until as
// many come whole at once as there are handlers, past which a whole request hears at once that the host is busy.
TEST(HttpHost, SlowClientsHoldNoHandlerAndARequestPastTheBusyHandlersIsTurnedAwayAtOnce) {
    HttpLimits limits = kTight;
    limits.connections = 64;
    limits.request_seconds = kLongestWait.count();
    HttpHost host(HttpHost::Connections::CloseEach, limits);
    std::vector<std::unique_ptr<WebClient>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<WebClient>(host.Port()));
        slow.back()->Send("GET /echo HTTP/1.1\r\nX-Slow: ");
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_THAT(Fetch(host.Port(), "/echo?k=v"), testing::HasSubstr(R"("fields":{"k":"v"})")) << i;
    }
    for (const auto& client : slow) EXPECT_FALSE(client->IsClosed()) << "still within its time";
    slow.front()->Send("1\r\n\r\n");
    EXPECT_THAT(slow.front()->ReadToEnd(), StartsWith("HTTP/1.1 200 ")) << "a slow request is answered once whole";

    std::vector<std::unique_ptr<WebClient>> waiting;
    for (int i = 0; i < limits.handlers; ++i) {
        waiting.push_back(std::make_unique<WebClient>(host.Port()));
        waiting.back()->Send("GET /slow?seconds=1 HTTP/1.1\r\n\r\n");
    }
    std::this_thread::sleep_for(200ms);  // each has a handler
    EXPECT_THAT(Fetch(host.Port(), "/echo"), StartsWith("HTTP/1.1 503 "));
    for (const auto& client : waiting) EXPECT_THAT(client->ReadToEnd(), EndsWith("late"));
    EXPECT_THAT(Fetch(host.Port(), "/echo"), StartsWith("HTTP/1.1 200 ")) << "the handlers are free again";
}

// The answer to a request from a client of another loopback address, which counts as another client.
std::string FetchFrom(const char* address, int port, const std::string& path) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, address, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, kHost, &to.sin_addr);
    std::string heard;
    if (bind(socket, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
        connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
        const std::string request = "GET " + path + " HTTP/1.1\r\nConnection: close\r\n\r\n";
        send(socket, request.data(), request.size(), MSG_NOSIGNAL);
        const auto deadline = Clock::now() + kLongestWait;
        char buffer[4096];
        while (Clock::now() < deadline) {
            pollfd waiting{socket, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0) continue;
            const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            heard.append(buffer, static_cast<size_t>(got));
        }
    }
    close(socket);
    return heard;
}

// One client that sends many slow requests at once takes its share of the handlers, past which its requests hear at
// once that the host is busy, while the requests of another client are handled.
TEST(HttpHost, AClientTakesItsShareOfTheHandlersAndAnotherStaysServed) {
    HttpLimits limits = kTight;
    limits.handlers = 8;
    limits.handlers_per_client = 3;
    limits.connections = 64;
    limits.request_seconds = kLongestWait.count();
    HttpHost host(HttpHost::Connections::CloseEach, limits);
    std::vector<std::unique_ptr<WebClient>> slow;
    for (int i = 0; i < 6; ++i) {
        slow.push_back(std::make_unique<WebClient>(host.Port()));
        slow.back()->Send("GET /slow?seconds=1 HTTP/1.1\r\n\r\n");
    }
    std::this_thread::sleep_for(200ms);  // three have a handler
    EXPECT_THAT(Fetch(host.Port(), "/echo"), StartsWith("HTTP/1.1 503 ")) << "the client holds its share";
    EXPECT_THAT(FetchFrom("127.0.0.2", host.Port(), "/echo"), StartsWith("HTTP/1.1 200 ")) << "another client";
    int late = 0, turned_away = 0;
    for (const auto& client : slow) {
        const std::string heard = client->ReadToEnd();
        late += heard.ends_with("late") ? 1 : 0;
        turned_away += heard.starts_with("HTTP/1.1 503 ") ? 1 : 0;
    }
    EXPECT_EQ(late, 3);
    EXPECT_EQ(turned_away, 3);
    EXPECT_THAT(Fetch(host.Port(), "/echo"), StartsWith("HTTP/1.1 200 ")) << "its share is free again";
}

// A client that sends a header line now and then, or takes an answer a little at a time, is let go once its time for
// the whole request or answer is over, however often it moves.
TEST(HttpHost, AClientThatTricklesIsLetGoOnceItsTimeIsOver) {
    HttpHost host(HttpHost::Connections::CloseEach, kTight);
    const std::string big(32 << 20, 'x');
    host.AddRoute("/big", [&](const HttpRequest&) { return HttpResponse{big, "text/plain"}; });

    WebClient trickling(host.Port());
    trickling.Send("GET /echo HTTP/1.1\r\n");
    const auto give_up = Clock::now() + kLongestWait;
    while (!trickling.IsClosed() && Clock::now() < give_up) {
        trickling.Send("X-Line: 1\r\n");
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(trickling.IsClosed());

    WebClient sipping(host.Port());
    sipping.Send("GET /big HTTP/1.1\r\nConnection: close\r\n\r\n");
    std::this_thread::sleep_for(1500ms);  // past the time for the answer, reading nothing
    sipping.ReadToEnd();
    EXPECT_TRUE(sipping.IsClosed());
    EXPECT_LT(sipping.HeardSize(), big.size());

    EXPECT_THAT(Fetch(host.Port(), "/big"), EndsWith("xxxx")) << "a client that reads on takes all of it";
}

// A request that shows itself too large is refused from its head, before its body is read, whether its length is
// stated or its chunks add up; a head too large hears 431, and a request not whole in its time 408. Each closes the
// connection, and the host serves on.
TEST(HttpHost, ARequestTooLargeOrTooSlowIsRefusedBeforeItIsReadWhole) {
    HttpLimits limits = kTight;
    limits.head_bytes = 1024;
    limits.body_bytes = 4096;
    HttpHost host(HttpHost::Connections::Keep, limits);
    const auto answer = [&](const std::string& request) {
        WebClient client(host.Port());
        client.Send(request);
        const std::string heard = client.ReadToEnd();
        EXPECT_TRUE(client.IsClosed()) << request.substr(0, 60);
        return heard.substr(0, heard.find("\r\n"));
    };
    const std::string chunk = "800\r\n" + std::string(0x800, 'x') + "\r\n";
    const struct {
        std::string request;
        std::string status;
    } kCases[] = {
        // Only the head comes: the host does not wait for the 300 MB it announces.
        {"POST /echo HTTP/1.1\r\nContent-Length: 314572800\r\n\r\n", "HTTP/1.1 413 Payload Too Large"},
        {"POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk + chunk + chunk,
         "HTTP/1.1 413 Payload Too Large"},
        {"POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nfffffffffff\r\n", "HTTP/1.1 413 Payload Too Large"},
        {"GET /echo HTTP/1.1\r\n" + Repeat("X-Line: 1\r\n", 200), "HTTP/1.1 431 Request Header Fields Too Large"},
        {"GET /echo HTTP/1.1\r\nX-Long: " + std::string(2000, 'a') + "\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"POST /echo HTTP/1.1\r\nContent-Length: 10\r\n\r\nshort", "HTTP/1.1 408 Request Timeout"},
        {"GET /echo HTTP/1.1\r\nHost: a", "HTTP/1.1 408 Request Timeout"},
        {"POST /echo HTTP/1.1\r\nContent-Length: ten\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        // Framings whose end is in doubt, refused from the head rather than waited for.
        {"POST /echo HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", "HTTP/1.1 400 Bad Request"},
        {"POST /echo HTTP/1.1\r\nContent-Length: 3, 4\r\n\r\nabcd", "HTTP/1.1 400 Bad Request"},
        {"POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked, gzip\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"POST /echo HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", "HTTP/1.1 501 Not Implemented"},
        {"POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n",
         "HTTP/1.1 501 Not Implemented"},
        {"POST /echo HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
         "HTTP/1.1 400 Bad Request"},
        {"POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\nContent-Length:\r\n\r\n0\r\n\r\n",
         "HTTP/1.1 400 Bad Request"},
    };
    for (const auto& each : kCases) EXPECT_EQ(answer(each.request), each.status) << each.request.substr(0, 60);
    EXPECT_EQ(host.RequestCount("/echo"), 0) << "no refused request reached a handler";

    // A body longer than the host reads ahead is read on by its handler, whole or refused alike.
    HttpHost roomy(HttpHost::Connections::Keep, kTight);
    const std::string body(200000, 'x');
    WebClient whole(roomy.Port());
    whole.Send("POST /echo HTTP/1.1\r\nConnection: close\r\nContent-Length: 200000\r\n\r\n" + body);
    EXPECT_THAT(whole.ReadToEnd(), testing::AllOf(StartsWith("HTTP/1.1 200 "), testing::HasSubstr(body)));
    WebClient cut(roomy.Port());
    cut.Send("POST /echo HTTP/1.1\r\nContent-Length: 200000\r\n\r\n" + body.substr(0, 100000));
    EXPECT_THAT(cut.ReadToEnd(), StartsWith("HTTP/1.1 408 "));
    EXPECT_TRUE(cut.IsClosed());
    EXPECT_EQ(roomy.RequestCount("/echo"), 1);

    // Within the bounds, a chunked body, a length stated twice alike and a body whose client waits to be asked for it
    // come whole, a request without a length has no body, and a kept connection goes on with the request after them.
    WebClient client(host.Port());
    client.Send(
        "POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2;x=y\r\nde\r\n0\r\n\r\n"
        "POST /echo HTTP/1.1\r\nX-Nth: no-length\r\n\r\n"
        "POST /echo HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\nfg"
        "POST /echo HTTP/1.1\r\nContent-Length: 4\r\nExpect: 100-continue\r\n\r\n");
    std::this_thread::sleep_for(100ms);
    client.Send("wxyzGET /missing HTTP/1.1\r\nConnection: close\r\n\r\n");
    const std::string heard = client.ReadToEnd();
    EXPECT_THAT(heard, testing::HasSubstr(R"("body":"abcde")"));
    EXPECT_THAT(heard, testing::HasSubstr(R"("body":"")"));
    EXPECT_THAT(heard, testing::HasSubstr(R"("body":"fg")"));
    EXPECT_THAT(heard, testing::HasSubstr("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK"));
    EXPECT_THAT(heard, testing::HasSubstr(R"("body":"wxyz")"));
    EXPECT_THAT(heard, testing::HasSubstr("HTTP/1.1 404 "));
}

}  // namespace
}  // namespace zqd::standin

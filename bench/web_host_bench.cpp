// The stand-in's web host under many clients that send the head of their request a byte a second: how long another
// client's request waits, and how many of those requests are answered.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "base/bytes.h"
#include "bench/standin_states.h"
#include "net/socket.h"
#include "tests/support/standin/standin_process.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kHost = "127.0.0.1";
constexpr auto kRun = std::chrono::seconds(6);
constexpr auto kAskEvery = std::chrono::milliseconds(25);
constexpr auto kByteEvery = std::chrono::seconds(1);
// Longer than the run: a slow client's head never comes whole.
constexpr std::string_view kSlowHead =
    "GET /store/prices HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slowly: one byte a second\r\n\r\n";
constexpr auto kAnswerPatience = std::chrono::seconds(5);

std::unique_ptr<VRL::Socket> Connect(int port) {
    auto socket = VRL::Socket::CreateTcp();
    return socket->Connect(kHost, port) ? std::move(socket) : nullptr;
}

// Whether the other end has answered on the connection, or closed it; what came is dropped.
bool IsAnswered(VRL::Socket& socket) {
    std::array<uint8_t, 4096> buffer{};
    const VRL::Socket::Transfer read = socket.Receive(buffer);
    return read.bytes > 0 || !read.would_block;
}

// Asks for a page that a route of the stand-in answers, and reads the answer whole: whether it was 200.
bool FetchPrices(int port) {
    const auto socket = Connect(port);
    if (!socket) return false;
    socket->Send(AsBytes("GET /store/prices HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
    std::string answer;
    std::array<uint8_t, 4096> buffer{};
    const Clock::time_point give_up = Clock::now() + kAnswerPatience;
    while (Clock::now() < give_up) {
        VRL::WaitUntilReadable({socket->Handle()}, 20);
        const VRL::Socket::Transfer read = socket->Receive(buffer);
        if (read.bytes == 0 && !read.would_block) break;
        answer += AsText(ByteSpan(buffer).first(read.bytes));
    }
    return answer.starts_with("HTTP/1.1 200");
}

struct SlowClient {
    std::unique_ptr<VRL::Socket> socket;
    size_t sent = 0;
    Clock::time_point next;
};

// Sends the next byte of the slow head; a client that the host has let go or turned away begins again.
void Trickle(SlowClient& client, int port, int& begun_again) {
    if (client.socket && IsAnswered(*client.socket)) {
        client.socket.reset();
        ++begun_again;
    }
    if (!client.socket) {
        client.socket = Connect(port);
        client.sent = 0;
    }
    if (client.socket && client.sent < kSlowHead.size() &&
        client.socket->Send(AsBytes(kSlowHead.substr(client.sent, 1))).bytes == 1) {
        ++client.sent;
    }
    client.next = Clock::now() + kByteEvery;
}

double Milliseconds(Clock::duration wait) {
    return std::chrono::duration<double, std::milli>(wait).count();
}

// The slow clients connect, and each sends a byte of its head a second; meanwhile another client asks for a page
// again and again, each time once the last answer has come.
void SlowHeads(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TempFolder folder;
        if (const int accounts = AccountsOfTheBenchState()) WriteStateOfAccounts(folder.Path(), accounts);
        StandinProcess standin({"--state", folder.Path()});
        const int port = standin.Ports().http;
        std::vector<SlowClient> slow(static_cast<size_t>(count));
        int begun_again = 0;
        for (SlowClient& client : slow) Trickle(client, port, begun_again);
        begun_again = 0;

        std::atomic<bool> is_over = false;
        std::vector<double> waits;
        int answered = 0;
        std::thread other([&] {
            while (!is_over) {
                const Clock::time_point asked = Clock::now();
                answered += FetchPrices(port) ? 1 : 0;
                waits.push_back(Milliseconds(Clock::now() - asked));
                std::this_thread::sleep_for(kAskEvery);
            }
        });
        const Clock::time_point end = Clock::now() + kRun;
        while (Clock::now() < end) {
            const Clock::time_point now = Clock::now();
            for (SlowClient& client : slow) {
                if (client.next <= now) Trickle(client, port, begun_again);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        is_over = true;
        other.join();
        const int held = static_cast<int>(std::ranges::count_if(
            slow, [](const SlowClient& client) { return client.socket && !IsAnswered(*client.socket); }));

        std::ranges::sort(waits);
        if (waits.empty()) waits.push_back(-1);
        state.counters["web_median_ms"] = waits[waits.size() / 2];
        state.counters["web_max_ms"] = waits.back();
        state.counters["web_asked"] = static_cast<double>(waits.size());
        state.counters["web_answered"] = answered;
        state.counters["slow_held"] = held;
        state.counters["slow_begun_again"] = begun_again;
    }
}
BENCHMARK(SlowHeads)
    ->Name("standin/slow_web")
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace zqd

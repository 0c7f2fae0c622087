#include "standin/http_reader.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/error.h"
#include "base/format.h"
#include "base/log.h"
#include "standin/http_host.h"

namespace zqd::standin {
namespace {

using Phase = WebConnection::Phase;
using Verdict = RequestMeter::Verdict;

constexpr size_t kReadSize = 65536;
// What the reader takes of a body before it hands the request on, for its handler to read the rest: many clients that
// send large bodies at once then grow the host by no more than its handlers hold.
constexpr size_t kReadAhead = 65536;
// Reads of one connection in one round, so that one that sends fast keeps no other waiting.
constexpr int kReadsARound = 4;
// How often the reader looks at the deadlines, and at whether it is to stop.
constexpr std::chrono::milliseconds kRound(20);
constexpr int kMostEvents = 256;
// How long a refused client is heard out after its answer: closed while the client still sends, the connection would
// be reset and the answer lost.
constexpr double kLingerSeconds = 1;
constexpr double kLingerPauseSeconds = 0.1;
// The client that waits for a word before it sends its body is given it here, and the server library, which sees the
// request only once its body has come, is not asked for another: the header's name is written over.
constexpr std::string_view kContinued = "Waited";
constexpr std::string_view kContinueAnswer = "HTTP/1.1 100 Continue\r\n\r\n";

// Sends what the socket takes at once: a few lines, which its buffer holds.
bool SendNow(int socket, std::string_view text) {
    while (!text.empty()) {
        const ssize_t sent = send(socket, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        text.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

}  // namespace

WebClock::time_point After(double seconds) {
    return WebClock::now() + std::chrono::duration_cast<WebClock::duration>(std::chrono::duration<double>(seconds));
}

std::string_view ReasonOf(int status) {
    switch (status) {
        case 408: return "Request Timeout";
        case 413: return "Payload Too Large";
        case 431: return "Request Header Fields Too Large";
        case 501: return "Not Implemented";
        default: return "Bad Request";
    }
}

std::string RefusalOf(int status) {
    const std::string_view reason = ReasonOf(status);
    return Format("HTTP/1.1 {0} {1}\r\nContent-Type: text/plain\r\nContent-Length: {2}\r\nConnection: close\r\n\r\n{1}",
                  status, reason, reason.size());
}

void HangUp(int socket, std::atomic<int>& held) {
    ::shutdown(socket, SHUT_RDWR);
    close(socket);
    --held;
}

class RequestReader::Impl {
public:
    Impl(const HttpLimits& limits, std::atomic<int>& held, Ready ready)
        : limits_(limits),
          held_(held),
          ready_(std::move(ready)),
          poller_(epoll_create1(EPOLL_CLOEXEC)),
          wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        if (poller_ < 0 || wake_ < 0 || !Watch(wake_)) throw Error("The web host cannot wait for its clients");
        thread_ = std::thread([this] { Run(); });
    }

    ~Impl() {
        Stop();
        close(wake_);
        close(poller_);
    }

    void Add(WebConnection connection, double idle_seconds) {
        connection.deadline = After(idle_seconds);
        {
            const std::lock_guard lock(mutex_);
            if (!stopping_) {
                added_.push_back(std::move(connection));
                Wake();
                return;
            }
        }
        HangUp(connection.socket, held_);
    }

    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            if (std::exchange(stopping_, true)) return;
        }
        Wake();
        thread_.join();
        for (auto& [socket, connection] : connections_) HangUp(socket, held_);
        connections_.clear();
        for (const WebConnection& connection : added_) HangUp(connection.socket, held_);
        added_.clear();
    }

private:
    void Run() {
        std::array<epoll_event, kMostEvents> events{};
        WebClock::time_point next_round = WebClock::now();
        while (true) {
            const int count = epoll_wait(poller_, events.data(), kMostEvents, static_cast<int>(kRound.count()));
            if (count < 0 && errno != EINTR) {
                LogError(Format("Stand-in: the web host stops reading its clients: {0}", std::strerror(errno)));
                return;
            }
            if (IsStopping()) return;
            for (int i = 0; i < count; ++i) {
                const int socket = events[static_cast<size_t>(i)].data.fd;
                if (socket == wake_) {
                    uint64_t wakes = 0;
                    [[maybe_unused]] const ssize_t read = ::read(wake_, &wakes, sizeof wakes);
                    continue;
                }
                if (const auto found = connections_.find(socket); found != connections_.end()) Read(found->second);
            }
            TakeAdded();
            if (WebClock::now() >= next_round) {
                KeepTime();
                next_round = WebClock::now() + kRound;
            }
        }
    }

    bool IsStopping() {
        const std::lock_guard lock(mutex_);
        return stopping_;
    }

    void Wake() {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    }

    bool Watch(int socket) {
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.fd = socket;
        return epoll_ctl(poller_, EPOLL_CTL_ADD, socket, &event) == 0;
    }

    void TakeAdded() {
        std::vector<WebConnection> added;
        {
            const std::lock_guard lock(mutex_);
            added.swap(added_);
        }
        for (WebConnection& connection : added) {
            const int socket = connection.socket;
            if (!Watch(socket)) {
                HangUp(socket, held_);
                continue;
            }
            WebConnection& kept = connections_.emplace(socket, std::move(connection)).first->second;
            if (kept.refusal != 0) {
                Refuse(kept, kept.refusal);
            } else {
                // What came behind the last request may be the next one, whole.
                GoOn(kept);
            }
        }
    }

    // Takes what the client has sent, and goes on with its request.
    void Read(WebConnection& connection) {
        std::array<char, kReadSize> buffer;
        for (int reads = 0; reads < kReadsARound;) {
            const ssize_t got = recv(connection.socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            if (got < 0) return Close(connection);
            if (got == 0) {
                connection.is_closed = true;
                break;
            }
            // What a refused client sends is dropped.
            if (connection.phase != Phase::Refused) connection.pending.append(buffer.data(), static_cast<size_t>(got));
            if (static_cast<size_t>(got) < buffer.size()) break;
            ++reads;
        }
        if (connection.phase != Phase::Refused) return GoOn(connection);
        if (connection.is_closed) return Close(connection);
        connection.deadline = std::min(connection.linger_end, After(kLingerPauseSeconds));
    }

    // Goes on with the connection's request as far as what has come allows: hands it on once it is whole, or refuses
    // it.
    void GoOn(WebConnection& connection) {
        if (connection.phase == Phase::Idle) {
            if (connection.pending.empty()) {
                if (connection.is_closed) Close(connection);
                return;
            }
            // A request has to come whole within the host's time from its first byte.
            connection.phase = Phase::Reading;
            connection.meter.emplace(RequestBounds{limits_.head_bytes, limits_.body_bytes});
            connection.deadline = After(limits_.request_seconds);
        }
        RequestMeter& meter = *connection.meter;
        const RequestMeter::Measure measure = meter.Look(connection.pending, connection.is_closed);
        if (measure.verdict == Verdict::Refused) return Refuse(connection, measure.status);
        if (measure.verdict == Verdict::Whole || (meter.IsHeadRead() && connection.pending.size() >= kReadAhead)) {
            return HandOn(connection);
        }
        if (const auto line = meter.ContinueLine(); line && !std::exchange(connection.is_continued, true)) {
            connection.pending.replace(*line, kContinued.size(), kContinued);
            if (!SendNow(connection.socket, kContinueAnswer)) Close(connection);
        }
    }

    void HandOn(WebConnection& connection) {
        const int socket = connection.socket;
        epoll_ctl(poller_, EPOLL_CTL_DEL, socket, nullptr);
        WebConnection taken = std::move(connection);
        connections_.erase(socket);
        ready_(std::move(taken));
    }

    // Answers the refusal at once, and hears the client out a moment before the connection closes.
    void Refuse(WebConnection& connection, int status) {
        SendNow(connection.socket, RefusalOf(status));
        if (connection.is_closed) return Close(connection);
        connection.phase = Phase::Refused;
        connection.pending = {};
        connection.linger_end = After(kLingerSeconds);
        connection.deadline = After(kLingerPauseSeconds);
    }

    void Close(WebConnection& connection) {
        const int socket = connection.socket;
        epoll_ctl(poller_, EPOLL_CTL_DEL, socket, nullptr);
        HangUp(socket, held_);
        connections_.erase(socket);
    }

    // Lets go of the connections whose time is over: one whose request has begun hears why.
    void KeepTime() {
        const WebClock::time_point now = WebClock::now();
        std::vector<int> due;
        for (const auto& [socket, connection] : connections_) {
            if (connection.deadline <= now) due.push_back(socket);
        }
        for (const int socket : due) {
            WebConnection& connection = connections_.at(socket);
            if (connection.phase == Phase::Reading) {
                Refuse(connection, 408);
            } else {
                Close(connection);
            }
        }
    }

    const HttpLimits& limits_;
    std::atomic<int>& held_;
    const Ready ready_;
    const int poller_;
    const int wake_;
    std::thread thread_;
    // Only on the reader's thread.
    std::unordered_map<int, WebConnection> connections_;
    // Guards the two below.
    std::mutex mutex_;
    std::vector<WebConnection> added_;
    bool stopping_ = false;
};

RequestReader::RequestReader(const HttpLimits& limits, std::atomic<int>& held, Ready ready)
    : impl_(std::make_unique<Impl>(limits, held, std::move(ready))) {}

RequestReader::~RequestReader() = default;

void RequestReader::Add(WebConnection connection, double idle_seconds) {
    impl_->Add(std::move(connection), idle_seconds);
}

void RequestReader::Stop() {
    impl_->Stop();
}

}  // namespace zqd::standin

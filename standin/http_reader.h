#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "standin/http_framing.h"

namespace zqd::standin {

struct HttpLimits;

using WebClock = std::chrono::steady_clock;

WebClock::time_point After(double seconds);

// One client's connection to the web host, from its accept to its close.
struct WebConnection {
    enum class Phase {
        // Waiting for the first byte of a request.
        Idle,
        // A request has begun.
        Reading,
        // Refused, and heard out a moment before it closes.
        Refused,
    };

    int socket = -1;
    // The client's address: the connections from one address are one client's.
    std::string client;
    Phase phase = Phase::Idle;
    // What the client sent and the host has not handled yet: the request that has begun, and what may follow it.
    std::string pending;
    // The framing of the request that has begun.
    std::optional<RequestMeter> meter;
    // Idle, by when a request has to begin; reading, by when it has to be whole; refused, by when it closes.
    WebClock::time_point deadline;
    WebClock::time_point linger_end;
    // The client sends no more.
    bool is_closed = false;
    // The client that waits to be asked for its body has been asked.
    bool is_continued = false;
    size_t answered = 0;
    // The status that refuses the request, when its handler found it wanting: the reader answers it.
    int refusal = 0;
};

// The words of a status that refuses a request.
std::string_view ReasonOf(int status);
// A whole answer that refuses a request and closes the connection.
std::string RefusalOf(int status);

// Reads what the web host's clients send, on one thread for all of them, until each request is whole, so that a
// client that sends its request slowly, or not at all, holds nothing but its connection. Each whole request is handed
// on to be handled, as is one whose head has come and whose body is longer than the reader holds, to be read on by
// its handler. A request that shows itself too large, is framed in doubt or is not whole in the host's time is
// refused here.
class RequestReader {
public:
    // Takes a connection whose request is to be handled; on the reader's thread, and it must not wait.
    using Ready = std::function<void(WebConnection)>;

    // `held` counts the connections held; the reader lowers it for each one that it closes.
    RequestReader(const HttpLimits& limits, std::atomic<int>& held, Ready ready);
    ~RequestReader();

    // A connection to read the next request of, with what it has sent of it so far, or to refuse the request of; from
    // any thread. How long it may wait for that request to begin is `idle_seconds`. Once the reader has stopped, the
    // connection is closed.
    void Add(WebConnection connection, double idle_seconds);
    // Closes every connection that it reads, and reads no more.
    void Stop();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// Closes the connection and lowers the count of those held.
void HangUp(int socket, std::atomic<int>& held);

}  // namespace zqd::standin

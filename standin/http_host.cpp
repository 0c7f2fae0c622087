#include "standin/http_host.h"

#include <httplib.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "base/error.h"
#include "base/files.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/json.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "net/socket.h"
#include "standin/http_framing.h"
#include "standin/http_reader.h"

namespace zqd::standin {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kBindAttempts = 20;
constexpr double kSlowSeconds = 60;
constexpr double kLongestDelaySeconds = 3600;
// How often a wait looks whether the host is stopping.
constexpr std::chrono::milliseconds kStopCheck(20);
// How long a connection waits for its client's first request, and a kept one for the next, and how many requests a
// kept one answers.
constexpr double kFirstRequestSeconds = 5;
constexpr double kKeptConnectionSeconds = 1;
constexpr size_t kMostRequestsOnAConnection = 1000;
constexpr size_t kReadSize = 65536;
constexpr std::string_view kTurnedAway =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 4\r\nConnection: close\r\n\r\n"
    "Full";

using Clock = WebClock;

HttpResponse Failure(int status, std::string text) {
    return {std::move(text), "text/plain", status};
}

std::string ContentTypeOf(const std::string& file) {
    static const std::map<std::string, std::string> kTypes = {
        {".html", "text/html; charset=utf-8"}, {".jpg", "image/jpeg"},
        {".json", "application/json"},         {".png", "image/png"},
        {".txt", "text/plain; charset=utf-8"}, {".xml", "text/xml; charset=utf-8"},
    };
    const auto type = kTypes.find(FileEndingOf(file));
    return type == kTypes.end() ? "application/octet-stream" : type->second;
}

HttpRequest Convert(const httplib::Request& from) {
    HttpRequest request{from.method, from.path, {}, {}, from.body};
    for (const auto& [name, value] : from.params) request.fields[name] = value;
    for (const auto& [name, part] : from.files) request.fields[name] = part.content;
    for (const auto& [name, value] : from.headers) request.headers[ToLower(name)] = value;
    return request;
}

Json ToJson(const std::map<std::string, std::string>& values) {
    Json json = Json::Object();
    for (const auto& [name, value] : values) json.Set(name, ToValidUtf8(value));
    return json;
}

HttpResponse Echo(const HttpRequest& request) {
    Json json;
    json.Set("method", request.method);
    json.Set("fields", ToJson(request.fields));
    json.Set("headers", ToJson(request.headers));
    json.Set("body", ToValidUtf8(request.body));
    return {json.ToString()};
}

HttpResponse Slow(const HttpRequest& request) {
    return {"late", "text/plain", 200, TryParse<double>(request.Field("seconds")).value_or(kSlowSeconds)};
}

// Hands each connection that the library's listener accepts to the host at once, on the listener's thread, rather
// than a thread of its own: the host's reader reads its requests, and only a whole request takes a thread.
class OnTheListener final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> work) override { work(); }
    void shutdown() override {}
};

// Handles each whole request on a thread of its own, up to the most at once and the most for one client: a handler
// may take its time, or wait for a slow client to take its answer, and holds up no other.
class HandlerThreads {
public:
    HandlerThreads(int most, int most_per_client) : most_(most), most_per_client_(most_per_client) {}
    ~HandlerThreads() { Stop(); }

    // False when every handler is busy, the client holds its share of them, or the host stops.
    bool TryRun(const std::string& client, std::function<void()> work) {
        const std::lock_guard lock(mutex_);
        JoinEnded();
        int& held = held_by_client_[client];
        if (is_stopped_ || running_ >= most_ || held >= most_per_client_) {
            if (held == 0) held_by_client_.erase(client);
            return false;
        }
        ++running_;
        ++held;
        threads_.emplace_back([this, client, work = std::move(work)] {
            work();
            const std::lock_guard done(mutex_);
            --running_;
            if (--held_by_client_[client] == 0) held_by_client_.erase(client);
            ended_.push_back(std::this_thread::get_id());
        });
        return true;
    }

    // Waits for every handler to end.
    void Stop() {
        std::list<std::thread> threads;
        {
            const std::lock_guard lock(mutex_);
            is_stopped_ = true;
            threads = std::move(threads_);
            ended_.clear();
        }
        for (std::thread& thread : threads) thread.join();
    }

private:
    // With the lock held; a thread that has ended has left it and only returns.
    void JoinEnded() {
        for (const std::thread::id id : std::exchange(ended_, {})) {
            const auto thread = std::find_if(threads_.begin(), threads_.end(),
                                             [id](const std::thread& each) { return each.get_id() == id; });
            if (thread == threads_.end()) continue;
            thread->join();
            threads_.erase(thread);
        }
    }

    const int most_;
    const int most_per_client_;
    std::mutex mutex_;
    std::list<std::thread> threads_;
    std::vector<std::thread::id> ended_;
    int running_ = 0;
    std::map<std::string, int> held_by_client_;
    bool is_stopped_ = false;
};

std::string AddressText(const sockaddr_storage& address, socklen_t length, int& port) {
    char host[NI_MAXHOST] = "";
    char service[NI_MAXSERV] = "";
    getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                NI_NUMERICHOST | NI_NUMERICSERV);
    port = TryParse<int>(service).value_or(0);
    return host;
}

// A connection whose request the reader has handed on, for the server library to handle, with deadlines rather than
// a patience for each step: a request has to come whole within the host's time from its first byte, and an answer has
// to be taken whole within the client's, so that a client that sends a little now and then, or reads a little now
// and then, is let go once its time is over. Every wait ends too when the host stops. The library sees only the
// request, which ends where the reader found its end: it never waits for the client.
class TimedStream final : public httplib::Stream {
public:
    TimedStream(WebConnection& connection, const std::atomic<int>& listener, const HttpLimits& limits)
        : connection_(connection), listener_(listener), limits_(limits) {}

    // Reads the rest of a request whose body the reader left to its handler, until it is whole: 0 then, the status
    // that refuses it, or -1 when the client left without one or the host stops.
    int TakeRequest() {
        RequestMeter& meter = *connection_.meter;
        while (true) {
            const RequestMeter::Measure measure = meter.Look(connection_.pending, connection_.is_closed);
            if (measure.verdict == RequestMeter::Verdict::Whole) {
                request_end_ = measure.length;
                return 0;
            }
            if (measure.verdict == RequestMeter::Verdict::Refused) return measure.status;
            switch (Fill()) {
                case Filled::Bytes:
                case Filled::Closed: break;
                case Filled::TimedOut: return 408;
                case Filled::Failed: return -1;
            }
        }
    }

    // Once the request is answered: what came behind it is the next one's.
    void EndRequest() {
        connection_.pending.erase(0, std::exchange(request_end_, 0));
        taken_ = 0;
    }

    bool is_readable() const override { return taken_ < request_end_; }
    bool is_writable() const override { return Wait(POLLOUT, WriteDeadline()); }

    // Only what was taken as the request, which ends there: the library never waits for the client.
    ssize_t read(char* ptr, size_t size) override {
        if (taken_ >= request_end_) return 0;
        const size_t count = std::min(size, request_end_ - taken_);
        std::copy_n(connection_.pending.data() + taken_, count, ptr);
        taken_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        while (true) {
            if (!Wait(POLLOUT, WriteDeadline())) return -1;
            const ssize_t sent = send(connection_.socket, ptr, size, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent >= 0) return sent;
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        getpeername(connection_.socket, reinterpret_cast<sockaddr*>(&address), &length);
        ip = AddressText(address, length, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        getsockname(connection_.socket, reinterpret_cast<sockaddr*>(&address), &length);
        ip = AddressText(address, length, port);
    }
    int socket() const override { return connection_.socket; }

private:
    enum class Filled { Bytes, Closed, TimedOut, Failed };

    // Adds what the client sends next.
    Filled Fill() {
        std::array<char, kReadSize> buffer{};
        while (true) {
            if (!Wait(POLLIN, connection_.deadline)) {
                return listener_ == INVALID_SOCKET ? Filled::Failed : Filled::TimedOut;
            }
            const ssize_t got = recv(connection_.socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (got > 0) {
                connection_.pending.append(buffer.data(), static_cast<size_t>(got));
                return Filled::Bytes;
            }
            if (got == 0) {
                connection_.is_closed = true;
                return Filled::Closed;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return Filled::Failed;
        }
    }

    // The answer's time begins with its first byte: a handler may take its time before.
    Clock::time_point WriteDeadline() const {
        if (!write_deadline_) write_deadline_ = After(limits_.answer_seconds);
        return *write_deadline_;
    }

    // Whether the socket is ready before the deadline, and the host still runs.
    bool Wait(short events, Clock::time_point deadline) const {
        while (listener_ != INVALID_SOCKET) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            pollfd waiting{connection_.socket, events, 0};
            const int ready = poll(&waiting, 1, static_cast<int>(std::min(left, kStopCheck).count()));
            if (ready > 0) return (waiting.revents & (events | POLLHUP | POLLERR)) != 0;
            if (ready < 0 && errno != EINTR) return false;
        }
        return false;
    }

    WebConnection& connection_;
    const std::atomic<int>& listener_;
    const HttpLimits& limits_;
    // The end of the request in the connection's bytes, and how much of it the library has read.
    size_t request_end_ = 0;
    size_t taken_ = 0;
    mutable std::optional<Clock::time_point> write_deadline_;
};

// The library's server, which hands each connection that it accepts to the host, and answers the requests that the
// host's handlers give it.
class TimedServer final : public httplib::Server {
public:
    using Accept = std::function<void(int socket)>;

    TimedServer(const HttpLimits& limits, Accept accept) : limits_(limits), accept_(std::move(accept)) {}

    // The library listens with a queue of five, past which the system lets a burst of clients wait for seconds
    // before they are taken, served or turned away: a bound socket is given the system's longest queue instead.
    void WidenQueue() { ::listen(svr_sock_, SOMAXCONN); }

    // Handles the connection's request, which has begun; false when the connection is to be closed. A request that
    // is refused as the rest of it comes is left to the reader to answer.
    bool Handle(WebConnection& connection) {
        TimedStream stream(connection, svr_sock_, limits_);
        const int refusal = stream.TakeRequest();
        if (refusal != 0) {
            connection.refusal = refusal;
            return refusal > 0;
        }
        const bool is_last = ++connection.answered >= keep_alive_max_count_;
        bool is_closed = false;
        if (!process_request(stream, is_last, is_closed, nullptr) || is_closed || is_last) return false;
        stream.EndRequest();
        return svr_sock_ != INVALID_SOCKET;
    }

    // Whether the host still runs.
    bool IsListening() const { return svr_sock_ != INVALID_SOCKET; }

private:
    bool process_and_close_socket(int socket) override {
        accept_(socket);
        return true;
    }

    const HttpLimits& limits_;
    const Accept accept_;
};

}  // namespace

std::string HttpRequest::Field(const std::string& name) const {
    const auto field = fields.find(name);
    return field == fields.end() ? std::string() : field->second;
}

class HttpHost::Impl {
public:
    struct Folder {
        std::string prefix;
        std::string path;
    };

    struct Fault {
        std::string prefix;
        int count = 0;
        // 0 lets the usual answer through.
        int status = 0;
        double delay_seconds = 0;
    };

    Impl(Connections connections, HttpLimits limits, int wished_port)
        : limits_(limits),
          handlers_(limits_.handlers, limits_.handlers_per_client),
          reader_(limits_, held_, [this](WebConnection connection) { HandOn(std::move(connection)); }),
          server_(limits_, [this](int socket) { Accept(socket); }) {
        const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request, response);
        };
        server_.Get(".*", serve).Post(".*", serve);
        server_.new_task_queue = [] { return new OnTheListener(); };
        server_.set_keep_alive_max_count(connections == Connections::Keep ? kMostRequestsOnAConnection : 1);
        // An answer's head and body go out at once: held back for the client's acknowledgement, the body of an answer
        // on a kept connection would wait for the client's delayed one.
        server_.set_tcp_nodelay(true);
        server_.set_payload_max_length(limits_.body_bytes);
        // The default options would let two hosts share one port. This one lets a host started again take its port
        // while the connections of the last one linger.
        server_.set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        Bind(wished_port);
        server_.WidenQueue();
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }

    ~Impl() {
        {
            const std::lock_guard lock(mutex);
            stopping_ = true;
        }
        stop_signal_.notify_all();
        // No connection comes, none is read, and the handlers' waits end.
        server_.stop();
        thread_.join();
        reader_.Stop();
        handlers_.Stop();
    }

    int port = 0;
    // Guards the five below. Handlers run without it.
    std::mutex mutex;
    std::map<std::string, Handler> routes = {{"/echo", Echo}, {"/slow", Slow}};
    std::vector<std::pair<std::string, Handler>> prefix_routes;
    std::vector<Folder> folders;
    std::vector<Fault> faults;
    std::map<std::string, int> request_counts;
    // Requests whose answer waits for a delay that a route or a fault asked for.
    std::atomic<int> held_on_purpose = 0;

private:
    // On the listener's thread: the connection is read from now on, unless the host holds as many as it takes.
    void Accept(int socket) {
        if (held_ >= limits_.connections) {
            if (!std::exchange(is_full_, true)) {
                LogWarning(Format("Stand-in: the web host holds {0} connections and turns new ones away",
                                  limits_.connections));
            }
            return TurnAway(socket, false);
        }
        is_full_ = false;
        ++held_;
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        int port = 0;
        getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length);
        reader_.Add({.socket = socket, .client = AddressText(address, length, port)}, kFirstRequestSeconds);
    }

    // On the reader's thread: a request has come whole, or far enough for its handler to read the rest.
    void HandOn(WebConnection connection) {
        const auto taken = std::make_shared<WebConnection>(std::move(connection));
        if (handlers_.TryRun(taken->client, [this, taken] { Handle(*taken); })) {
            is_busy_ = false;
            return;
        }
        if (server_.IsListening() && !std::exchange(is_busy_, true)) {
            LogWarning(
                Format("Stand-in: the web host handles {0} requests at once, {1} of one client, and turns new "
                       "ones away from {2}",
                       limits_.handlers, limits_.handlers_per_client, taken->client));
        }
        TurnAway(taken->socket, true);
    }

    void Handle(WebConnection& connection) {
        if (!server_.Handle(connection)) return HangUp(connection.socket, held_);
        if (connection.refusal == 0) {
            connection.phase = WebConnection::Phase::Idle;
            connection.meter.reset();
            connection.is_continued = false;
        }
        reader_.Add(std::move(connection), kKeptConnectionSeconds);
    }

    // Answers 503 with what the socket takes at once, and closes the connection.
    void TurnAway(int socket, bool is_held) {
        send(socket, kTurnedAway.data(), kTurnedAway.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (is_held) return HangUp(socket, held_);
        ::shutdown(socket, SHUT_RDWR);
        close(socket);
    }

    void Bind(int wished_port) {
        if (wished_port != 0) {
            if (server_.bind_to_port(kLoopback, wished_port)) {
                port = wished_port;
                return;
            }
            LogInfo("Stand-in: the web host takes a new port: " + std::to_string(wished_port) + " is taken");
        }
        for (int attempt = 0; attempt < kBindAttempts; ++attempt) {
            port = VRL::Listener().Port();
            if (server_.bind_to_port(kLoopback, port)) return;
        }
        throw Error("The web server found no free port");
    }

    void Serve(const httplib::Request& request, httplib::Response& response) {
        const Fault fault = NoteRequest(request.path);
        const HttpResponse answer = fault.status != 0 ? Failure(fault.status, "Refused") : Answer(Convert(request));
        const double delay_seconds = answer.delay_seconds + fault.delay_seconds;
        if (delay_seconds > 0) ++held_on_purpose;
        Wait(delay_seconds);
        if (delay_seconds > 0) --held_on_purpose;

        // Left unset, the status becomes 200, or 206 when a range was asked for.
        if (answer.status != 200) response.status = answer.status;
        if (answer.cut_off) return CutOff(answer, response);
        response.set_content(answer.body, answer.content_type);
    }

    // Counts the request and answers the fault that it meets, or an empty one.
    Fault NoteRequest(const std::string& path) {
        const std::lock_guard lock(mutex);
        ++request_counts[path];
        for (Fault& fault : faults) {
            if (fault.count <= 0 || !path.starts_with(fault.prefix)) continue;
            --fault.count;
            return fault;
        }
        return {};
    }

    HttpResponse Answer(const HttpRequest& request) {
        try {
            if (const Handler handler = FindRoute(request.path)) return handler(request);
            if (const auto file = FindFile(request.path); file && request.method != "POST") {
                const Bytes content = ReadFile(*file);
                return {std::string(content.begin(), content.end()), ContentTypeOf(*file)};
            }
            return Failure(404, "Not found");
        } catch (const std::exception& error) {
            LogError("Stand-in: " + request.path + ": " + error.what());
            return Failure(500, error.what());
        }
    }

    Handler FindRoute(const std::string& path) {
        const std::lock_guard lock(mutex);
        if (const auto route = routes.find(path); route != routes.end()) return route->second;
        for (const auto& [prefix, handler] : prefix_routes) {
            if (path.starts_with(prefix)) return handler;
        }
        return {};
    }

    static void CutOff(const HttpResponse& answer, httplib::Response& response) {
        const auto body = std::make_shared<std::string>(answer.body);
        response.set_content_provider(body->size(), answer.content_type,
                                      [body](size_t offset, size_t, httplib::DataSink& sink) {
                                          const size_t half = body->size() / 2;
                                          if (offset < half) sink.write(body->data() + offset, half - offset);
                                          return offset < half;
                                      });
    }

    std::optional<std::string> FindFile(const std::string& path) {
        const std::lock_guard lock(mutex);
        for (const Folder& folder : folders) {
            if (!path.starts_with(folder.prefix)) continue;
            // "a//b" is "a/b", as most web servers take it.
            std::string name = path.substr(folder.prefix.size());
            while (name.starts_with('/')) name.erase(0, 1);
            const auto file = JoinInside(folder.path, name);
            if (file && FileExists(*file)) return file;
        }
        return std::nullopt;
    }

    void Wait(double seconds) {
        if (seconds <= 0) return;
        std::unique_lock lock(mutex);
        const std::chrono::duration<double> span(std::min(seconds, kLongestDelaySeconds));
        stop_signal_.wait_for(lock, span, [this] { return stopping_; });
    }

    const HttpLimits limits_;
    // Connections accepted and not yet closed.
    std::atomic<int> held_ = 0;
    // Only on the listener's thread, and only on the reader's.
    bool is_full_ = false;
    bool is_busy_ = false;
    HandlerThreads handlers_;
    RequestReader reader_;
    TimedServer server_;
    std::thread thread_;
    std::condition_variable stop_signal_;
    bool stopping_ = false;
};

HttpHost::HttpHost(Connections connections, HttpLimits limits, int port)
    : impl_(std::make_unique<Impl>(connections, limits, port)) {}

HttpHost::~HttpHost() = default;

int HttpHost::Port() const {
    return impl_->port;
}

std::string HttpHost::Address(const std::string& path) const {
    return std::string("http://") + kLoopback + ":" + std::to_string(Port()) + path;
}

void HttpHost::AddRoute(const std::string& path, Handler handler) {
    const std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = std::move(handler);
}

void HttpHost::AddPrefixRoute(const std::string& prefix, Handler handler) {
    const std::lock_guard lock(impl_->mutex);
    impl_->prefix_routes.emplace_back(prefix, std::move(handler));
}

void HttpHost::AddFolder(const std::string& prefix, const std::string& folder) {
    const std::lock_guard lock(impl_->mutex);
    impl_->folders.insert(impl_->folders.begin(), {prefix.ends_with('/') ? prefix : prefix + "/", folder});
}

void HttpHost::Refuse(const std::string& prefix, int status, int count) {
    const std::lock_guard lock(impl_->mutex);
    impl_->faults.push_back({prefix, count, status, 0});
}

void HttpHost::Delay(const std::string& prefix, double seconds, int count) {
    const std::lock_guard lock(impl_->mutex);
    impl_->faults.push_back({prefix, count, 0, seconds});
}

void HttpHost::ClearFaults() {
    const std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

int HttpHost::HeldOnPurpose() const {
    return impl_->held_on_purpose;
}

int HttpHost::RequestCount(const std::string& prefix) const {
    const std::lock_guard lock(impl_->mutex);
    int total = 0;
    for (const auto& [path, count] : impl_->request_counts) {
        if (path.starts_with(prefix)) total += count;
    }
    return total;
}

}  // namespace zqd::standin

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

namespace zqd::standin {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kBindAttempts = 20;
constexpr double kSlowSeconds = 60;
constexpr double kLongestDelaySeconds = 3600;
// How often a wait looks whether the host is stopping.
constexpr std::chrono::milliseconds kStopCheck(20);
// How long a kept connection waits for the client's next request, and how many requests it answers.
constexpr time_t kKeptConnectionSeconds = 1;
constexpr size_t kMostRequestsOnAConnection = 1000;
constexpr size_t kReadSize = 65536;
// How long a refused client is heard out after its answer.
constexpr double kLingerSeconds = 1;
constexpr double kLingerPauseSeconds = 0.1;
constexpr std::string_view kTurnedAway =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 4\r\nConnection: close\r\n\r\n"
    "Full";

using Clock = std::chrono::steady_clock;

Clock::time_point After(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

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

// Set on the thread that turns a connection away.
thread_local bool t_turning_away = false;

// Serves each connection on a thread of its own. The host's usual pool has a thread for each core, so as many silent
// or trickling clients would hold up every other request for as long as the host's patience lasts. Past the most
// connections, a new one is turned away at once on the listening thread rather than kept waiting for room.
class ConnectionThreads final : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(int most) : most_(most) {}
    ~ConnectionThreads() override { shutdown(); }

    // Whether the connection that the calling thread handles is to be turned away.
    static bool IsTurningAway() { return t_turning_away; }

    void enqueue(std::function<void()> work) override {
        std::unique_lock lock(mutex_);
        JoinEnded();
        if (running_ >= most_) {
            if (!std::exchange(is_full_, true)) {
                LogWarning(Format("Stand-in: the web host serves {0} connections and turns new ones away", most_));
            }
            lock.unlock();
            t_turning_away = true;
            work();
            t_turning_away = false;
            return;
        }
        is_full_ = false;
        ++running_;
        threads_.emplace_back([this, work = std::move(work)] {
            work();
            const std::lock_guard done(mutex_);
            --running_;
            ended_.push_back(std::this_thread::get_id());
        });
    }

    void shutdown() override {
        std::list<std::thread> threads;
        {
            const std::lock_guard lock(mutex_);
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
    std::mutex mutex_;
    std::list<std::thread> threads_;
    std::vector<std::thread::id> ended_;
    int running_ = 0;
    bool is_full_ = false;
};

std::string_view ReasonOf(int status) {
    switch (status) {
        case 408: return "Request Timeout";
        case 413: return "Payload Too Large";
        case 431: return "Request Header Fields Too Large";
        case 501: return "Not Implemented";
        default: return "Bad Request";
    }
}

std::string AddressText(const sockaddr_storage& address, socklen_t length, int& port) {
    char host[NI_MAXHOST] = "";
    char service[NI_MAXSERV] = "";
    getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                NI_NUMERICHOST | NI_NUMERICSERV);
    port = TryParse<int>(service).value_or(0);
    return host;
}

// One connection's socket, with deadlines rather than a patience for each step: a request has to come whole within
// the host's time from its first byte, and an answer has to be taken whole within the client's, so that a client that
// sends a header line now and then, or reads a little now and then, is let go once its time is over. Every wait ends
// too when the host stops. A request is read whole before the server library sees it, and refused as soon as it shows
// itself too large, so that no request grows the host beyond its bounds or holds a handler while it trickles in.
class TimedStream final : public httplib::Stream {
public:
    TimedStream(int socket, const std::atomic<int>& listener, const HttpLimits& limits)
        : socket_(socket), listener_(listener), limits_(limits) {}

    // Waits up to `seconds` for the next request to begin; false when none comes, or the client has closed.
    bool AwaitRequest(double seconds) {
        pending_.erase(0, std::exchange(request_end_, 0));
        taken_ = 0;
        if (pending_.empty() && (is_closed_ || !Wait(POLLIN, After(seconds)))) return false;
        read_deadline_ = After(limits_.request_seconds);
        write_deadline_.reset();
        return true;
    }

    // Reads the request that has begun until it is whole: 0 then, the status that refuses it, or -1 when the client
    // left without one or the host stops.
    int TakeRequest() {
        RequestMeter meter({limits_.head_bytes, limits_.body_bytes});
        bool is_continued = false;
        while (true) {
            if (pending_.empty() && is_closed_) return -1;
            const RequestMeter::Measure measure = meter.Look(pending_, is_closed_);
            if (measure.verdict == RequestMeter::Verdict::Whole) {
                request_end_ = measure.length;
                return 0;
            }
            if (measure.verdict == RequestMeter::Verdict::Refused) return measure.status;
            // The client waits for a word before it sends its body: it is given it here, and the library, which sees
            // the request only once its body has come, is not asked for another.
            if (const auto line = meter.ContinueLine(); line && !std::exchange(is_continued, true)) {
                pending_.replace(*line, kContinued.size(), kContinued);
                if (!WriteAll(kContinueAnswer)) return -1;
            }
            switch (Fill()) {
                case Filled::Bytes:
                case Filled::Closed: break;
                case Filled::TimedOut: return pending_.empty() ? -1 : 408;
                case Filled::Failed: return -1;
            }
        }
    }

    // Answers a request that is not taken, and closes the connection once the client has heard it.
    void Refuse(int status) {
        const std::string_view reason = ReasonOf(status);
        WriteAll(
            Format("HTTP/1.1 {0} {1}\r\nContent-Type: text/plain\r\nContent-Length: {2}\r\nConnection: "
                   "close\r\n\r\n{1}",
                   status, reason, reason.size()));
        // Closed while the client still sends, the connection would be reset and the answer lost: what it sends
        // meanwhile is read and dropped, until it pauses or for a second at most.
        std::array<char, kReadSize> dropped{};
        const auto until = After(kLingerSeconds);
        while (Wait(POLLIN, std::min(until, After(kLingerPauseSeconds))) &&
               recv(socket_, dropped.data(), dropped.size(), MSG_DONTWAIT) > 0) {
        }
    }

    bool is_readable() const override { return taken_ < request_end_; }
    bool is_writable() const override { return Wait(POLLOUT, WriteDeadline()); }

    // Only what was taken as the request, which ends there: the library never waits for the client.
    ssize_t read(char* ptr, size_t size) override {
        if (taken_ >= request_end_) return 0;
        const size_t count = std::min(size, request_end_ - taken_);
        std::copy_n(pending_.data() + taken_, count, ptr);
        taken_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        while (true) {
            if (!Wait(POLLOUT, WriteDeadline())) return -1;
            const ssize_t sent = send(socket_, ptr, size, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent >= 0) return sent;
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        ip = AddressText(address, length, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        ip = AddressText(address, length, port);
    }
    int socket() const override { return socket_; }

private:
    static constexpr std::string_view kContinued = "Waited";
    static constexpr std::string_view kContinueAnswer = "HTTP/1.1 100 Continue\r\n\r\n";

    enum class Filled { Bytes, Closed, TimedOut, Failed };

    // Adds what the client sends next.
    Filled Fill() {
        std::array<char, kReadSize> buffer{};
        while (true) {
            if (!Wait(POLLIN, read_deadline_)) return listener_ == INVALID_SOCKET ? Filled::Failed : Filled::TimedOut;
            const ssize_t got = recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (got > 0) {
                pending_.append(buffer.data(), static_cast<size_t>(got));
                return Filled::Bytes;
            }
            if (got == 0) {
                is_closed_ = true;
                return Filled::Closed;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return Filled::Failed;
        }
    }

    bool WriteAll(std::string_view text) {
        while (!text.empty()) {
            const ssize_t sent = write(text.data(), text.size());
            if (sent < 0) return false;
            text.remove_prefix(static_cast<size_t>(sent));
        }
        return true;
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
            pollfd waiting{socket_, events, 0};
            const int ready = poll(&waiting, 1, static_cast<int>(std::min(left, kStopCheck).count()));
            if (ready > 0) return (waiting.revents & (events | POLLHUP | POLLERR)) != 0;
            if (ready < 0 && errno != EINTR) return false;
        }
        return false;
    }

    const int socket_;
    const std::atomic<int>& listener_;
    const HttpLimits& limits_;
    // What the client sent and the host has not handled yet: the request, and what may follow it on the connection.
    std::string pending_;
    // The end of the request in `pending_`, and how much of it the library has read.
    size_t request_end_ = 0;
    size_t taken_ = 0;
    bool is_closed_ = false;
    Clock::time_point read_deadline_;
    mutable std::optional<Clock::time_point> write_deadline_;
};

// The library's server, with each connection served through a timed stream, and turned away when the host is full.
class TimedServer final : public httplib::Server {
public:
    explicit TimedServer(const HttpLimits& limits) : limits_(limits) {}

    // The library listens with a queue of five, past which the system lets a burst of clients wait for seconds
    // before they are taken, served or turned away: a bound socket is given the system's longest queue instead.
    void WidenQueue() { ::listen(svr_sock_, SOMAXCONN); }

private:
    bool process_and_close_socket(int socket) override {
        bool is_served = false;
        if (ConnectionThreads::IsTurningAway()) {
            send(socket, kTurnedAway.data(), kTurnedAway.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        } else {
            is_served = Serve(socket);
        }
        ::shutdown(socket, SHUT_RDWR);
        close(socket);
        return is_served;
    }

    bool Serve(int socket) {
        TimedStream stream(socket, svr_sock_, limits_);
        bool is_served = false;
        for (size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
            if (!stream.AwaitRequest(static_cast<double>(keep_alive_timeout_sec_))) break;
            const int refusal = stream.TakeRequest();
            if (refusal != 0) {
                if (refusal > 0) stream.Refuse(refusal);
                break;
            }
            bool is_closed = false;
            is_served = process_request(stream, left == 1, is_closed, nullptr);
            if (!is_served || is_closed) break;
        }
        return is_served;
    }

    const HttpLimits& limits_;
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

    Impl(Connections connections, HttpLimits limits, int wished_port) : limits_(limits), server_(limits_) {
        const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request, response);
        };
        server_.Get(".*", serve).Post(".*", serve);
        server_.new_task_queue = [most = limits_.connections] { return new ConnectionThreads(most); };
        if (connections == Connections::Keep) {
            server_.set_keep_alive_max_count(kMostRequestsOnAConnection);
            server_.set_keep_alive_timeout(kKeptConnectionSeconds);
        } else {
            server_.set_keep_alive_max_count(1);
        }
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
        server_.stop();
        thread_.join();
    }

    int port = 0;
    // Guards the five below. Handlers run without it.
    std::mutex mutex;
    std::map<std::string, Handler> routes = {{"/echo", Echo}, {"/slow", Slow}};
    std::vector<std::pair<std::string, Handler>> prefix_routes;
    std::vector<Folder> folders;
    std::vector<Fault> faults;
    std::map<std::string, int> request_counts;

private:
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
        Wait(answer.delay_seconds + fault.delay_seconds);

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

int HttpHost::RequestCount(const std::string& prefix) const {
    const std::lock_guard lock(impl_->mutex);
    int total = 0;
    for (const auto& [path, count] : impl_->request_counts) {
        if (path.starts_with(prefix)) total += count;
    }
    return total;
}

}  // namespace zqd::standin

#include "net/socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/host_name.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <random>

#include "base/error.h"
#include "net/input_round.h"

namespace zqd::VRL {
namespace {

using asio::ip::tcp;

constexpr int kFirstFreePort = 10000;
constexpr int kLastFreePort = 32767;
constexpr int kFreePortAttempts = 200;

bool IsPort(int port) {
    return port > 0 && port <= 65535;
}

std::string EndPointText(const tcp::endpoint& end_point) {
    return end_point.address().to_string() + ":" + std::to_string(end_point.port());
}

// A child process that inherited a socket would keep the connection open after we close it.
void KeepFromChildren(int handle) {
    fcntl(handle, F_SETFD, FD_CLOEXEC);
}

// A socket that connects has a context of its own, so a completion only ever runs inside its own PollConnect. One
// that a listener accepted never waits for a completion and shares the listener's context: a context costs three
// descriptors.
class TcpSocket final : public Socket {
public:
    explicit TcpSocket(bool ipv6)
        : protocol_(ipv6 ? tcp::v6() : tcp::v4()), context_(std::make_shared<asio::io_context>(1)), connects_(true) {}
    explicit TcpSocket(std::shared_ptr<asio::io_context> shared) : protocol_(tcp::v4()), context_(std::move(shared)) {}
    ~TcpSocket() override {
        if (connects_) InputRound::Forget(handle_);
    }

    asio::error_code AcceptFrom(tcp::acceptor& acceptor) {
        asio::error_code error;
        acceptor.accept(socket_, error);
        Finish(error);
        return error;
    }

    bool Connect(const std::string& host, int port) override {
        asio::error_code error = asio::error::connection_refused;
        if (IsPort(port)) {
            const auto end_points = resolver_.resolve(protocol_, host, std::to_string(port), error);
            if (!error) asio::connect(socket_, end_points, error);
        }
        Finish(error);
        if (error && error != asio::error::connection_refused && error != asio::error::timed_out) {
            throw Error(error.message());
        }
        return Connected();
    }

    void BeginConnect(const std::string& host, int port) override {
        if (!IsPort(port)) return Finish(asio::error::invalid_argument);

        asio::error_code not_numeric;
        const auto address = asio::ip::make_address(host, not_numeric);
        if (!not_numeric) return BeginConnect({address, static_cast<uint16_t>(port)});

        resolver_.async_resolve(protocol_, host, std::to_string(port),
                                [this](asio::error_code error, const auto& end_points) {
                                    if (error) return Finish(error);
                                    BeginConnect(*end_points.begin());
                                });
    }

    ConnectState PollConnect() override {
        context_->poll();
        return state_;
    }

    bool Connected() const override { return state_ == ConnectState::Connected; }

    // Asio sends with MSG_NOSIGNAL, so a dead peer is an error and not a signal.
    Transfer Send(std::span<const uint8_t> bytes) override {
        asio::error_code error;
        const size_t count = socket_.send(asio::buffer(bytes.data(), bytes.size()), 0, error);
        return Outcome(count, error);
    }

    Transfer Receive(std::span<uint8_t> buffer) override {
        asio::error_code error;
        const size_t count = socket_.receive(asio::buffer(buffer.data(), buffer.size()), 0, error);
        return Outcome(count, error);
    }

    std::string Shutdown() override {
        const bool was_connected = Connected();
        state_ = ConnectState::Failed;
        if (!was_connected) return {};

        asio::error_code error;
        socket_.shutdown(tcp::socket::shutdown_both, error);
        return error && error != asio::error::not_connected ? error.message() : std::string();
    }

    void SetBufferSizes(int send, int receive) override {
        asio::error_code ignored;
        socket_.set_option(tcp::socket::send_buffer_size(send), ignored);
        socket_.set_option(tcp::socket::receive_buffer_size(receive), ignored);
    }

    std::string LocalEndPoint() const override {
        asio::error_code ignored;
        return EndPointText(socket_.local_endpoint(ignored));
    }

    std::string RemoteEndPoint() const override {
        asio::error_code ignored;
        return EndPointText(socket_.remote_endpoint(ignored));
    }

    int Handle() const override { return handle_; }

    // A wait cut short by the socket's end calls nothing: whoever asked may have gone with it.
    void WhenReady(Direction direction, std::function<void()> ready) override {
        if (connects_) return Socket::WhenReady(direction, std::move(ready));
        socket_.async_wait(direction == Direction::Read ? tcp::socket::wait_read : tcp::socket::wait_write,
                           [ready = std::move(ready)](asio::error_code error) {
                               if (error != asio::error::operation_aborted) ready();
                           });
    }

private:
    void BeginConnect(const tcp::endpoint& end_point) {
        socket_.async_connect(end_point, [this](asio::error_code error) { Finish(error); });
    }

    void Finish(asio::error_code error) {
        if (!error) socket_.non_blocking(true, error);
        if (!error) socket_.set_option(tcp::no_delay(true), error);
        state_ = error ? ConnectState::Failed : ConnectState::Connected;
        if (error) return;
        handle_ = socket_.native_handle();
        KeepFromChildren(handle_);
        // The client's own connections are looked at together in its frames; a server's are its own.
        if (connects_) InputRound::Watch(handle_);
    }

    static Transfer Outcome(size_t count, const asio::error_code& error) {
        if (!error) return {count, false, {}};
        if (error == asio::error::would_block || error == asio::error::interrupted) {
            return {0, true, {}};
        }
        return {0, false, error.message()};
    }

    tcp protocol_;
    // Before what uses it, so that it ends after them.
    std::shared_ptr<asio::io_context> context_;
    tcp::resolver resolver_{*context_};
    tcp::socket socket_{*context_};
    ConnectState state_ = ConnectState::Pending;
    int handle_ = -1;
    const bool connects_ = false;
};

asio::error_code Listen(tcp::acceptor& acceptor, int port) {
    asio::error_code error;
    acceptor.close(error);
    acceptor.open(tcp::v4(), error);
    if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) acceptor.bind({asio::ip::address_v4::loopback(), static_cast<uint16_t>(port)}, error);
    if (!error) acceptor.listen(tcp::acceptor::max_listen_connections, error);
    if (!error) acceptor.non_blocking(true, error);
    return error;
}

asio::error_code ListenOnFreePort(tcp::acceptor& acceptor) {
    std::random_device random;
    std::uniform_int_distribution<int> ports(kFirstFreePort, kLastFreePort);
    asio::error_code error;
    for (int attempt = 0; attempt < kFreePortAttempts; ++attempt) {
        error = Listen(acceptor, ports(random));
        if (error != asio::error::address_in_use) break;
    }
    return error;
}

}  // namespace

std::optional<HostAddress> ResolveHost(const std::string& host) {
    if (host.empty()) return std::nullopt;

    asio::io_context context;
    asio::error_code error;
    const auto entries = tcp::resolver(context).resolve(host, "", tcp::resolver::flags(), error);
    if (error) throw Error(host + ": " + error.message());

    for (const auto& entry : entries) {
        const asio::ip::address address = entry.endpoint().address();
        if (!address.is_unspecified()) return HostAddress{address.to_string(), address.is_v6()};
    }
    return std::nullopt;
}

std::string LocalHostName() {
    asio::error_code ignored;
    return asio::ip::host_name(ignored);
}

std::unique_ptr<Socket> Socket::CreateTcp(bool ipv6) {
    return std::make_unique<TcpSocket>(ipv6);
}

void Socket::WhenReady(Direction, std::function<void()>) {
    throw Error("The socket is waited for by no Readiness");
}

// The system is asked only which of the sockets that wait have become ready, and once, however many are open.
struct Readiness::Impl {
    std::shared_ptr<asio::io_context> context = std::make_shared<asio::io_context>(1);
    // Keeps the context from stopping while nothing waits.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(*context);
};

Readiness::Readiness() : impl_(std::make_shared<Impl>()) {}

Readiness::~Readiness() = default;

void Readiness::Wake() {
    asio::post(*impl_->context, [] {});
}

void Readiness::Wait(std::chrono::milliseconds most) {
    asio::io_context& context = *impl_->context;
    if (most > std::chrono::milliseconds::zero()) context.run_one_for(most);
    context.poll();
}

constexpr int kMostRefusedAtOnce = 4096;

struct Listener::Impl {
    explicit Impl(Readiness* readiness)
        : context(readiness ? readiness->impl_->context : std::make_shared<asio::io_context>(1)) {}

    // Shared with the accepted sockets, which may outlive the listener.
    std::shared_ptr<asio::io_context> context;
    tcp::acceptor acceptor{*context};
    // Held back for the moment when the process has no descriptor left: freed, it lets a connection in to be closed.
    int spare = -1;
    int refused = 0;

    void HoldSpare() { spare = open("/dev/null", O_RDONLY | O_CLOEXEC); }

    // Takes every waiting connection and closes it at once, so that none waits for a descriptor that may not come
    // and the listener does not stay readable.
    void RefuseWaiting() {
        if (spare < 0) HoldSpare();
        if (spare < 0) return;
        close(std::exchange(spare, -1));
        int refused_now = 0;
        // A bound, so that clients that keep coming cannot hold the caller here.
        for (pollfd waiting{acceptor.native_handle(), POLLIN, 0};
             refused_now < kMostRefusedAtOnce && poll(&waiting, 1, 0) > 0; ++refused_now) {
            const int handle = accept4(acceptor.native_handle(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (handle < 0) break;
            close(handle);
            ++refused;
        }
        HoldSpare();
    }
};

Listener::Listener(int port, Readiness* readiness) : impl_(std::make_unique<Impl>(readiness)) {
    const auto error = port == 0 ? ListenOnFreePort(impl_->acceptor) : Listen(impl_->acceptor, port);
    if (error) throw Error("Cannot listen on port " + std::to_string(port) + ": " + error.message());
    KeepFromChildren(Handle());
    impl_->HoldSpare();
}

Listener::~Listener() {
    if (impl_->spare >= 0) close(impl_->spare);
}

int Listener::Port() const {
    return impl_->acceptor.local_endpoint().port();
}

int Listener::Handle() const {
    return impl_->acceptor.native_handle();
}

std::unique_ptr<Socket> Listener::Accept() {
    pollfd waiting{Handle(), POLLIN, 0};
    if (poll(&waiting, 1, 0) <= 0) return nullptr;

    auto socket = std::make_unique<TcpSocket>(impl_->context);
    const asio::error_code error = socket->AcceptFrom(impl_->acceptor);
    if (error == asio::error::no_descriptors || error == asio::error::no_buffer_space || error.value() == ENFILE ||
        error.value() == ENOMEM) {
        impl_->RefuseWaiting();
    }
    if (error || !socket->Connected()) return nullptr;
    return socket;
}

void Listener::WhenReady(std::function<void()> ready) {
    impl_->acceptor.async_wait(tcp::acceptor::wait_read, [ready = std::move(ready)](asio::error_code error) {
        if (error != asio::error::operation_aborted) ready();
    });
}

int Listener::RefusedCount() const {
    return impl_->refused;
}

void WaitUntilReadable(const std::vector<int>& handles, int milliseconds) {
    std::vector<pollfd> entries;
    for (int handle : handles) entries.push_back({handle, POLLIN, 0});
    poll(entries.data(), entries.size(), milliseconds);
}

}  // namespace zqd::VRL

#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace zqd::standin {

struct HttpRequest {
    std::string method;
    std::string path;
    // The query, and the fields of a posted form.
    std::map<std::string, std::string> fields;
    // By lower-case name.
    std::map<std::string, std::string> headers;
    std::string body;

    // Empty when there is none.
    std::string Field(const std::string& name) const;
};

struct HttpResponse {
    std::string body;
    std::string content_type = "application/json";
    int status = 200;
    // Real time before the answer goes out.
    double delay_seconds = 0;
    // States the whole length but sends only the first half of the body, then closes the connection.
    bool cut_off = false;
};

// What the web server gives its clients. Requests are read on one thread for all connections, however slowly they come,
// and only a whole request takes a thread of its own to be handled; a slow client holds its connection only for a
// while. A client that comes while every connection is taken, or whose request comes whole while every handler is
// busy or while it holds its share of them, is turned away at once.
struct HttpLimits {
    // Requests handled at once, each on a thread of its own, and of those the most that one client takes: a client is
    // an address, and one that sends many slow requests at once leaves the other handlers to the others.
    int handlers = 256;
    int handlers_per_client = 64;
    // Connections held at once, whether their requests are still coming, are handled or wait for the next.
    int connections = 2048;
    // Time for a client to send a whole request, from its first byte, and to take a whole answer.
    double request_seconds = 15;
    double answer_seconds = 120;
    // The most that a request's line and headers, and its body, may hold. A request that shows itself larger is
    // answered 431 or 413 at once, without the rest of it being read; one that is not whole in its time hears 408.
    size_t head_bytes = 32 << 10;
    size_t body_bytes = 1 << 20;
};

// The stand-in's web server, on a free loopback port and on threads of its own. Besides its routes
// and folders it has three addresses for checking a client:
//   /echo     answers with what it received: method, fields, headers and body, as JSON
//   /slow     answers after "?seconds=", or after a minute
//   /missing  is not found, like any unknown address
// A client turned away for want of room hears 503.
class HttpHost {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    // Whether a connection is closed after each answer or kept for the client's next request, as web servers keep
    // them. A kept connection that has nothing to do holds up the host's end for up to a second.
    enum class Connections { CloseEach, Keep };

    // Listens on `port` where it is free, and else on a free one.
    explicit HttpHost(Connections connections = Connections::CloseEach, HttpLimits limits = {}, int port = 0);
    ~HttpHost();

    int Port() const;
    // "http://127.0.0.1:<port>" and the path.
    std::string Address(const std::string& path) const;

    // Answers GET and POST of one path. The handler runs on a thread of the host.
    void AddRoute(const std::string& path, Handler handler);
    // Answers GET and POST of every path that begins with `prefix` and has no route of its own.
    void AddPrefixRoute(const std::string& prefix, Handler handler);
    // Answers GET below `prefix` ("/" or "/patch/") from a folder. The newest folder is tried first.
    void AddFolder(const std::string& prefix, const std::string& folder);

    // Faults for the next `count` requests whose path begins with `prefix`.
    void Refuse(const std::string& prefix, int status, int count = 1);
    void Delay(const std::string& prefix, double seconds, int count = 1);
    void ClearFaults();

    // How many requests came for paths that begin with `prefix`.
    int RequestCount(const std::string& prefix) const;
    // How many requests wait for their answer's delay, slow on purpose, at this moment.
    int HeldOnPurpose() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zqd::standin

#pragma once

#include <exception>

#include "engine/http/http_request.h"

struct curl_slist;

namespace zqd {

// The network side of a request under way. It reports to the request, which destroys it to stop it.
class HttpRequest::Transfer {
public:
    // Throws when the transfer cannot be started.
    explicit Transfer(HttpRequest& request);
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer();

    // Moves every transfer on without blocking; says whether any is still under way.
    static bool PumpAll();
    static void WaitForActivity(std::chrono::milliseconds limit);
    static int64_t BytesReceived();

private:
    struct Pool;

    void Configure();
    void ConfigurePost(const Bytes& body);
    void Complete(int result);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);

    HttpRequest& request_;
    std::shared_ptr<Pool> pool_;
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers_;
    std::unique_ptr<void, void (*)(void*)> handle_;
    // What a callback threw. It is kept until the network library has returned.
    std::exception_ptr failure_;
};

}  // namespace zqd

/*
 * Runs requests over libcurl, with all transfers in one shared multi handle. A Transfer configures
 * an easy handle and adds it; PumpAll then lets libcurl do what it can without blocking, and the
 * callbacks pass headers and body to the owning request. Once libcurl reports a transfer as over,
 * Complete turns the result into the request's end state, which destroys the Transfer.
 */
#include "engine/http/http_transfer.h"

#include <curl/curl.h>

#include "base/error.h"
#include "base/text.h"

namespace zqd {
namespace {

constexpr long kMaxRedirects = 10;
// A poll reads up to a hundred buffers of a fast transfer and writes them out; with this size no frame waits more than
// a few milliseconds for it.
constexpr long kReceiveBufferSize = 64 * 1024;

bool IsLoopback(const std::string& url) {
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
    char* host = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        return false;
    }
    const std::string name = host;
    curl_free(host);
    return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

// Main thread only, as the transfers' callbacks are.
int64_t bytes_received = 0;

}  // namespace

// The connections that all transfers share. Each transfer keeps it alive, also during exit.
struct HttpRequest::Transfer::Pool {
    Pool() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() {
        // The reverse of the constructor: the multi handle must go before the library's global
        // state.
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    static const std::shared_ptr<Pool>& Instance() {
        static const auto pool = std::make_shared<Pool>();
        return pool;
    }

    CURLM* multi = nullptr;
};

// Adding to the pool is the last step, so a throw before it leaves nothing to remove, and the
// members free themselves. Their order matters: the easy handle is destroyed first, then the
// header list it points to, and the hold on the pool last.
HttpRequest::Transfer::Transfer(HttpRequest& request)
    : request_(request),
      pool_(Pool::Instance()),
      headers_(nullptr, curl_slist_free_all),
      handle_(curl_easy_init(), curl_easy_cleanup) {
    if (!handle_) {
        throw Error("Cannot start the request");
    }
    Configure();
    if (request.request_body_) {
        ConfigurePost(*request.request_body_);
    }
    if (curl_multi_add_handle(pool_->multi, handle_.get()) != CURLM_OK) {
        throw Error("Cannot start the request");
    }
}

HttpRequest::Transfer::~Transfer() {
    // An easy handle must leave the multi handle before it is cleaned up, which the member's
    // destructor does next. This is also what cancels a running transfer.
    curl_multi_remove_handle(pool_->multi, handle_.get());
}

void HttpRequest::Transfer::Configure() {
    CURL* handle = handle_.get();
    // libcurl refuses an address with blanks. It copies the strings it is given, so this local may
    // go out of scope.
    const std::string url = Replace(request_.url_, " ", "%20");
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // The request checked only its first address; this holds each redirect to the same two
    // schemes.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host being contacted.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request_.connect_timeout_.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request_.total_timeout_.count()));
    if (request_.low_speed_bytes_ > 0) {
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(request_.low_speed_bytes_));
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request_.low_speed_time_.count()));
    }
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Cancelling must not wait for a name lookup that hangs.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    if (IsLoopback(url)) {
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
    }
    // Lets PumpAll find the Transfer again from the bare handle in a message.
    curl_easy_setopt(handle, CURLOPT_PRIVATE, this);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
}

void HttpRequest::Transfer::ConfigurePost(const Bytes& body) {
    const auto add_header = [this](const std::string& line) {
        // A line break in a name or value would end the header early and let the rest pass as
        // further headers.
        if (line.find_first_of("\r\n") != std::string::npos) {
            throw Error("A request header holds a line break");
        }
        // Appending returns the head of the list, so ownership is released for the call and taken
        // back with the result.
        headers_.reset(curl_slist_append(headers_.release(), line.c_str()));
    };
    // Without this, a large body waits a second for servers that never answer "100 Continue".
    add_header("Expect:");
    for (const auto& [name, value] : request_.request_headers_) {
        add_header(name + ": " + value);
    }

    CURL* handle = handle_.get();
    // libcurl does not copy this list; headers_ has to keep it alive as long as the handle uses
    // it.
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers_.get());
    // Must be set before the body is copied. Without a size libcurl would measure the body as a C
    // string and stop at its first zero byte.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
}

size_t HttpRequest::Transfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    bytes_received += static_cast<int64_t>(size * count);
    // The data has no terminating zero, so its length goes along. Returning the full count tells
    // libcurl that the line was accepted.
    static_cast<Transfer*>(self)->request_.OnHeaderLine({data, size * count});
    return size * count;
}

size_t HttpRequest::Transfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    bytes_received += static_cast<int64_t>(size * count);
    try {
        transfer.request_.OnData({reinterpret_cast<const uint8_t*>(data), size * count});
        return size * count;
    } catch (const std::exception&) {
        // An exception must not unwind through libcurl's C code. It is stored here, the error
        // return stops the transfer, and Complete rethrows it.
        transfer.failure_ = std::current_exception();
        return CURL_WRITEFUNC_ERROR;
    }
}

// Ending the request destroys this transfer.
void HttpRequest::Transfer::Complete(int result) {
    // Taken while the Transfer still exists, as the request outlives it.
    HttpRequest& request = request_;
    const auto code = static_cast<CURLcode>(result);
    if (code == CURLE_OPERATION_TIMEDOUT) {
        long sent = 0;
        curl_easy_getinfo(handle_.get(), CURLINFO_REQUEST_SIZE, &sent);
        // If no request bytes went out, the time ran out during lookup, connecting or the TLS
        // handshake, and the state is ConnectionTimedOut. Any bytes sent make it TimedOut.
        return request.End(sent == 0 ? HttpState::ConnectionTimedOut : HttpState::TimedOut, curl_easy_strerror(code));
    }
    try {
        // Comes before the result code, which would only report a failed write and hide the real
        // cause, such as an answer over the size limit.
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        if (code != CURLE_OK) {
            throw Error(curl_easy_strerror(code));
        }
        // Committing the file can still throw here, and the request then ends as Error instead of
        // Finished.
        request.OnResponseEnd();
    } catch (const std::exception&) {
        request.EndWithCurrentException();
    }
}

bool HttpRequest::Transfer::PumpAll() {
    CURLM* multi = Pool::Instance()->multi;
    int running = 0;
    // The header and body callbacks run inside this call, on the calling thread.
    curl_multi_perform(multi, &running);
    int waiting = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &waiting)) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Removes the handle, after which the message is no longer valid. The result is therefore
        // passed by value, and the message is not used again.
        transfer->Complete(message->data.result);
    }
    return running > 0;
}

int64_t HttpRequest::Transfer::BytesReceived() {
    return bytes_received;
}

void HttpRequest::Transfer::WaitForActivity(std::chrono::milliseconds limit) {
    // Returns early when a connection has something to do. It moves no data itself, so the caller
    // must pump again afterwards.
    curl_multi_poll(Pool::Instance()->multi, nullptr, 0, static_cast<int>(limit.count()), nullptr);
}

}  // namespace zqd

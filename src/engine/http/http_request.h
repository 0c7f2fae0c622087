#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/enum.h"

namespace zqd {

class PartialFile;

// `Finished` means that a whole response came, whatever its status.
ZQD_ENUM(HttpState, uint8_t, Initial, Processing, Finished, Error, Aborted, ConnectionTimedOut, TimedOut);

// Who made an address. One from outside must be http or https; only the client's own may also be
// "file://" and a path.
enum class AddressOrigin { Outside, Client };

// Names and values in order: headers, or the text fields of a form.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

// One HTTP request, without cache or cookies and with verified TLS. It never blocks and never calls
// back: its owner polls it, and destroying it cancels it. Main thread only.
//
//     HttpRequest request(url);
//     request.Send();
//     while (!request.Poll()) co_await NextFrame();
class HttpRequest {
public:
    explicit HttpRequest(std::string url, AddressOrigin origin = AddressOrigin::Outside);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    // Settings, before `Send`. A request is a GET unless it is given a body or a form.
    void SetBody(Bytes body, HttpFields headers = {});
    void SetForm(const HttpFields& fields);
    // In real time; zero means no limit. `total` includes the connecting.
    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    // Fails a transfer that stays below `bytes_per_second` for `seconds` in a row; zero bytes means no limit.
    void SetLowSpeedLimit(int bytes_per_second, std::chrono::seconds seconds);
    // Fails the request once more bytes than this come, as do an answer kept in memory past `kMaxBodySize` and a
    // local file larger than either.
    void SetMaxSize(int64_t bytes);
    static constexpr int64_t kMaxBodySize = int64_t{64} << 20;
    // A successful response goes to this file instead of `Body`. The file appears once it is whole.
    void StreamToFile(std::string path);

    void Send();
    // Moves all transfers on, and says whether this one is done.
    bool Poll();
    void Abort();

    const std::string& Url() const { return url_; }
    HttpState State() const { return state_; }
    bool IsDone() const { return state_ != HttpState::Initial && state_ != HttpState::Processing; }
    bool IsSuccess() const { return state_ == HttpState::Finished && error_.empty(); }
    // Empty unless the request has failed. An error status is a failure: "404 Not Found".
    const std::string& ErrorText() const { return error_; }
    // Why a local file could not be read or written, if that was the failure.
    std::error_code FileErrorCode() const { return file_error_; }

    int StatusCode() const { return status_code_; }
    const std::string& StatusMessage() const { return status_message_; }
    // A response header; the name ignores letter case.
    std::optional<std::string> Header(std::string_view name) const;

    // From 0 to 1; it stays 0 until the end when the server states no length.
    float Progress() const;
    int64_t BytesDownloaded() const { return received_; }
    const Bytes& Body() const { return body_; }
    // The body as UTF-8, without a byte-order mark.
    std::string Text() const;
    // Hands over what has come since the last call, so that a download can be consumed in pieces.
    Bytes TakeBody() { return std::exchange(body_, {}); }

    // For runs on a stepped clock, whose frames outrun any server: blocks until no request is under
    // way, or for `limit`. Says whether none is left.
    static bool WaitForAll(std::chrono::milliseconds limit);
    // What all transfers have received so far, headers included: such a run tells a slow transfer from one that has
    // stopped by whether this grows.
    static int64_t BytesReceivedByAll();
    // For the same runs: from now on only WaitForAll moves transfers on, between the frames, and `Send` and `Poll`
    // only start and look, so that an answer is seen in the same frame however fast the server gave it.
    static void PumpOnlyInWaits(bool only);

private:
    class Transfer;

    void ReadLocalFile();
    void OnHeaderLine(std::string_view line);
    void OnData(ByteSpan data);
    void OnResponseEnd();
    void End(HttpState state, std::string error);
    void EndWithCurrentException();
    bool HasSuccessStatus() const { return status_code_ >= 200 && status_code_ < 300; }
    // What may come: the size set, and no more than `kMaxBodySize` of what is kept in memory.
    int64_t SizeBound(bool in_memory) const;
    // The response's Content-Length; 0 where it gives none.
    int64_t AnnouncedLength() const;

    std::string url_;
    AddressOrigin origin_;
    std::optional<Bytes> request_body_;
    HttpFields request_headers_;
    std::chrono::milliseconds connect_timeout_{std::chrono::seconds(30)};
    std::chrono::milliseconds total_timeout_{0};
    int low_speed_bytes_ = 0;
    std::chrono::seconds low_speed_time_{0};
    std::optional<int64_t> max_size_;
    std::string file_path_;

    std::unique_ptr<Transfer> transfer_;
    std::unique_ptr<PartialFile> file_;
    HttpState state_ = HttpState::Initial;
    std::string error_;
    std::error_code file_error_;
    int status_code_ = 0;
    std::string status_message_;
    HttpFields response_headers_;
    int64_t received_ = 0;
    Bytes body_;
};

}  // namespace zqd

/*
 * Takes a request from its settings to a single end state and keeps the response as it arrives.
 * Send either reads a local file on the spot or creates a Transfer; both feed OnData and
 * OnResponseEnd, so size limits, file output and status handling are shared. Every ending passes
 * through End, which drops the transfer and any uncommitted file. Transfers advance only while
 * Send, Poll or WaitForAll pumps them.
 */
#include "engine/http/http_request.h"

#include <algorithm>
#include <limits>

#include "base/files.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/parse.h"
#include "base/partial_file.h"
#include "base/text.h"
#include "engine/http/http_transfer.h"

namespace zqd {
namespace {

// One switch for all requests in the process.
bool pumps_only_in_waits = false;

constexpr std::string_view kFilePrefix = "file://";
constexpr std::string_view kContentType = "Content-Type";

std::optional<std::string> FindField(const HttpFields& fields, std::string_view name) {
    const auto found =
        std::ranges::find_if(fields, [name](const auto& field) { return EqualsIgnoreCase(field.first, name); });
    // The first match wins; later fields of the same name are ignored.
    return found != fields.end() ? std::optional(found->second) : std::nullopt;
}

}  // namespace

HttpRequest::HttpRequest(std::string url, AddressOrigin origin) : url_(std::move(url)), origin_(origin) {}

HttpRequest::~HttpRequest() = default;

void HttpRequest::SetBody(Bytes body, HttpFields headers) {
    request_body_ = std::move(body);
    request_headers_ = std::move(headers);
    // Without a type of its own, libcurl would label the body as form data.
    if (!FindField(request_headers_, kContentType)) {
        request_headers_.emplace_back(kContentType, "application/octet-stream");
    }
}

void HttpRequest::SetForm(const HttpFields& fields) {
    std::string form;
    for (const auto& [name, value] : fields) {
        // The fields q=cat and n=2 become "q=cat&n=2". Encoding keeps an "&" or "=" inside a value
        // from being read as a separator.
        form += (form.empty() ? "" : "&") + PercentEncode(name) + "=" + PercentEncode(value);
    }
    SetBody(Bytes(form.begin(), form.end()), {{std::string(kContentType), "application/x-www-form-urlencoded"}});
}

void HttpRequest::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    connect_timeout_ = connect;
    total_timeout_ = total;
}

void HttpRequest::SetLowSpeedLimit(int bytes_per_second, std::chrono::seconds seconds) {
    low_speed_bytes_ = bytes_per_second;
    low_speed_time_ = seconds;
}

void HttpRequest::SetMaxSize(int64_t bytes) {
    max_size_ = bytes;
}

int64_t HttpRequest::SizeBound(bool in_memory) const {
    const int64_t bound = max_size_.value_or(std::numeric_limits<int64_t>::max());
    // With a limit of 100 MiB, a file may take all of it but a body in memory stops at 64 MiB.
    // With no limit set, the memory bound still holds.
    return in_memory ? std::min(bound, kMaxBodySize) : bound;
}

void HttpRequest::StreamToFile(std::string path) {
    file_path_ = std::move(path);
}

void HttpRequest::Send() {
    // A request runs once. A second call does nothing, and neither does a call after Abort, even
    // if nothing had been sent.
    if (state_ != HttpState::Initial) {
        return;
    }
    // Set before the work starts, because a local file reaches its end state within this call.
    state_ = HttpState::Processing;
    try {
        // A file address from outside skips this branch and is refused by the check below.
        if (origin_ == AddressOrigin::Client && url_.starts_with(kFilePrefix)) {
            return ReadLocalFile();
        }
        if (!IsWebAddress(url_)) {
            throw Error("The address is neither http nor https");
        }
        transfer_ = std::make_unique<Transfer>(*this);
    } catch (const Error&) {
        return EndWithCurrentException();
    }
    // Starts the work now instead of at the first Poll. This moves all transfers, so other
    // requests may end here too.
    if (!pumps_only_in_waits) Transfer::PumpAll();
}

bool HttpRequest::Poll() {
    if (transfer_ && !pumps_only_in_waits) {
        Transfer::PumpAll();
    }
    return IsDone();
}

void HttpRequest::PumpOnlyInWaits(bool only) {
    pumps_only_in_waits = only;
}

void HttpRequest::Abort() {
    if (!IsDone()) {
        End(HttpState::Aborted, "The request was aborted");
    }
}

std::optional<std::string> HttpRequest::Header(std::string_view name) const {
    return FindField(response_headers_, name);
}

int64_t HttpRequest::AnnouncedLength() const {
    // A missing or unreadable length counts as 0, which callers take as unknown.
    return TryParse<int64_t>(Header("Content-Length").value_or("")).value_or(0);
}

float HttpRequest::Progress() const {
    if (IsDone()) {
        return 1.0f;
    }
    const int64_t length = AnnouncedLength();
    // 50 bytes of an announced 200 give 0.25. The cap covers an answer longer than announced.
    return length > 0 ? std::min(static_cast<float>(received_) / static_cast<float>(length), 1.0f) : 0.0f;
}

std::string HttpRequest::Text() const {
    return ToValidUtf8(WithoutByteOrderMark(AsText(body_)));
}

bool HttpRequest::WaitForAll(std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    while (Transfer::PumpAll()) {
        // Rounded up, so that a remaining 0.3 ms becomes a wait of 1 ms and does not count as
        // expired.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        Transfer::WaitForActivity(left);
    }
    return true;
}

int64_t HttpRequest::BytesReceivedByAll() {
    return Transfer::BytesReceived();
}

void HttpRequest::ReadLocalFile() {
    const std::string path = url_.substr(kFilePrefix.size());
    // Checked before reading, so that an oversized file is never loaded.
    if (const int64_t bound = SizeBound(file_path_.empty()); FileSize(path) > bound) {
        throw Error(Format("{0} is larger than {1} bytes", path, bound));
    }
    const Bytes content = ReadFile(path);
    // Must precede OnData, which needs a success status to choose the target file over memory.
    status_code_ = 200;
    OnData(content);
    OnResponseEnd();
}

void HttpRequest::OnHeaderLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        // Each redirect brings a new status line, and only the last response counts.
        List<std::string> words = Split(TrimmedView(line), ' ');
        // "HTTP/1.1 404 Not Found" gives 404 and the message "Not Found"; "HTTP/2 200" leaves the
        // message empty.
        status_code_ = words.Count() > 1 ? TryParse<int>(words[1]).value_or(0) : 0;
        status_message_.clear();
        for (int i = 2; i < words.Count(); ++i) {
            status_message_ += (i > 2 ? " " : "") + words[i];
        }
        // Otherwise the Content-Length of a redirect could be taken for that of the final answer.
        response_headers_.clear();
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        // Only the first colon divides, so an address in a value stays whole. The blank line that
        // closes the headers has no colon and is dropped.
        response_headers_.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
}

void HttpRequest::OnData(ByteSpan data) {
    received_ += static_cast<int64_t>(data.size());
    // An error page is kept in memory even when streaming, so it never ends up in the target file.
    const bool in_memory = file_path_.empty() || !HasSuccessStatus();
    const int64_t bound = SizeBound(in_memory);
    if (received_ > bound) {
        throw Error(Format("The answer is larger than {0} bytes", bound));
    }
    if (in_memory) {
        // The whole answer in one block from its first piece on, rather than a copy into a new block each time it
        // outgrows the last. A caller that takes the body piece by piece gets pieces as they come after that.
        if (received_ == static_cast<int64_t>(data.size())) {
            // The bound limits what a server's claim can reserve: an announced 10 GiB reserves 64
            // MiB at most.
            body_.reserve(static_cast<size_t>(std::clamp<int64_t>(AnnouncedLength(), 0, bound)));
        }
        body_.insert(body_.end(), data.begin(), data.end());
        return;
    }
    if (!file_) {
        file_ = std::make_unique<PartialFile>(file_path_);
    }
    file_->Append(data);
}

void HttpRequest::OnResponseEnd() {
    if (!HasSuccessStatus()) {
        // The text makes IsSuccess false although the state is Finished. The trim removes the
        // blank left when there is no message.
        return End(HttpState::Finished, Trim(std::to_string(status_code_) + " " + status_message_));
    }
    if (!file_path_.empty()) {
        OnData({});  // An empty response makes an empty file.
        // Must come before End, which destroys the PartialFile.
        file_->Commit();
    }
    End(HttpState::Finished, {});
}

void HttpRequest::End(HttpState state, std::string error) {
    // Complete may still be running on this transfer, so it must not touch its members after this
    // returns.
    transfer_.reset();
    file_.reset();
    state_ = state;
    error_ = std::move(error);
}

void HttpRequest::EndWithCurrentException() {
    try {
        // Valid only inside a catch block; with no current exception this would terminate the
        // program. FileError is caught first because the general handler would lose its code.
        throw;
    } catch (const FileError& failure) {
        file_error_ = failure.Code();
        End(HttpState::Error, failure.what());
    } catch (const std::exception& failure) {
        End(HttpState::Error, failure.what());
    }
}

}  // namespace zqd

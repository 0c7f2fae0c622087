#include "standin/http_framing.h"

#include <algorithm>
#include <array>

#include "base/list.h"
#include "base/parse.h"
#include "base/text.h"

namespace zqd::standin {
namespace {

using Measure = RequestMeter::Measure;
using Verdict = RequestMeter::Verdict;

constexpr std::string_view kHeadEnd = "\r\n\r\n";
constexpr std::string_view kLineEnd = "\r\n";
// A chunk's size line holds a few digits and perhaps an extension.
constexpr size_t kLongestChunkLine = 1024;
// The methods whose body the server library reads; others have none, whatever their headers say.
constexpr std::array<std::string_view, 5> kMethodsWithBody = {"POST", "PUT", "PATCH", "PRI", "DELETE"};

Measure Refuse(int status) {
    return {Verdict::Refused, status, 0};
}

Measure Whole(size_t length) {
    return {Verdict::Whole, 0, length};
}

// The items of a header's list ("gzip, chunked"), without the empty ones.
List<std::string> ListItems(std::string_view value) {
    List<std::string> items = Split(value, ',');
    for (std::string& item : items) item = std::string(TrimmedView(item));
    items.RemoveAll([](const std::string& item) { return item.empty(); });
    return items;
}

}  // namespace

Measure RequestMeter::Look(std::string_view bytes, bool closed) {
    // Chunks cost a few bytes of framing each: a body in very small ones counts as larger than it is.
    if (bytes.size() > bounds_.head_bytes + 2 * bounds_.body_bytes + kLongestChunkLine) return Refuse(413);
    if (body_ == Body::Unknown) {
        const Measure head = ReadHead(bytes);
        if (head.verdict == Verdict::Refused) return head;
        if (body_ == Body::Unknown) return closed ? Refuse(400) : Measure{};
    }
    Measure measure;
    switch (body_) {
        case Body::Unknown:
        case Body::None: return Whole(head_end_);
        case Body::Length:
            if (bytes.size() >= head_end_ + length_) return Whole(head_end_ + length_);
            break;
        case Body::Chunks: measure = ReadChunks(bytes); break;
    }
    if (measure.verdict == Verdict::Incomplete && closed) return Refuse(400);
    return measure;
}

Measure RequestMeter::ReadHead(std::string_view bytes) {
    const size_t end = bytes.find(kHeadEnd, head_end_ >= kHeadEnd.size() ? head_end_ - kHeadEnd.size() : 0);
    if (end == std::string_view::npos) {
        // Where the next look begins its search.
        head_end_ = bytes.size();
        return bytes.size() > bounds_.head_bytes ? Refuse(431) : Measure{};
    }
    head_end_ = end + kHeadEnd.size();
    if (head_end_ > bounds_.head_bytes) return Refuse(431);

    const std::string_view head = bytes.substr(0, end);
    const std::string_view method = head.substr(0, head.find(' '));
    List<std::string> lengths, codings;
    int coding_lines = 0, length_lines = 0;
    std::optional<size_t> expect_line;
    for (size_t line = head.find(kLineEnd); line != std::string_view::npos;) {
        const size_t begin = line + kLineEnd.size();
        line = head.find(kLineEnd, begin);
        const std::string_view text = head.substr(begin, line == std::string_view::npos ? line : line - begin);
        const size_t colon = text.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = TrimmedView(text.substr(0, colon));
        const std::string_view value = TrimmedView(text.substr(colon + 1));
        if (EqualsIgnoreCase(name, "Content-Length")) {
            ++length_lines;
            lengths.AddRange(ListItems(value));
        }
        if (EqualsIgnoreCase(name, "Transfer-Encoding")) {
            ++coding_lines;
            codings.AddRange(ListItems(value));
        }
        if (EqualsIgnoreCase(name, "Expect") && EqualsIgnoreCase(value, "100-continue")) expect_line = begin;
    }

    if (std::ranges::find(kMethodsWithBody, method) == kMethodsWithBody.end()) {
        body_ = Body::None;
    } else if (coding_lines > 0) {
        // Chunks are the one coding the host reads. Of any other the body's end cannot be known, or the body cannot be
        // read, so the request is refused at once rather than waited for. So is one that states a length beside its
        // coding: a server in front that read the length would take the body to end elsewhere.
        if (length_lines > 0) return Refuse(400);
        if (codings.IsEmpty() || !EqualsIgnoreCase(codings.Last(), "chunked")) return Refuse(400);
        if (coding_lines > 1 || codings.Count() > 1) return Refuse(501);
        body_ = Body::Chunks;
        next_chunk_ = head_end_;
    } else if (!lengths.IsEmpty()) {
        // The server library reads the first length: lengths that differ make the body's end a matter of opinion.
        const std::optional<uint64_t> stated = TryParsePlainDigits<uint64_t>(lengths.First());
        if (!stated || lengths.Exists([&](const std::string& each) { return each != lengths.First(); })) {
            return Refuse(400);
        }
        if (*stated > bounds_.body_bytes) return Refuse(413);
        length_ = static_cast<size_t>(*stated);
        body_ = length_ == 0 ? Body::None : Body::Length;
    } else {
        // Without a length or chunks a request has no body: what follows its head is the next request.
        body_ = Body::None;
    }
    if (body_ != Body::None) continue_line_ = expect_line;
    return {};
}

Measure RequestMeter::ReadChunks(std::string_view bytes) {
    while (true) {
        const size_t line_end = bytes.find('\n', next_chunk_);
        if (line_end == std::string_view::npos) {
            return bytes.size() - next_chunk_ > kLongestChunkLine ? Refuse(400) : Measure{};
        }
        std::string_view line = bytes.substr(next_chunk_, line_end - next_chunk_);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::optional<uint64_t> size = TryParseHex(TrimmedView(line.substr(0, line.find(';'))));
        if (!size) return Refuse(400);
        if (*size > bounds_.body_bytes - chunked_bytes_) return Refuse(413);
        const size_t data = line_end + 1;
        // The last chunk is followed by a blank line, without trailers.
        const size_t data_end = data + static_cast<size_t>(*size);
        if (bytes.size() < data_end + kLineEnd.size()) return {};
        if (bytes.substr(data_end, kLineEnd.size()) != kLineEnd) return Refuse(400);
        if (*size == 0) return Whole(data_end + kLineEnd.size());
        chunked_bytes_ += static_cast<size_t>(*size);
        next_chunk_ = data_end + kLineEnd.size();
    }
}

}  // namespace zqd::standin

#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zqd::standin {

// How much of a request the web host takes, before any of it is handled.
struct RequestBounds {
    // The request line and the headers, up to the blank line that ends them.
    size_t head_bytes = 0;
    // The body, as it reaches the handler (without the framing of its chunks).
    size_t body_bytes = 0;
};

// Where a request ends, worked out as its bytes come, so that the host reads a request whole before it handles it and
// refuses one that is too large as soon as its head or its chunks show it. It reads the framing as the host's
// server library does where that is sound: the head ends at a blank line, and a body comes with the methods that
// carry one, by its length or by chunks; without either a request has none. A framing whose end is in doubt (lengths
// that differ, a coding other than chunks, a length beside a coding) is refused at once.
class RequestMeter {
public:
    enum class Verdict { Incomplete, Whole, Refused };

    struct Measure {
        Verdict verdict = Verdict::Incomplete;
        // When refused: 400, 413, 431 or 501.
        int status = 0;
        // When whole: the request's length.
        size_t length = 0;
    };

    explicit RequestMeter(RequestBounds bounds) : bounds_(bounds) {}

    // Looks at the bytes of the request so far, from its first; `closed` when the client will send no more. Each call
    // goes on from where the last one stopped, so the bytes may only have grown.
    Measure Look(std::string_view bytes, bool closed);

    // Once the head is whole: where its "Expect: 100-continue" line begins, when it has one and the body is still to
    // come, for the host to answer before the client sends its body.
    std::optional<size_t> ContinueLine() const { return continue_line_; }
    // Whether the head has come whole and been read.
    bool IsHeadRead() const { return body_ != Body::Unknown; }

private:
    enum class Body { Unknown, None, Length, Chunks };

    Measure ReadHead(std::string_view bytes);
    Measure ReadChunks(std::string_view bytes);

    RequestBounds bounds_;
    Body body_ = Body::Unknown;
    size_t head_end_ = 0;
    size_t length_ = 0;
    // Chunks: where the next one's size line begins, and the body's bytes so far.
    size_t next_chunk_ = 0;
    size_t chunked_bytes_ = 0;
    std::optional<size_t> continue_line_;
};

}  // namespace zqd::standin

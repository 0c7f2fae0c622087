#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/time_span.h"
#include "net/codec/record_type.h"
#include "standin/server_kind.h"

namespace zqd::standin {

// What happens to the next request of one class in place of its usual handling.
struct RequestFault {
    enum class Kind {
        // Answered with `reply`; the handler does not run.
        Refuse,
        // Handled after `delay`. Later requests do not wait for it.
        Delay,
        // Neither handled nor answered.
        Ignore,
        // Handled, but its replies are lost.
        Mute,
        // Neither handled nor answered, and its connection drops.
        Drop,
        // Handled, but its connection drops before the replies leave.
        Cut,
    };

    Kind kind;
    // Null for any request.
    const VRL::RecordType* request = nullptr;
    TimeSpan delay;
    const VRL::RecordType* reply = nullptr;
    Json reply_fields;
};

// "refuse", "delay" and so on.
const char* NameOf(RequestFault::Kind kind);

// Ends the next connection to one server during its handshake.
struct Rejection {
    ServerKind server;
    int error_code = 0;
    std::string message;
};

// The faults that wait for their moment. Each strikes once, the oldest first.
class Faults {
public:
    void Add(RequestFault fault) { requests_.push_back(std::move(fault)); }
    void Add(Rejection rejection) { rejections_.push_back(std::move(rejection)); }
    void Clear() { *this = {}; }

    std::optional<RequestFault> Take(const VRL::RecordType& request);
    std::optional<Rejection> Take(ServerKind server);

private:
    std::vector<RequestFault> requests_;
    std::vector<Rejection> rejections_;
};

// The fields that make a reply say no. `result` is a member of one of its enumerations, or else the
// text of its `error_message`; a reply with `is_success` needs none. Throws when it cannot say no.
Json RefusalFields(const VRL::RecordType& reply, const std::string& result);

}  // namespace zqd::standin

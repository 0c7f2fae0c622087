/*
 * Decides by a seeded random draw whether a request meets a fault, and builds that fault. Start
 * seeds the generator and clears the counts. Pick then makes one draw per request while the mode
 * is on, and either drops, cuts, delays or refuses it, or lets it pass. A refusal is looked for in
 * the reply's own record by SetFailure. Since all choices draw from one generator, faults repeat
 * only when the same requests come in the same order.
 */
#include "standin/trouble.h"

#include "base/error.h"
#include "base/format.h"
#include "base/list.h"
#include "base/text.h"
#include "standin/packet_names.h"

namespace zqd::standin {
namespace {

bool SaysSuccess(const std::string& member) {
    return Contains(ToLower(member), "success");
}

// The first enumeration among the reply's fields, a record deep at most, that has a member of success.
// Fills `fields` with another of its members, chosen by `below`.
template <class Below>
bool SetFailure(const VRL::RecordType& record, int depth, Json& fields, Below& below) {
    bool found = false;
    record.ForEachField([&](const VRL::ValueInfo& field) {
        // The walk over the fields cannot be ended from in here, so later fields are skipped and
        // the first match stands.
        if (found) return;
        const VRL::ValueType* type = field.valueType;
        if (type->kind == VRL::ValueKind::Holder) type = type->element;
        if (type->enumeration) {
            const auto& members = type->enumeration().Members();
            List<std::string> failures;
            bool has_success = false;
            for (const auto& member : members) {
                if (SaysSuccess(member.name)) {
                    has_success = true;
                } else {
                    failures.Add(member.name);
                }
            }
            // With no success member the enumeration says nothing of the outcome, and with no
            // other member it cannot say no; the search goes on with the next field.
            if (!has_success || failures.IsEmpty()) return;
            fields.Set(field.name, failures[below(failures.Count())]);
            found = true;
        } else if (depth > 0 && type->record) {
            Json inner = Json::Object();
            if (SetFailure(*type->record, depth - 1, inner, below)) {
                fields.Set(field.name, std::move(inner));
                found = true;
            }
        }
    });
    return found;
}

}  // namespace

void Trouble::Start(uint32_t seed, Odds odds) {
    chance_.seed(seed);
    odds_ = odds;
    counts_ = {};
    is_on_ = was_started_ = true;
}

void Trouble::Resume() {
    if (!was_started_) throw Error("The trouble mode needs a seed first");
    is_on_ = true;
}

std::optional<RequestFault> Trouble::Pick(const VRL::RecordType& request) {
    // No number is drawn while the mode is off, so Resume goes on at the same point of the
    // sequence.
    if (!is_on_) return std::nullopt;
    int roll = static_cast<int>(chance_() % 100);
    // Takes each share off the roll in turn until it falls below zero. With the default odds 0 is
    // a drop, 1 a cut, 2 to 7 a delay, 8 to 11 a refusal, and the rest pass: a 5 goes to 4, 3,
    // then -3, a delay.
    const auto falls_in = [&roll](int share) { return (roll -= share) < 0; };

    std::optional<RequestFault> fault;
    int kind = 0;
    if (falls_in(odds_.drop)) {
        fault = RequestFault{RequestFault::Kind::Drop, &request};
    } else if (++kind, falls_in(odds_.cut)) {
        // The comma steps `kind` before the test, so that it matches the place in `counts_`
        // whichever branch is taken.
        fault = RequestFault{RequestFault::Kind::Cut, &request};
    } else if (++kind, falls_in(odds_.delay)) {
        // From 4 ms up to the full 4 seconds, never zero: a draw of 249 gives 1 second.
        const double seconds = kLongestDelaySeconds * static_cast<double>(chance_() % 1000 + 1) / 1000;
        fault = RequestFault{RequestFault::Kind::Delay, &request, TimeSpan::FromSeconds(seconds)};
    } else if (++kind, falls_in(odds_.refuse)) {
        fault = Refusal(request);
    }
    // A refusal that found no way to say no is empty here and is not counted.
    if (fault) ++counts_[kind];
    return fault;
}

std::string Trouble::Counts() const {
    return Format("drop {0} cut {1} delay {2} refuse {3}", counts_[0], counts_[1], counts_[2], counts_[3]);
}

std::optional<RequestFault> Trouble::Refusal(const VRL::RecordType& request) {
    const VRL::RecordType* reply = nullptr;
    try {
        reply = &ReplyTo(request);
    } catch (const Error&) {
        return std::nullopt;
    }

    RequestFault fault{RequestFault::Kind::Refuse, &request};
    fault.reply = reply;
    fault.reply_fields = Json::Object();
    const auto below = [this](int limit) { return static_cast<int>(chance_() % static_cast<uint32_t>(limit)); };
    // The reply's own fields go first, so that an outcome there wins over one in an inner record,
    // even one declared earlier.
    for (int depth : {0, 1}) {
        if (SetFailure(*reply, depth, fault.reply_fields, below)) return fault;
    }
    if (reply->FindField("error_message")) {
        fault.reply_fields.Set("error_message", "Refused");
        return fault;
    }
    // A reply with only `is_success` says no when that is left false.
    if (reply->FindField("is_success")) return fault;
    return std::nullopt;
}

}  // namespace zqd::standin

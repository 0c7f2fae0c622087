#pragma once

#include <functional>

#include "base/list.h"
#include "base/shared.h"
#include "net/codec/record_type.h"

namespace zqd {

namespace VRL {
class Session;
}

// Says for every packet that a server can send what it does to the player's state, and whether the screens get it
// afterwards. Each file of this folder holds the rows of one subject.
class ReplyTable {
public:
    // Registers the rows of the connection's direction. Throws when a packet has none, or two.
    static void Install(VRL::Session& connection);
    // Hands a packet to the screens, for a handler that has more to do afterwards.
    static void Forward(const VRL::Packet& packet);

    // The handler runs, and then the packet is forwarded.
    template <class PT>
    void Apply(void (*handler)(const PT&)) {
        Add(PT::kType, true, [handler](VRL::Session&, const VRL::Packet& p) { handler(static_cast<const PT&>(p)); });
    }
    // The handler alone runs.
    template <class PT>
    void Consume(void (*handler)(const PT&)) {
        Add(PT::kType, false, [handler](VRL::Session&, const VRL::Packet& p) { handler(static_cast<const PT&>(p)); });
    }
    template <class PT>
    void Consume(void (*handler)(VRL::Session&, const PT&)) {
        Add(PT::kType, false,
            [handler](VRL::Session& from, const VRL::Packet& p) { handler(from, static_cast<const PT&>(p)); });
    }
    // Packets that only the screens read.
    template <class... PT>
    void PassOn() {
        (Add(PT::kType, true, nullptr), ...);
    }
    // Packets that nobody reads.
    template <class... PT>
    void Drop() {
        (Add(PT::kType, false, nullptr), ...);
    }

private:
    using Handler = std::function<void(VRL::Session&, const VRL::Packet&)>;

    explicit ReplyTable(VRL::Session& connection) : mConnection(connection) {}
    void Add(const VRL::RecordType& type, bool forward, Handler handler);

    VRL::Session& mConnection;
};

// The rows of one subject, which a file of this folder registers as `const ReplyRows kRows(AddRows);`.
class ReplyRows {
public:
    using Setup = void (*)(ReplyTable&);

    explicit ReplyRows(Setup setup) { All().Add(setup); }
    static List<Setup>& All();
};

// The entries of a list that a packet may leave out.
template <class T>
const List<T>& EntriesOf(const SharedList<T>& list) {
    static const List<T> kNone;
    return list ? *list : kNone;
}
template <class T>
const List<T>& EntriesOf(const List<T>& list) {
    return list;
}

}  // namespace zqd

#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "base/time_span.h"
#include "net/codec/record_type.h"
#include "standin/http_host.h"

namespace zqd::standin {

class Account;
class Peer;
class Server;

// Ends the connection with an in-game error and the message, as for a request that the server cannot take.
[[noreturn]] void Refuse(const std::string& why);

// A request that its peer had no business sending, such as one before the login: the peer's fault rather than the
// stand-in's. It ends the connection with an in-game error and is kept apart from the stand-in's own failures.
class BadRequest : public Error {
public:
    using Error::Error;
};

// What the stand-in answers. Each area fills in its share. All of these run one at a time.
class Routes {
public:
    using PacketHandler = std::function<void(Peer&, const VRL::Packet&)>;
    using HttpHandler = std::function<HttpResponse(Server&, const HttpRequest&)>;
    // Takes the rest of the line and answers the text after "ok".
    using Command = std::function<std::string(Server&, const std::string&)>;

    // A handler that throws a PacketException disconnects with its code; any other failure is an error.
    template <class Request>
    void On(void (*handler)(Peer&, const Request&)) {
        On(Request::kType,
           [handler](Peer& peer, const VRL::Packet& packet) { handler(peer, static_cast<const Request&>(packet)); });
    }
    // Throws when the request has a handler already.
    void On(const VRL::RecordType& request, PacketHandler handler);

    // For a request that has no reply and changes nothing.
    template <class Request>
    void Accept() {
        On(Request::kType, [](Peer&, const VRL::Packet&) {});
    }

    const PacketHandler* Find(const VRL::RecordType& request) const;

    // By path.
    std::map<std::string, HttpHandler> http;
    // By the start of the path, for those that no route of `http` takes.
    std::map<std::string, HttpHandler> http_prefixes;
    // Further commands of the control port, by their first word.
    std::map<std::string, Command> commands;

    // Once, when the ports are known.
    std::vector<std::function<void(Server&)>> on_start;
    // Whenever time has passed, with how much.
    std::vector<std::function<void(Server&, TimeSpan)>> on_tick;
    // Before a full login of an account is answered.
    std::vector<std::function<void(Peer&)>> on_login;
    // When a verified connection has ended.
    std::vector<std::function<void(Peer&)>> on_closed;
    // The fields of the summary that the stand-in keeps of every account, by name: the account's value, or null.
    std::map<std::string, std::function<Json(Server&, Account&)>> summaries;
    // Those of them that only keep what rows show: no look-up goes by their values.
    std::set<std::string> kept_summaries;
    // Adds the accounts that the area holds beyond a request, such as those in its battles: they stay read.
    std::vector<std::function<void(Server&, std::set<const Account*>&)>> holders;
    // Completes a refusal that the control port asked for, with the account's balances for one.
    std::vector<std::function<void(Peer&, VRL::Packet&)>> on_refusal;

private:
    std::map<const VRL::RecordType*, PacketHandler> handlers_;
};

// One constant of this class in a file of areas/ is all that it takes to add that file's routes.
class Area {
public:
    using Setup = void (*)(Routes&);

    explicit Area(Setup setup) { All().push_back(setup); }
    static std::vector<Setup>& All();
};

}  // namespace zqd::standin

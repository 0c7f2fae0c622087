/*
 * Runs one line of text as a command on the server and returns its answer, empty for many
 * commands. RunCommand takes the first word as the name and passes the rest to a handler from its
 * own table, or else to one that an area has added to the routes. The handlers here share a Words
 * object and consume it from the left, so the order of their Take calls is the command's syntax. A
 * mistake in the line is thrown as an Error, mostly before anything on the server has changed.
 */
#include "standin/commands.h"

#include <fnmatch.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "base/files.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/partial_file.h"
#include "base/text.h"
#include "net/codec/packet_log_formatter.h"
#include "net/codec/packet_registry.h"
#include "standin/packet_names.h"
#include "standin/server.h"

namespace zqd::standin {
namespace {

// The words of a command, taken from the left.
class Words {
public:
    // Trimmed here and after each Take, so the rest starts with a word or is empty; Peek relies on
    // that.
    explicit Words(std::string_view line) : rest_(Trim(line)) {}

    bool AtEnd() const { return rest_.empty(); }
    // The last word has no space after it; find then gives npos and the whole rest is the word. At
    // the end it is empty.
    std::string Peek() const { return rest_.substr(0, rest_.find(' ')); }
    std::string Take() {
        if (AtEnd()) throw Error("The command is incomplete");
        std::string word = Peek();
        rest_ = Trim(rest_.substr(word.size()));
        return word;
    }
    // All that comes before a JSON object.
    std::string TakeText() {
        // From "not now {...}" this takes "not now" and leaves the object for TakeJson. Without a
        // brace it takes everything.
        const std::string text = rest_.substr(0, rest_.find('{'));
        rest_.erase(0, text.size());
        return Trim(text);
    }
    // Leaves the rest empty, so AtEnd holds afterwards.
    std::string TakeRest() { return std::exchange(rest_, {}); }

private:
    std::string rest_;
};

// A server, or the connections to one kind of content.
struct Target {
    ServerKind kind;
    // None stands for a server as a whole; a kind of content narrows the target to connections
    // that carry its flag.
    eContentServerFlags contents = eContentServerFlags::None;
};

// Server names are tried first. "raid" is no server of its own: it gives the content server with
// the Raid flag.
Target TakeTarget(Words& words) {
    const std::string word = words.Take();
    for (ServerKind kind : EnumValues<ServerKind>()) {
        if (EqualsIgnoreCase(word, EnumName(kind))) return {kind};
    }
    for (auto contents : {eContentServerFlags::Chat, eContentServerFlags::Raid, eContentServerFlags::Arena}) {
        if (EqualsIgnoreCase(word, EnumName(contents))) return {ServerKind::Content, contents};
    }
    throw Error(word + " is none of login, game, content, chat, raid and arena");
}

List<Ref<Peer>> PeersOf(Server& server, Target target) {
    const auto peers = server.Peers(target.kind).FindAll([&](const Ref<Peer>& peer) {
        return HasFlag(peer->Contents(), target.contents);
    });
    // A command aimed at nobody fails instead of passing unnoticed.
    if (peers.IsEmpty()) throw Error("No such connection is open");
    return peers;
}

int TakeCode(Words& words) {
    const std::string word = words.Take();
    const auto code = ParseEnum<VRL::DisconnectErrorCode>(word);
    if (!code) throw Error("There is no disconnect code " + word);
    return ToNumber(*code);
}

bool TakeSwitch(Words& words) {
    // The word may be left out: "silence game" is "silence game on".
    const std::string word = words.AtEnd() ? "on" : words.Take();
    if (word != "on" && word != "off") throw Error("Expected on or off, not " + word);
    return word == "on";
}

int TakeCount(Words& words) {
    return words.AtEnd() ? 1 : Parse<int>(words.Take());
}

// "1.5", "90s", "10m", "2h" or "1d". Not rounded to milliseconds, so that frames add up.
TimeSpan TakeSpan(Words& words) {
    static const std::map<char, int64_t> kUnits = {{'s', TimeSpan::kTicksPerSecond},
                                                   {'m', TimeSpan::kTicksPerMinute},
                                                   {'h', TimeSpan::kTicksPerHour},
                                                   {'d', TimeSpan::kTicksPerDay}};
    std::string word = words.Take();
    // A bare number counts seconds: "1.5" becomes "1.5s". Take does not return an empty word, so
    // back() has a character to read.
    if (!kUnits.contains(word.back())) word += 's';
    const double ticks = Parse<double>(word.substr(0, word.size() - 1)) * static_cast<double>(kUnits.at(word.back()));
    // Tested while still a double, because llround has no defined result for a value beyond 64
    // bits.
    if (std::abs(ticks) > static_cast<double>(DateTime::kMaxTicks)) throw Error(word + " is too long");
    return TimeSpan(std::llround(ticks));
}

Json TakeJson(Server& server, Words& words) {
    // Takes the whole rest of the line, so the JSON must be a command's last part. Without it the
    // object is empty and sets no field.
    return words.AtEnd() ? Json::Object() : server.Data().Parse(words.TakeRest());
}

// Null for "*", which is any request.
const VRL::RecordType* TakeRequest(Words& words) {
    const std::string word = words.Take();
    return word == "*" ? nullptr : &RequestNamed(word);
}

// A leading slash tells a web address from a packet's name, so one command can serve both.
bool NamesAddress(const Words& words) {
    return words.Peek().starts_with('/');
}

// Either "refuse /PREFIX STATUS [COUNT]" for web requests, or "refuse REQUEST [REPLY] [RESULT]
// [JSON]" for packets.
std::string Refuse(Server& server, Words& words) {
    if (NamesAddress(words)) {
        const std::string prefix = words.Take();
        const int status = Parse<int>(words.Take());
        server.Http().Refuse(prefix, status, TakeCount(words));
        return {};
    }

    RequestFault fault{RequestFault::Kind::Refuse, &RequestNamed(words.Take())};
    // The next word is the reply only if it names a known packet; otherwise it is left as the
    // start of the result text, and the request's usual reply is used.
    fault.reply = VRL::PacketRegistry::Find(words.Peek()) ? &ReplyNamed(words.Take()) : &ReplyTo(*fault.request);
    const std::string result = words.TakeText();
    const Json given = TakeJson(server, words);
    // JSON without a result text stands alone; in the other cases the refusal's own fields are the
    // base.
    fault.reply_fields = result.empty() && given.Count() > 0 ? Json::Object() : RefusalFields(*fault.reply, result);
    // Set last, so a field given in the JSON wins over the one that the refusal brought.
    for (const auto& [name, value] : given.Members()) fault.reply_fields.Set(name, value);

    // Tried now, so that a mistake fails the command and not the request.
    server.Data().Fill(fault.reply_fields, *fault.reply->CreatePacket());
    server.GetFaults().Add(std::move(fault));
    return {};
}

std::string Delay(Server& server, Words& words) {
    if (NamesAddress(words)) {
        const std::string prefix = words.Take();
        const TimeSpan delay = TakeSpan(words);
        server.Http().Delay(prefix, delay.TotalSeconds(), TakeCount(words));
    } else {
        // Braces evaluate their parts from left to right, so the request is taken before the span;
        // the arguments of a plain call would have no such order.
        server.GetFaults().Add(RequestFault{RequestFault::Kind::Delay, TakeRequest(words), TakeSpan(words)});
    }
    return {};
}

// One body for "cut", "ignore" and "mute", which differ only in the kind of fault.
template <RequestFault::Kind kKind>
std::string Lose(Server& server, Words& words) {
    server.GetFaults().Add(RequestFault{kKind, TakeRequest(words)});
    return {};
}

std::string Reject(Server& server, Words& words) {
    // Only the server's kind is kept, so "chat" and "raid" both reject at the content server. The
    // braces keep the order of the words: target, code, message.
    server.GetFaults().Add(Rejection{TakeTarget(words).kind, TakeCode(words), words.TakeRest()});
    return {};
}

std::string Clear(Server& server, Words&) {
    server.GetFaults().Clear();
    // Web faults are held apart from those on packets, so both sets are emptied.
    server.Http().ClearFaults();
    return {};
}

// "trouble SEED [DROP CUT DELAY REFUSE]" starts the random faults, with their shares in percent; "trouble off" ends
// them and "trouble on" goes on with them. Each tells whether they are on and how many it has made.
std::string StartTrouble(Server& server, Words& words) {
    // With no words at all, none of the branches runs and the command only reports.
    Trouble& trouble = server.GetTrouble();
    if (words.Peek() == "off") {
        trouble.Stop();
    } else if (words.Peek() == "on") {
        trouble.Resume();
    } else if (!words.AtEnd()) {
        const auto seed = Parse<uint32_t>(words.Take());
        Trouble::Odds odds;
        if (!words.AtEnd()) {
            // The shares come all four or not at all, since Take throws when one is missing.
            for (int* share : {&odds.drop, &odds.cut, &odds.delay, &odds.refuse}) *share = Parse<int>(words.Take());
        }
        // Checked before Start, so a bad line leaves the trouble as it was. Shares of 40, 30, 20
        // and 20 make 110 and are turned down.
        if (std::min({odds.drop, odds.cut, odds.delay, odds.refuse}) < 0 ||
            odds.drop + odds.cut + odds.delay + odds.refuse > 100) {
            throw Error("The shares must be at least 0 and add up to at most 100");
        }
        trouble.Start(seed, odds);
    }
    return (trouble.IsOn() ? "on " : "off ") + trouble.Counts();
}

std::string Push(Server& server, Words& words) {
    std::optional<Target> target;
    // A packet's name has an underscore and a target's has none, so the target may be left out;
    // the packet's type then tells the server.
    if (!Contains(words.Peek(), "_")) target = TakeTarget(words);
    const VRL::RecordType& type = ReplyNamed(words.Take());
    if (target && target->kind != KindOf(type)) throw Error(Format("{0} belongs to another server", type.name));

    const Shared<VRL::Packet> packet = type.CreatePacket();
    // Filled before anything is sent, so a mistake in the JSON reaches no connection. All of them
    // get this one packet.
    server.Data().Fill(TakeJson(server, words), *packet);
    for (const Ref<Peer>& peer : PeersOf(server, target.value_or(Target{KindOf(type)}))) peer->Send(*packet);
    return {};
}

std::string Drop(Server& server, Words& words) {
    const List<Ref<Peer>> peers = PeersOf(server, TakeTarget(words));
    const std::optional<int> code = words.AtEnd() ? std::nullopt : std::optional(TakeCode(words));
    const std::string message = words.TakeRest();
    // With a code the peer is told why it is disconnected; without one the connection is just
    // dropped.
    for (const Ref<Peer>& peer : peers) code ? peer->Disconnect(*code, message) : peer->Drop();
    return {};
}

std::string Silence(Server& server, Words& words) {
    const List<Ref<Peer>> peers = PeersOf(server, TakeTarget(words));
    // Read before the loop, so a wrong word changes no connection.
    const bool silent = TakeSwitch(words);
    for (const Ref<Peer>& peer : peers) peer->SetSilent(silent);
    return {};
}

std::string Listen(Server& server, Words& words) {
    // Taken in a statement of its own, because C++ does not fix the order in which a call's
    // arguments are evaluated.
    const ServerKind kind = TakeTarget(words).kind;
    server.SetListening(kind, TakeSwitch(words));
    return {};
}

std::string MoveClock(Server& server, Words& words) {
    // A sign moves the clock from its present time, as "-1d" does; anything else is a date to set,
    // and no words only ask for the time.
    if (words.Peek().starts_with('+') || words.Peek().starts_with('-')) {
        server.GetClock().SetNow(server.Now() + TakeSpan(words));
    } else if (!words.AtEnd()) {
        server.GetClock().SetNow(DateTime::Parse(words.TakeRest()));
    }
    return server.Now().ToString();
}

std::string Step(Server& server, Words& words) {
    const TimeSpan span = TakeSpan(words);
    // Delays and ticks count in the elapsed time that Step adds to, so it must not shrink. Moving
    // the calendar back is left to "clock".
    if (span < TimeSpan::Zero()) throw Error("A step cannot go back");
    server.GetClock().Step(span);
    return {};
}

// Without a name it tells the one in force.
std::string ChooseAccount(Server& server, Words& words) {
    if (words.AtEnd()) return server.DefaultAccount();
    const std::string sample = words.Take();
    if (!server.GetAccounts().IsSample(sample)) throw Error("There is no sample account " + sample);
    server.SetDefaultAccount(sample);
    return {};
}

std::string Key(Server& server, Words& words) {
    const ServerKind kind = TakeTarget(words).kind;
    const std::string name = words.TakeRest();
    // Without a name the key is issued for no account.
    return ToText(server.IssueKey(kind, name.empty() ? nullptr : &server.GetAccounts().Open(name, name)));
}

std::string SetVersion(Server& server, Words& words) {
    server.SetProtocolVersion(Parse<int16_t>(words.Take()));
    return {};
}

std::string Count(Server& server, Words& words) {
    if (NamesAddress(words)) return ToText(server.Http().RequestCount(words.Take()));
    return ToText(server.RequestCount(RequestNamed(words.Take())));
}

std::string Last(Server& server, Words& words) {
    return VRL::PacketLogFormatter::SerializeDirect(server.LastRequest(RequestNamed(words.Take())).Get());
}

std::string Errors(Server& server, Words&) {
    return Join("; ", server.TakeErrors());
}

std::string BadRequests(Server& server, Words&) {
    return Join("; ", server.TakeBadRequests());
}

// "kill-at-write NAME [N]": the Nth write from now on of a file whose name matches NAME ("*" for any text) ends the
// stand-in halfway through, as a kill would.
std::string KillAtWrite(Server&, Words& words) {
    const std::string pattern = words.Take();
    const int count = TakeCount(words);
    if (count < 1) throw Error("The count of writes must be at least 1");
    // Shared, because the watch outlives this call; atomic, so that writes on several threads are
    // each counted once.
    auto left = std::make_shared<std::atomic<int>>(count);
    PartialFile::SetWatch([pattern, left](const std::string& path) {
        // The name is matched without its directory, and a file that does not match leaves the
        // count alone. With N = 2 the first match brings it to 1 and the second to 0. SIGKILL
        // cannot be caught, so no cleanup runs.
        if (fnmatch(pattern.c_str(), FileNameOf(path).c_str(), 0) == 0 && --*left == 0) kill(getpid(), SIGKILL);
    });
    return {};
}

// Every command waits until all is answered; this one does nothing else.
std::string Sync(Server&, Words&) {
    return {};
}

// As if a thousand other accounts had been asked for since: every account that may be let go now is, and is read again
// from its file when it is asked for. Answers how many stay read.
std::string LetGo(Server& server, Words&) {
    return ToText(server.GetAccounts().LetGo());
}

std::string Quit(Server& server, Words&) {
    server.Quit();
    return {};
}

}  // namespace

std::string RunCommand(Server& server, const std::string& line) {
    static const std::map<std::string, std::string (*)(Server&, Words&)> kCommands = {
        {"account", ChooseAccount},
        {"clear", Clear},
        {"clock", MoveClock},
        {"count", Count},
        {"cut", Lose<RequestFault::Kind::Cut>},
        {"delay", Delay},
        {"drop", Drop},
        {"errors", Errors},
        {"bad-requests", BadRequests},
        {"ignore", Lose<RequestFault::Kind::Ignore>},
        {"key", Key},
        {"kill-at-write", KillAtWrite},
        {"last", Last},
        {"let-go", LetGo},
        {"listen", Listen},
        {"mute", Lose<RequestFault::Kind::Mute>},
        {"push", Push},
        {"quit", Quit},
        {"refuse", Refuse},
        {"reject", Reject},
        {"silence", Silence},
        {"step", Step},
        {"sync", Sync},
        {"trouble", StartTrouble},
        {"version", SetVersion},
    };

    Words words(line);
    const std::string name = words.Take();
    // The table here comes first, so an area cannot replace one of its commands by adding the same
    // name.
    if (const auto command = kCommands.find(name); command != kCommands.end()) return command->second(server, words);

    const auto& added = server.GetRoutes().commands;
    // Commands of the areas get the rest of the line as plain text and split it themselves.
    if (const auto command = added.find(name); command != added.end()) return command->second(server, words.TakeRest());
    throw Error("There is no command " + name);
}

}  // namespace zqd::standin

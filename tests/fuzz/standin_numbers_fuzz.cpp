// Hands the stand-in's login, game and content servers and its web routes requests whose numbers a hostile client
// chose: every request that the stand-in answers, from a veteran and from a newcomer, on their login and game
// connections and on chat, raid and arena connections, and every JSON route of the web host. The input's first two
// bytes choose the request and the third its sender; the rest fill its fields, mostly with small numbers, so that ids
// often mean something, and now and then with the ends of their range, -1 or not-a-number. A web request mostly bears
// its sender's own key, so that it reaches past the key's check. A request may be refused, its connection with it, but
// nothing that a request holds may make the stand-in fail: an error of its own ends the run, as a sanitizer's report
// does.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/format.h"
#include "base/json.h"
#include "base/parse.h"
#include "net/codec/packet_registry.h"
#include "net/codec/record_json.h"
#include "net/connector_kinds.h"
#include "net/content_server_flags.h"
#include "net/packet_exception.h"
#include "net/packet_handler_manager.h"
#include "net/packets/packet_ids.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "net/packets/web_board.h"
#include "standin/areas/card_discussions.h"
#include "standin/areas/guilds.h"
#include "standin/player.h"
#include "standin/raid_rooms.h"
#include "standin/server.h"
#include "tests/support/standin/arbitrary_values.h"
#include "tests/support/standin/keeping_client.h"

namespace zqd::standin {
namespace {

// A connection of a client that hears what it is sent and drops it.
template <class Kind>
class Quiet final : public Kind {
public:
    Quiet(const char* node, const VRL::PacketIdType& receive_ids, const VRL::PacketIdType& send_ids)
        : Kind({"Local", Configuration(), node, "ZQD", MakeShared<VRL::DummyPacketHandlerManager<Quiet>>(receive_ids),
                send_ids},
               {}) {}
};

using LoginConnection = Quiet<VRL::VersionedConnector>;
using GameConnection = Quiet<VRL::VersionKeyConnector>;
using ContentConnection = Quiet<VRL::ContentsVersionKeyConnector>;

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kSenders[] = {"veteran", "newcomer"};
constexpr eContentServerFlags kContents[] = {eContentServerFlags::Chat, eContentServerFlags::Raid,
                                             eContentServerFlags::Arena};

struct WebRoute {
    const char* path;
    const VRL::RecordType* request;
};

const WebRoute kWebRoutes[] = {
    {"/guildboard/notices", &GuildBoard::GB_GetNoticeLGuildBoardist::kType},
    {"/guildboard/list", &GuildBoard::GB_GetGuildBoardList::kType},
    {"/guildboard/write", &GuildBoard::GB_WriteGuildBoard::kType},
    {"/guildboard/modify", &GuildBoard::GB_ModifyGuildBoard::kType},
    {"/guildboard/delete", &GuildBoard::GB_DeleteGuildBoard::kType},
    {"/board/list", &CardDiscussion::CD_GetDiscussion::kType},
    {"/board/detail", &CardDiscussion::CD_GetDiscussionDetail::kType},
    {"/board/write", &CardDiscussion::CD_WriteDiscussion::kType},
    {"/board/delete", &CardDiscussion::CD_DeleteDiscussion::kType},
    {"/board/recommend", &CardDiscussion::CD_RecommendDiscussion::kType},
    {"/support/inquiry", &CustomerSupport::WebAPI_SendCS::kType},
};

// What one input sends: a packet of the game or content server, or a web route's request.
struct Target {
    const VRL::RecordType* type;
    // Null for a packet.
    const WebRoute* route = nullptr;
};

// One player's connections: to the game server, and to each kind of content server.
struct Sender {
    std::string sample;
    std::unique_ptr<LoginConnection> login;
    Ref<Peer> login_peer;
    std::unique_ptr<GameConnection> game;
    std::vector<std::unique_ptr<ContentConnection>> contents;
};

void CollectNumbers(const Json& json, std::set<int64_t>& numbers) {
    if (json.IsInteger()) numbers.insert(json.AsInt64());
    if (json.IsArray()) {
        for (const Json& item : json.Items()) CollectNumbers(item, numbers);
    }
    if (json.IsObject()) {
        for (const auto& member : json.Members()) CollectNumbers(member.value, numbers);
    }
}

// The numbers of the sample data beyond the smallest: the ids of the accounts' cards, items, stages, guilds and the
// rest, which requests name.
std::vector<int64_t> KnownNumbers(const std::string& data_folder) {
    std::set<int64_t> numbers;
    for (const auto& file : std::filesystem::recursive_directory_iterator(data_folder)) {
        if (file.path().extension() != ".json") continue;
        if (const std::optional<Json> json = Json::TryParse(ReadTextFile(file.path().string())))
            CollectNumbers(*json, numbers);
    }
    std::erase_if(numbers, [](int64_t number) { return number >= -1 && number <= 4; });
    return {numbers.begin(), numbers.end()};
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "The stand-in failed: %s\n", what.c_str());
    std::abort();
}

class HostileNumbers {
public:
    HostileNumbers() {
        // Kept in memory only: a run writes no files.
        server_ = std::make_unique<Server>(ServerOptions{.manual_clock = true});
        for (const char* sample : kSenders) senders_.push_back({sample});
        for (const VRL::RecordType* type : VRL::PacketRegistry::All()) {
            const VRL::PacketIdType* ids = type->packet->IdType();
            const bool is_request = ids == &VRL::kPacketIdType<PID_C2L> || ids == &VRL::kPacketIdType<PID_C2G> ||
                                    ids == &VRL::kPacketIdType<PID_C2CS>;
            if (is_request && server_->GetRoutes().Find(*type)) targets_.Add({type});
        }
        targets_.Sort([](const Target& a, const Target& b) { return std::string_view(a.type->name) < b.type->name; });
        known_ = KnownNumbers(server_->Data().Folder());
        for (const WebRoute& route : kWebRoutes) targets_.Add({route.request, &route});
    }

    void Play(const uint8_t* data, size_t size) {
        InputBytes input(data, size);
        const Target& target = targets_[static_cast<int>(input.Next16() % targets_.Count())];
        Sender& sender = senders_[input.Next() % senders_.size()];
        Connect(sender);
        ArbitraryValues values([&] { return input.Next(); }, ArbitraryValues::Extremes::Wide);
        values.Know(&known_);
        if (target.route) return Post(sender, *target.route, values, input);

        const Shared<VRL::Packet> packet = target.type->CreatePacket();
        values.Fill(*target.type, packet.Get());
        const VRL::PacketIdType* ids = target.type->packet->IdType();
        Peer* peer = ids == &VRL::kPacketIdType<PID_C2L> ? sender.login_peer.Get()
                     : ids == &VRL::kPacketIdType<PID_C2G>
                         ? PeerOf(sender, eContentServerFlags::None)
                         : PeerOf(sender, kContents[input.Next() % std::size(kContents)]);
        if (!peer) Fail(Format("{0} has no connection for {1}", sender.sample, target.type->name));
        Handle(*peer, *packet);
        Pump(sender);
    }

private:
    // As the server handles a request: a refusal, the client's bad request or an error of the stand-in's.
    void Handle(Peer& peer, const VRL::Packet& packet) {
        try {
            (*server_->GetRoutes().Find(packet.GetType()))(peer, packet);
        } catch (const VRL::PacketException&) {
        } catch (const BadRequest&) {
        } catch (const std::exception& failure) {
            Fail(Format("{0}: {1}", packet.GetPacketName(), failure));
        }
    }

    // The web route's request as JSON, mostly with the sender's own account, guild and key.
    void Post(Sender& sender, const WebRoute& route, ArbitraryValues& values, InputBytes& input) {
        const Shared<VRL::Record> request = route.request->Create();
        values.Fill(*route.request, request.Get());
        Json json = VRL::ToJson(*request);
        const Peer* peer = PeerOf(sender, eContentServerFlags::None);
        const int64_t account = Player(*const_cast<Peer*>(peer)).State().player_idx;
        if (input.Next() % 4 != 0) {
            const bool is_guild_board = std::string_view(route.path).starts_with("/guildboard/");
            if (json.Contains("account_idx")) json.Set("account_idx", account);
            if (json.Contains("guild_idx")) json.Set("guild_idx", 1);
            if (json.Contains("public_key")) {
                json.Set("public_key", is_guild_board ? GuildBoardKey(*server_, account)
                                       : std::string_view(route.path).starts_with("/board/")
                                           ? CardDiscussionKey(*server_, account)
                                           : std::string("standin-support"));
            }
        }
        try {
            const HttpResponse answer =
                server_->GetRoutes().http.at(route.path)(*server_, {"POST", route.path, {}, {}, json.ToString()});
            if (answer.status >= 500) Fail(Format("{0} answered {1}: {2}", route.path, answer.status, answer.body));
        } catch (const std::exception& failure) {
            Fail(Format("{0}: {1}", route.path, failure));
        }
        Pump(sender);
    }

    // Connects what is not connected, or no longer.
    void Connect(Sender& sender) {
        if (!sender.login || !sender.login_peer || !sender.login_peer->IsOpen()) {
            sender.login = std::make_unique<LoginConnection>("LoginConnector", VRL::kPacketIdType<PID_L2C>,
                                                             VRL::kPacketIdType<PID_C2L>);
            sender.login->ConnectTo(kHost, server_->Ports().login);
            Pump(sender);
            const List<Ref<Peer>> logins = server_->Peers(ServerKind::Login);
            sender.login_peer = logins.IsEmpty() ? Ref<Peer>() : logins.Last();
        }
        if (!sender.game || !PeerOf(sender, eContentServerFlags::None)) {
            sender.game = std::make_unique<GameConnection>("GameConnector", VRL::kPacketIdType<PID_G2C>,
                                                           VRL::kPacketIdType<PID_C2G>);
            sender.game->ConnectTo(kHost, server_->Ports().game,
                                   Parse<int64_t>(server_->Execute("key game " + sender.sample)));
            Pump(sender);
        }
        sender.contents.resize(std::size(kContents));
        for (size_t i = 0; i < std::size(kContents); ++i) {
            if (sender.contents[i] && PeerOf(sender, kContents[i])) continue;
            sender.contents[i] = std::make_unique<ContentConnection>("ContentConnector", VRL::kPacketIdType<PID_CS2C>,
                                                                     VRL::kPacketIdType<PID_C2CS>);
            const Player player(*PeerOf(sender, eContentServerFlags::None));
            const bool is_raid = kContents[i] == eContentServerFlags::Raid;
            const int64_t key =
                is_raid ? RoomTicket(sender) : Parse<int64_t>(server_->Execute("key content " + sender.sample));
            sender.contents[i]->ConnectTo(kHost, server_->Ports().content, key, player.State().player_idx,
                                          ToNumber(kContents[i]), "English");
            Pump(sender);
            Peer* raid = is_raid ? PeerOf(sender, kContents[i]) : nullptr;
            if (!raid) continue;
            C2CS_RaidRoomEnter enter;
            enter.raid_key = key;
            enter.player_idx = player.State().player_idx;
            enter.card_idn = 1;
            enter.account_level = player.State().level;
            Handle(*raid, enter);
            Pump(sender);
        }
    }

    // The ticket into a room of the first raid that the sender makes anew, in which the raid connection then sits, so
    // that the room's requests reach past their first checks; the room's key and the ticket are numbers known from then
    // on.
    int64_t RoomTicket(Sender& sender) {
        Peer& game = *PeerOf(sender, eContentServerFlags::None);
        const List<int64_t> before = RaidRoomKeys(*server_);
        C2G_RaidRoomCreate create;
        create.raid_idn = 1;
        create.stage = 1;
        create.room_type = eRAID_ROOM_TYPE::Public;
        Handle(game, create);
        for (const int64_t room : RaidRoomKeys(*server_)) {
            if (before.Contains(room)) continue;
            const int64_t ticket = RaidRoomConnection(game, room, Player(game).State().nick_name).raid_key;
            known_.push_back(room);
            known_.push_back(ticket);
            return ticket;
        }
        return Parse<int64_t>(server_->Execute("key content " + sender.sample));
    }

    // The sender's open connection to the game server (for None) or to that kind of content server.
    Peer* PeerOf(const Sender& sender, eContentServerFlags contents) const {
        const ServerKind kind = contents == eContentServerFlags::None ? ServerKind::Game : ServerKind::Content;
        for (const Ref<Peer>& peer : server_->Peers(kind)) {
            if (peer->HasAccount() && peer->GetAccount().Name() == sender.sample && peer->Contents() == contents)
                return peer.Get();
        }
        return nullptr;
    }

    // Until what was sent has been handled and answered; the stand-in's own errors end the run.
    void Pump(Sender& sender) {
        for (int frame = 0; frame < 2; ++frame) {
            if (sender.login) sender.login->Update();
            if (sender.game) sender.game->Update();
            for (const auto& content : sender.contents) {
                if (content) content->Update();
            }
            server_->Poll();
            server_->Settle();
        }
        if (const List<std::string> errors = server_->TakeErrors(); !errors.IsEmpty()) Fail(errors.First());
        server_->TakeBadRequests();
    }

    std::unique_ptr<Server> server_;
    std::vector<Sender> senders_;
    List<Target> targets_;
    std::vector<int64_t> known_;
};

}  // namespace
}  // namespace zqd::standin

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto* numbers = new zqd::standin::HostileNumbers();
    numbers->Play(data, size);
    return 0;
}

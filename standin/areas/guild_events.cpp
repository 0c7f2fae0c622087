// The events that the server runs for guilds, from "guild_events.json": the same events for every guild, and each
// guild's own value in them. A guild without a value in an event has none yet.

#include "net/codec/describe.h"
#include "net/packets/guild.h"
#include "standin/areas/guilds.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

// A guild's value in one event.
struct GuildEventValue : VRL::Record {
    ZQD_RECORD;
    int64_t guild_idx = 0;
    int32_t event_idn = 0;
    int32_t value = 0;
};
ZQD_DESCRIBE_RECORD(GuildEventValue, Record, ZQD_FIELD(guild_idx), ZQD_FIELD(event_idn), ZQD_FIELD(value));

struct GuildEventsFile : VRL::Record {
    ZQD_RECORD;
    // One flat list holds the values of all guilds; a row belongs to a guild and an event by its
    // guild_idx and event_idn together.
    List<Shared<CS_GuildEventInfoData>> events;
    List<Shared<GuildEventValue>> values;
};
ZQD_DESCRIBE_RECORD(GuildEventsFile, Record, ZQD_FIELD(events), ZQD_FIELD(values));

namespace {

struct GuildEvents {
    bool loaded = false;
    GuildEventsFile file;
};

// Reads the file at the first call and keeps it in the server's state for later ones. A flag marks
// the load, since an empty event list would not tell a file without events from one not yet read.
const GuildEventsFile& EventsOf(Server& server) {
    GuildEvents& events = server.State<GuildEvents>();
    if (!std::exchange(events.loaded, true)) server.Data().Load("guild_events", events.file);
    return events.file;
}

void Events(Peer& peer, const C2G_GuildEventGet&) {
    G2C_GuildEventGetAck reply;
    Shared<CS_Guild_User> member;
    // Besides finding the guild, this may seat a sample account in it and refresh the asker's
    // member record.
    const Shared<HallGuild> guild = MemberGuild(peer, &member);
    if (!guild) {
        reply.result = eGuildResult::IsNotMember;
        return peer.Send(reply);
    }
    reply.last_user_type = member->guild_user_type;
    const GuildEventsFile& file = EventsOf(peer.GetServer());
    const DateTime now = peer.GetServer().Now();
    // Both lists are made before the loop, so that a member gets empty lists when no event runs.
    reply.event_info_list = ShareList<Shared<CS_GuildEventInfoData>>();
    reply.event_value_list = ShareList<Shared<CS_GuildEventValueData>>();
    for (const auto& event : file.events) {
        // The start belongs to the event and the end does not: one from 10:00 to 12:00 is sent at
        // 10:00 but no longer at 12:00.
        if (event->begin_time > now || event->end_time <= now) continue;
        reply.event_info_list->Add(event);
        for (const auto& value : file.values) {
            // An event without a row for this guild is still listed above, only without a value.
            if (value->guild_idx != guild->info->guild_idx || value->event_idn != event->event_idn) continue;
            const auto shown = MakeShared<CS_GuildEventValueData>();
            shown->event_idn = value->event_idn;
            shown->value = value->value;
            reply.event_value_list->Add(shown);
        }
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) { routes.On(Events); });

}  // namespace
}  // namespace zqd::standin

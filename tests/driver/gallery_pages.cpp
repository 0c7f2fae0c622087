// The gallery's pages that the game loads only once their records have come: they are asked for as their lobby
// buttons ask for them.
#include <string>

#include "net/packets/common_enums.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_duel2_data.h"
#include "player/player_event_data.h"
#include "player/player_guild_data.h"
#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"

namespace zqd::driver {
namespace {

// The guild's page as the lobby's button loads it, and then these steps.
GallerySample FromGuild(std::vector<const char*> lines) {
    return {.open = [lines = std::move(lines)](Journey& journey) {
        PlayerGuildData::Instance().CheckLoadGuildPage();
        journey.Run("expect page PAGE_Guild");
        for (const char* line : lines) journey.Run(line);
    }};
}

// The user events' page as the lobby's button loads it, with the detail of the event of this banner.
GallerySample UEventDetail(const char* banner) {
    return {.open = [banner](Journey& journey) {
        PlayerEventData::Instance().LoadUEvent();
        journey.Run("expect page PAGE_UEvent");
        journey.Run(std::string("tap ") + banner);
        journey.Run("wait 1");
    }};
}

const AddGallerySample kSamples[] = {
    {"PAGE_ArenaLab",
     Opens([] { PlayerArenaData::Instance().OnArenaPortalSelected(ePORTAL_CONTENS::ArenaLab, false); })},
    {"PAGE_CardPieceManagement", Opens([] { PlayerCardData::Instance().LoadCardPiecePage(); })},
    {"PAGE_Duel2", Opens([] { PlayerDuel2Data::Instance().LoadDuel2(); })},
    {"PAGE_Guild", Opens([] { PlayerGuildData::Instance().CheckLoadGuildPage(); })},
    // A member looks for other guilds from the guild's page, and at one of them from that list.
    {"PAGE_GuildWaiting", FromGuild({"tap OtherGuilds"})},
    {"PAGE_GuildInformation", FromGuild({"tap OtherGuilds", "expect page PAGE_GuildWaiting", "tap Info@1"})},
    {"PAGE_UEvent", Opens([] { PlayerEventData::Instance().LoadUEvent(); })},
    // Each detail is built at its first show.
    {"UIUEventStep", UEventDetail("001_banner")},
    {"UIUEventMileage", UEventDetail("002_banner")},
    {"UIUEventRanking", UEventDetail("003_banner")},
};

}  // namespace
}  // namespace zqd::driver

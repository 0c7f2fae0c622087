// The gallery's pages that the game loads only once their records have come: they are asked for as their lobby
// buttons ask for them.
#include <memory>
#include <string>

#include "net/packets/arena.h"
#include "net/packets/common_enums.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_duel2_data.h"
#include "player/player_event_data.h"
#include "player/player_guild_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"
#include "tutorial/dialogue_arena.h"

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

// The arena as the sample account sees it after the arena's tutorial, which leaves the first arena deck in the
// device's save; the gallery's device is new, and the samples that fill the deck from its empty slots find it so again.
GallerySample ArenaWithTutorialDeck() {
    const auto before = std::make_shared<List<int>>();
    return {.open =
                [before](Journey&) {
                    SaveUserData& save = SaveData::Instance();
                    const Shared<SaveUserData::DeckData> deck = save.GetArenaDeck(1);
                    *before = deck ? deck->card_idns : List<int>();
                    const Shared<CS_ArenaConfig>& arena = PlayerArenaData::Instance().ArenaConfig();
                    save.ArenaDeckUpdate(1, GlobalData::GetLocalizeText("PAGE_Arena_DefaultDeck", 1),
                                         Dialogue_Arena::DefaultDeck(arena ? arena->deck_card_max : 0));
                    GameMain::Instance().LoadPageForce("PAGE_Arena");
                },
            .close =
                [before](Journey&) {
                    SaveData::Instance().ArenaDeckUpdate(1, GlobalData::GetLocalizeText("PAGE_Arena_DefaultDeck", 1),
                                                         *before);
                }};
}

const AddGallerySample kSamples[] = {
    {"PAGE_Arena", ArenaWithTutorialDeck()},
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

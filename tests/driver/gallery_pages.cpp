// The gallery's pages that the game loads only once their records have come: they are asked for as their lobby
// buttons ask for them.
#include "net/packets/common_enums.h"
#include "player/player_arena_data.h"
#include "player/player_duel2_data.h"
#include "player/player_event_data.h"
#include "player/player_guild_data.h"
#include "tests/driver/gallery_samples.h"

namespace zqd::driver {
namespace {

const AddGallerySample kSamples[] = {
    {"PAGE_ArenaLab",
     Opens([] { PlayerArenaData::Instance().OnArenaPortalSelected(ePORTAL_CONTENS::ArenaLab, false); })},
    {"PAGE_Duel2", Opens([] { PlayerDuel2Data::Instance().LoadDuel2(); })},
    {"PAGE_Guild", Opens([] { PlayerGuildData::Instance().CheckLoadGuildPage(); })},
    {"PAGE_UEvent", Opens([] { PlayerEventData::Instance().LoadUEvent(); })},
};

}  // namespace
}  // namespace zqd::driver

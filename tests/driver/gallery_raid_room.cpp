// The gallery's choices of a raid room's seat: the leader of a room of the prison raid fills its second seat with a
// guild's supporter, or invites a player whom another client has signed in and a search by name finds. What the lobby
// remembers of the raid chosen is put back after, so that the pictures of the raid pages stay as they were.
#include <memory>
#include <vector>

#include "screens/raid/lobby/page_raid_lobby.h"
#include "system/save/save_data.h"
#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"

namespace zqd::driver {
namespace {

const std::vector<const char*> kToSeat = {"link [game]PAGE_Main",
                                          "expect page PAGE_Main",
                                          "tap at 0 -200",
                                          "tap Content_Raid/m_IconSprite",
                                          "expect popup POPUP_RaidPortal",
                                          "tap Portal@1/Enter",
                                          "expect page PAGE_RaidLobby",
                                          "tap I",
                                          "tap FastEnter",
                                          "expect page PAGE_RaidRoom",
                                          "tap Seat2/SeatButton",
                                          "expect popup POPUP_Message",
                                          "tap Yes"};

// A player of no guild, signed in on a second client, who is not among the sample account's friends: the lists of the
// sample account and of its guild stay as they were.
const std::vector<const char*> kSecondPlayer = {"account drifter", "client B start", "client B login",
                                                "client B expect page PAGE_Main", "account veteran"};

GallerySample AtSeat(std::vector<const char*> steps, bool second_player = false) {
    std::vector<const char*> lines = second_player ? kSecondPlayer : std::vector<const char*>{};
    lines.insert(lines.end(), kToSeat.begin(), kToSeat.end());
    lines.insert(lines.end(), steps.begin(), steps.end());
    const auto remembered = std::make_shared<PAGE_RaidLobby::CRaidLobbyMemory>();
    const auto last_played = std::make_shared<eRAID_CONTENT_TYPE>();
    return {.open =
                [lines = std::move(lines), remembered, last_played](Journey& journey) {
                    *remembered = PAGE_RaidLobby::RaidLobbyMemory();
                    *last_played = SaveData::Instance().LastPlayedRaidContent();
                    for (const char* line : lines) journey.Run(line);
                },
            .close =
                [second_player, remembered, last_played](Journey& journey) {
                    ForgetRaid(journey);
                    PAGE_RaidLobby::RaidLobbyMemory() = *remembered;
                    SaveData::Instance().SetLastPlayedRaidContent(*last_played);
                    if (second_player) journey.Run("client B kill");
                }};
}

const std::vector<const char*> kSupporters = {"tap \"Guild supporter\"", "expect popup POPUP_GuildSupporterInvite",
                                              "wait 1"};
const std::vector<const char*> kFound = {"tap Friend",         "expect popup POPUP_FriendInvite",
                                         "tap Search2Tab",     "tap Nickname",
                                         "type Tamsin",        "tap Find",
                                         "expect text Tamsin", "wait 1"};

const AddGallerySample kSamples[] = {
    {"POPUP_GuildSupporterInvite", AtSeat(kSupporters)},
    {"UIGuildSupporterInviteListItem", AtSeat(kSupporters)},
    {"POPUP_FriendInvite", AtSeat(kFound, true)},
    {"UIFriendInviteListItem", AtSeat(kFound, true)},
};

}  // namespace
}  // namespace zqd::driver

// The gallery's choices of a raid room's seat: the leader of a room of the prison raid fills its second seat with a
// guild's supporter, or invites a friend or a guild member whom another client has signed in.
#include <vector>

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

// A member of the sample account's guild, signed in on a second client, whom the sample account's friends lack.
const std::vector<const char*> kSecondPlayer = {"account victor", "client B start", "client B login",
                                                "client B expect page PAGE_Main", "account veteran"};

GallerySample AtSeat(std::vector<const char*> steps, bool second_player = false) {
    std::vector<const char*> lines = second_player ? kSecondPlayer : std::vector<const char*>{};
    lines.insert(lines.end(), kToSeat.begin(), kToSeat.end());
    lines.insert(lines.end(), steps.begin(), steps.end());
    GallerySample sample = Steps(std::move(lines));
    sample.close = [second_player](Journey& journey) {
        ForgetRaid();
        if (second_player) journey.Run("client B kill");
    };
    return sample;
}

const std::vector<const char*> kSupporters = {"tap \"Guild supporter\"", "expect popup POPUP_GuildSupporterInvite",
                                              "wait 1"};
const std::vector<const char*> kGuildMembers = {"tap Friend", "expect popup POPUP_FriendInvite", "tap Guild",
                                                "expect text Brightmarch", "wait 1"};

const AddGallerySample kSamples[] = {
    {"POPUP_GuildSupporterInvite", AtSeat(kSupporters)},
    {"UIGuildSupporterInviteListItem", AtSeat(kSupporters)},
    {"POPUP_FriendInvite", AtSeat(kGuildMembers, true)},
    {"UIFriendInviteListItem", AtSeat(kGuildMembers, true)},
};

}  // namespace
}  // namespace zqd::driver

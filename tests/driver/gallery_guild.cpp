// The gallery's guild popups and rows, on the sample account's own guild, which it helps to run: each is opened from
// the guild's page by the touches that open it there, and what only the guild's master may open is opened as the
// master's button opens it, with the guild's records that the page has fetched.
#include <vector>

#include "base/error.h"
#include "net/packets/guild.h"
#include "player/player_guild_data.h"
#include "screens/guild/popup_guild_destroy.h"
#include "screens/guild/popup_guild_emblem_management.h"
#include "screens/guild/popup_guild_level_up.h"
#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"

namespace zqd::driver {
namespace {

const std::vector<const char*> kToGuild = {"link [game]PAGE_Main", "expect page PAGE_Main", "tap at 0 -200",
                                           "tap Guild", "expect page PAGE_Guild"};

// The guild's page, and then these touches on it.
GallerySample InGuild(std::vector<const char*> steps) {
    std::vector<const char*> lines = kToGuild;
    lines.insert(lines.end(), steps.begin(), steps.end());
    return Steps(std::move(lines));
}

// The guild's page, and then what its master's button opens.
GallerySample FromGuild(std::function<void()> open) {
    return {.open = [open = std::move(open)](Journey& journey) {
        for (const char* line : kToGuild) journey.Run(line);
        open();
    }};
}

const Shared<CS_GuildData>& OwnGuild() {
    const Shared<CS_GuildData>& guild = PlayerGuildData::Instance().GuildData();
    if (!guild) throw Error("the sample account is in no guild");
    return guild;
}

struct GuildSample {
    const char* name;
    std::vector<const char*> steps;
};

const GuildSample kInGuild[] = {
    {"UI_GuildEmblem", {"wait 1"}},
    {"UIPageGuildListContent", {"wait 1"}},
    {"POPUP_GuildSupporter", {"tap Supporters", "wait 1"}},
    // The cards that may be lent to a free slot.
    {"UICardSmallQuickSelectionItem",
     {"tap Supporters", "tap Dispatch@1", "expect popup POPUP_QuickSelection", "wait 1"}},
    {"POPUP_GuildPointDonation", {"tap TabDonation", "tap Donate", "wait 1"}},
    {"UIPageGuildSkillListContent", {"tap TabSkill", "wait 1"}},
    // The dungeons' experience, learned to its second step, takes its third next.
    {"POPUP_GuildSkill", {"tap TabSkill", "tap m_Skills@9", "wait 1"}},
    {"UIPageGuildBattleListContent", {"tap TabBattle", "wait 1"}},
    {"UIPageGuildEventListContent", {"tap TabEvent", "wait 1"}},
    {"UIPageGuildBoardCommunityContent", {"tap TabBoard", "wait 3"}},
    {"UIPageGuildBoardHistoryContent", {"tap TabBoard", "tap TabHistory", "wait 2"}},
    {"POPUP_GuildJoinRequest", {"tap TabAdmin", "tap OnJoinRequestClicked", "wait 1"}},
    {"UIPopupGuildJoinReqestListContent", {"tap TabAdmin", "tap OnJoinRequestClicked", "wait 1"}},
    // The sample is the vice-master, who appoints managers; handing the guild over is the master's alone.
    {"POPUP_GuildUserTypeChange", {"tap TabAdmin", "tap UserType", "wait 1", "tap Manager", "wait 1"}},
    {"UIPopupGuildMasterChangeListContent", {"tap TabAdmin", "tap UserType", "wait 1", "tap Manager", "wait 1"}},
    // A member who is not the master leaves in place of disbanding.
    {"POPUP_GuildManagement", {"tap TabAdmin", "tap Destroy", "wait 1"}},
    {"UIPageGuildWaitingContent", {"tap \"Other guilds\"", "expect page PAGE_GuildWaiting", "wait 1"}},
};

const bool kInGuildAdded = [] {
    for (const GuildSample& sample : kInGuild) AddGallerySample(sample.name, InGuild(sample.steps));
    return true;
}();

// The guild's ranking of the rift boss, in the raid lobby of the boss; the guild boss is chosen again after, as the
// other samples show it.
GallerySample RiftRanking() {
    GallerySample sample = InGuild({"tap TabBattle", "tap UIPageGuildBattleListContent@2/Choose", "tap EnterBattle",
                                    "expect page PAGE_RaidLobby", "wait 1"});
    sample.close = [](Journey& journey) {
        for (const char* line : kToGuild) journey.Run(line);
        for (const char* line : {"tap TabBattle", "tap UIPageGuildBattleListContent@1/Choose", "wait 1"})
            journey.Run(line);
    };
    return sample;
}

// A player of no guild, on the client started again for that account, applies to two guilds found by name and looks at
// the applications; after the picture they are withdrawn and the sample account signs in again.
GallerySample AsApplicant() {
    static const std::vector<const char*> kApply = {
        "account wanderer", "restart PAGE_Camp", "login", "expect page PAGE_Main", "tap at 0 -200", "tap Guild",
        "expect page PAGE_GuildWaiting",
        // One that keeps its skills to itself, and one that shows them.
        "tap Search", "type ide", "tap SearchButton", "expect text Tidewardens", "tap Left",
        "expect popup POPUP_GuildManagement", "tap Ok", "expect toast \"Your application has been sent.\"",
        "tap Search", "type north", "tap SearchButton", "expect text \"Northwind Rangers\"", "tap Left",
        "expect popup POPUP_GuildManagement", "tap Ok", "expect toast \"Your application has been sent.\"",
        "tap TabRequests", "expect text \"2 / 5\"", "wait 1"};
    static const std::vector<const char*> kWithdraw = {"tap Left",
                                                       "expect popup POPUP_GuildManagement",
                                                       "tap Ok",
                                                       "expect text \"1 / 5\"",
                                                       "tap Left",
                                                       "expect popup POPUP_GuildManagement",
                                                       "tap Ok",
                                                       "expect text \"You have not applied to any guild.\"",
                                                       "back",
                                                       "expect page PAGE_Main",
                                                       "account veteran",
                                                       "restart PAGE_Camp",
                                                       "login",
                                                       "expect page PAGE_Main"};
    GallerySample sample = Steps(kApply);
    sample.starts_again = true;
    sample.close = [](Journey& journey) {
        for (const char* line : kWithdraw) journey.Run(line);
    };
    return sample;
}

const AddGallerySample kSamples[] = {
    {"UIGameRankingList", RiftRanking()},
    {"UIPageGuildWaitingJoinRequestListContent", AsApplicant()},
    {"POPUP_GuildDestroy", FromGuild([] { POPUP_GuildDestroy::OpenPopup(); })},
    {"POPUP_GuildLevelUp", FromGuild([] { POPUP_GuildLevelUp::OpenPopup(OwnGuild()->guild_level, {}); })},
    {"POPUP_GuildEmblemManagement",
     FromGuild([] { POPUP_GuildEmblemManagement::OpenPopupOnChange(OwnGuild()->emblem, {}); })},
};

}  // namespace
}  // namespace zqd::driver

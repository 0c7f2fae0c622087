#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/list.h"
#include "base/shared.h"
#include "net/codec/record.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"

namespace zqd::standin {

class Account;
class Peer;
class Server;

// A donor's reward of a full mileage level that another donor's take moved the guild past, waiting for it.
struct MileageRewardDue : VRL::Record {
    ZQD_RECORD;
    int64_t account_idx = 0;
    int32_t level = 0;
};

// When a player asked to join a guild.
struct JoinRequestMade : VRL::Record {
    ZQD_RECORD;
    int64_t account_idx = 0;
    DateTime time;
};

// One guild as the stand-in keeps it: all players' guilds live in one hall, so that a request of one player reaches
// the others.
struct HallGuild : VRL::Record {
    ZQD_RECORD;
    Shared<CS_GuildData> info;
    List<Shared<CS_Guild_User>> members;
    List<Shared<CS_Guild_Wait_User>> waiting;
    // When each of those waiting asked; one without, kept by the sample or an earlier run, does not lapse.
    List<Shared<JoinRequestMade>> requests_made;
    List<Shared<CS_Guild_Skill>> skills;
    // Newest last.
    List<Shared<CS_Guild_History>> history;
    List<int64_t> banned;
    // Those who left or were removed, as not-member records: the guild's information names them, so that the other
    // members' lists drop them.
    List<Shared<CS_Guild_User>> former;
    // The donation mileage: its level, how far it has come, who has donated towards it, and the rewards of full
    // levels that their donors have not taken yet.
    int32_t mileage_level = 1;
    int32_t mileage_value = 0;
    List<int64_t> mileage_donors;
    List<Shared<MileageRewardDue>> mileage_rewards_due;
    // The members who have not looked at the board since its last post.
    List<int64_t> board_unread;
    // The guild's battles on offer, alike for all its members: the guild boss's configuration and the raids that its
    // officers have opened, and the configuration and raids of its crack bosses.
    List<Shared<CS_GuildBattleData>> battles;
    Shared<CS_GuildBossConfig> boss_config;
    List<Shared<CS_GuildBossRaidValue>> boss_raids;
    Shared<CS_GuildCrackBossConfig> crack_boss_config;
    List<Shared<CS_GuildCrackBossRaidInfo>> crack_bosses;
};

// A level of the donation mileage: how much fills it and what it gives.
struct GuildMileageLevel : VRL::Record {
    ZQD_RECORD;
    int32_t complete_value = 0;
    Shared<CS_GuildDonationMileageValuInfo> info;
};

// Every guild, the authorities of each member type and the skill steps that all guilds share.
struct GuildHallFile : VRL::Record {
    ZQD_RECORD;
    int64_t next_guild_idx = 100;
    int64_t next_history_idx = 1;
    List<Shared<HallGuild>> guilds;
    List<Shared<CS_GuildAuthorityData>> authority_data;
    List<Shared<CS_Guild_SkillInfo>> skill_info_list;
    Shared<CS_GuildDonationConfig> donation_config;
    List<Shared<GuildMileageLevel>> mileage_levels;
    // What a player who is no longer a member learns at the next request: Ban or Destroy, by account. The hall keeps
    // them by account while it runs (`GuildHall::DepartureOf`), and here only as it writes them.
    List<Shared<CS_Guild_User>> departures;
};

// The hall keeps its guilds with indexes of them, made when it is read and kept by the hall's own changes of the
// guilds, their points, their members, their applicants and those who left: a request finds a guild by its number,
// its name, a member, an applicant or one who left, and a page of the guilds by their points, without going through
// the guilds, and what a player who was banned or whose guild ended is to hear without going through the others. A
// change of a guild goes through the hall.
// Each guild is kept in a file of its own, written when it has changed; the rest of the hall in "guilds.json".
class GuildHall {
public:
    GuildHall() = default;

    // Read from the state folder, or else begun from the sample data.
    static GuildHall& Of(Server& server);
    // Reads it at the start, so that the first player to ask does not wait for a large hall to be read.
    static void ReadAtStart(Server& server);

    // The hall's own records; a guild is added and removed through AddGuild and RemoveGuild.
    GuildHallFile& File() { return file_; }
    // The guilds by their numbers.
    const std::vector<Shared<HallGuild>>& ByNumber() const { return by_number_; }
    Shared<HallGuild> Find(int64_t guild_idx);
    // The guild of that name in any case of its letters: no two guilds have one name.
    Shared<HallGuild> FindByName(const std::string& name);
    // The guild that the account belongs to, or null.
    Shared<HallGuild> GuildOfMember(int64_t account_idx);
    // The place of the guild among the guilds by number, counted from 0, or -1.
    int PlaceOf(int64_t guild_idx) const;
    // A guild among the guilds by points, with the points by which it stands there.
    struct Ranked {
        int32_t points = 0;
        int64_t number = 0;
        Shared<HallGuild> guild;
    };
    // The guilds by their points, the most first, and among equal points by their numbers.
    const std::vector<Ranked>& ByPoints() const { return by_points_; }
    // The place of the guild among the guilds by points, counted from 0, or -1.
    int PointsPlaceOf(const HallGuild& guild) const;
    // The first `most` guilds whose name, folded as `FoldedName`, holds the folded text, by their numbers; none for a
    // text shorter than three bytes, which the search does not look for.
    List<Shared<HallGuild>> WithNameHolding(const std::string& folded, int most);
    // The guilds that the account has asked to join, by their numbers.
    List<Shared<HallGuild>> RequestedBy(int64_t account_idx);
    // The guilds that keep the account as one who left or was removed.
    List<Shared<HallGuild>> FormerlyOf(int64_t account_idx);

    void AddGuild(const Shared<HallGuild>& guild);
    // The guild's points change through the hall, which keeps its place among the guilds by points.
    void SetPoints(HallGuild& guild, int32_t points);
    void RemoveGuild(const Shared<HallGuild>& guild);
    void AddMember(HallGuild& guild, const Shared<CS_Guild_User>& member);
    void RemoveMember(HallGuild& guild, const Shared<CS_Guild_User>& member);
    void AddRequest(HallGuild& guild, const Shared<CS_Guild_Wait_User>& waiting, DateTime made);
    // Answers whether the account had asked.
    bool RemoveRequest(HallGuild& guild, int64_t account_idx);
    void RemoveRequests(int64_t account_idx);
    // What a player who is no longer a member learns at its next look at its guild, Ban or Destroy; null for nothing.
    Shared<CS_Guild_User> DepartureOf(int64_t account_idx) const;
    // Kept in place of any earlier one of its account.
    void AddDeparture(const Shared<CS_Guild_User>& departure);
    void RemoveDeparture(int64_t account_idx);
    // Keeps the record as the last of those who left, in place of any earlier one of its account.
    void AddFormer(HallGuild& guild, const Shared<CS_Guild_User>& former);
    void RemoveFormer(HallGuild& guild, int64_t account_idx);
    // Marks the guild for writing, if it has changed, when a request of this round saves the hall: for a change made
    // through a record that the hall handed out earlier in the round. Every guild that the hall hands out is so
    // marked.
    void Touch(const HallGuild& guild);

    // The level that the guild's mileage is on, or null past the last.
    Shared<GuildMileageLevel> MileageLevelOf(const HallGuild& guild) const;
    // The mileage level of that number, or null.
    Shared<GuildMileageLevel> MileageLevel(int32_t level) const;
    eGuildAuthority AuthorityOf(eGuildUserType user_type) const;
    void AddHistory(HallGuild& guild, eGuildHistoryType type, const std::string& nickname, int key_card_idn,
                    int value_1 = 0, int value_2 = 0, DateTime time = {});
    // The guild boss's raids that a member opened while the guild boss was kept in each account become the guild's,
    // and leave the account.
    void TakeRaidsOpenedInAccount(HallGuild& guild, Account& account);
    // Written to the state folder with the accounts, before the answers leave.
    void Save();

private:
    void Load();
    void TakeSampleBattles();
    void EnrolSamplePlayers();
    void Index(const Shared<HallGuild>& guild);
    void Unindex(const HallGuild& guild);
    void Rank(const Shared<HallGuild>& guild);
    void Unrank(int64_t number);
    void WriteChanged();

    Server* server_ = nullptr;
    GuildHallFile file_;
    bool loaded_ = false;
    // The guilds that hold their own files; a guild still kept in "guilds.json" moves to its own at the next save.
    bool is_split_ = false;
    // A request of this round saved the hall.
    bool is_saving_ = false;
    std::vector<Shared<HallGuild>> by_number_;
    std::vector<Ranked> by_points_;
    // The points by which each guild stands among them, by number.
    std::map<int64_t, int32_t> ranked_points_;
    std::map<std::string, Shared<HallGuild>> by_name_;
    std::map<int64_t, Shared<HallGuild>> by_member_;
    std::map<int64_t, std::set<int64_t>> requests_of_;
    std::map<int64_t, std::set<int64_t>> former_of_;
    std::map<int64_t, Shared<CS_Guild_User>> departures_;
    // The guilds by each run of three bytes of their folded names.
    std::map<std::string, std::set<int64_t>, std::less<>> by_trigram_;
    // To be written, by number; a guild removed is written without its information.
    std::map<int64_t, Shared<HallGuild>> touched_;
};

// A guild's name as a search compares it: in small letters, without blanks.
std::string FoldedName(std::string_view name);

// The player's own guild, as the guild's reply shows it; without `guild_info` for a player without one. Its records
// are the hall's, so what a caller changes in them stays.
G2C_GuildInfoGetAck& GuildOf(Peer& peer);
// Whether a member record is a player's rather than one of the sample's members.
bool IsPlayerMember(const CS_Guild_User& member);
// The player's guild and member record, or nulls.
Shared<HallGuild> MemberGuild(Peer& peer, Shared<CS_Guild_User>* member = nullptr);
// The supporter cards that the other players of the player's guild have dispatched, as the raid room offers them.
List<Shared<CS_GuildSupportCardData>> GuildMatesSupporters(Peer& peer);
// The cards that the player has lent as supporters, as the sign-in and the slots' own requests tell them.
SharedList<Shared<CS_GuildSupporterSlot>> OwnSupporterSlots(Peer& peer);
// A member hires another player's supporter card of its guild: the card's count of hires grows. False when the
// owner's guild has no such card dispatched.
bool EmployGuildMatesSupporter(Peer& peer, int64_t owner_idx, int card_idn);
// The hirer has paid the hire's employment cost as the battle began: the owner's slot that still holds the card earns
// it, and the owner takes it with the card when it returns it.
void PayGuildMatesSupporter(Server& server, int64_t owner_idx, int card_idn, int gold);
// After the player has taken a new name: its member record, the guild's master's name when it is the master, and its
// applications name it anew, so that the others see the name it has now rather than at its next guild request.
void RenameInGuilds(Peer& peer);
// The guild that the hall has the player in, 0 for none, kept as the one the sign-in and the update check report: a
// member removed by another hears it there, not only at its own next guild request.
int64_t CheckGuild(Peer& peer);
// The requests to join that have gone unanswered for the days that the configuration gives lapse: the guild's, or
// those that the player has sent.
void LapseRequests(Peer& peer, HallGuild& guild);
void LapseOwnRequests(Peer& peer);
// The guild board's key of the account, which the board's configuration hands to it: the board knows its asker by it.
std::string GuildBoardKey(Server& server, int64_t account_idx);

}  // namespace zqd::standin

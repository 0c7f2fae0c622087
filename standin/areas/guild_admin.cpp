// Running one's guild: its information, leaving and destroying it, the join requests, member types and bans, and
// the join type, emblem, level, notice and introduction. Each change needs the authority of the member's type.

#include "base/checked.h"
#include "base/guards.h"
#include "base/shared_list.h"
#include "base/text.h"
#include "net/packets/account_login.h"
#include "net/packets/guild.h"
#include "net/packets/reward.h"
#include "standin/areas/guilds.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/player_text_rules.h"

namespace zqd::standin {

namespace {

// These two limits are checked in UserTypeChange, when a member is to be given the type; members
// who already hold it are left alone.
constexpr int kMaxSubMasters = 2;
constexpr int kMaxManagers = 4;

const CS_GuildConfig& ConfigOf(Peer& peer) {
    return *Player(peer).Config().guild_config;
}

// The asker's guild and member record, once the asker is found to hold the authority.
struct Asker {
    // Both are set once Allowed has returned true. As shared pointers they keep the guild and the
    // record alive after the hall has removed them, which Withdraw needs when it still reads the
    // nickname for the history.
    Shared<HallGuild> guild;
    Shared<CS_Guild_User> member;
};

// Fills the refusal into the reply when the asker is no member or lacks the authority.
template <class Reply>
bool Allowed(Peer& peer, eGuildAuthority authority, Reply& reply, Asker& asker) {
    // An authority of None asks for membership alone, as Withdraw does. For a combined authority
    // HasAnyFlag is content with one of the bits, so a caller that needs all of them has to check
    // again, as UserTypeChange does for a new master.
    asker.guild = MemberGuild(peer, &asker.member);
    if (!asker.guild) {
        reply.result = eGuildResult::IsNotMember;
        return false;
    }
    const eGuildUserType own_type = asker.member->guild_user_type;
    if (authority != eGuildAuthority::None &&
        !HasAnyFlag(GuildHall::Of(peer.GetServer()).AuthorityOf(own_type), authority)) {
        reply.result = eGuildResult::NotAuthorize;
        reply.last_user_type = own_type;
        return false;
    }
    return true;
}

template <class Reply>
void Finish(Peer& peer, const Reply& reply) {
    // Saved before it is sent, so that the player is not told of a change before the hall has been
    // asked to store it.
    GuildHall::Of(peer.GetServer()).Save();
    peer.Send(reply);
}

Shared<CS_Guild_User> FindMember(const HallGuild& guild, int64_t account_idx) {
    // Null when the account is not among the current members; former members are kept in another
    // list and are not found here.
    return guild.members.Find([&](const auto& member) { return member->account_idx == account_idx; });
}

bool IsSameDay(DateTime a, DateTime b) {
    // Compares calendar days, not a span of 24 hours: 23:59 and 00:01 two minutes later are
    // different days.
    return a.Date() == b.Date();
}

void Info(Peer& peer, const C2G_GuildInfoGet&) {
    G2C_GuildInfoGetAck reply = GuildOf(peer);
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    const int64_t me = Player(peer).State().player_idx;
    Shared<CS_Guild_User> member;
    const Shared<HallGuild> guild = MemberGuild(peer, &member);
    // The flags are worked out anew below, in place of those that GuildOf filled in.
    reply.has_flag = eGuildHasFlag::None;
    if (guild) {
        reply.result = eGuildResult::Success;
        reply.last_user_type = member->guild_user_type;
        const bool may_accept = HasAnyFlag(hall.AuthorityOf(member->guild_user_type), eGuildAuthority::JoinAccept);
        // Lapsed requests go first; otherwise the flag could announce a waiting player whom
        // WaitList, which also lapses them, would no longer show. Members without the authority
        // are not told of requests.
        if (may_accept) LapseRequests(peer, *guild);
        if (may_accept && !guild->waiting.IsEmpty()) reply.has_flag = eGuildHasFlag::HasJoinWaitUsers;
        if (guild->board_unread.Contains(me)) reply.has_flag = reply.has_flag | eGuildHasFlag::HasBBSUpdated;
        // The former members are added to a list of the reply's own. The types that Forget gave
        // them tell the client that they have left.
        List<Shared<CS_Guild_User>> listed = OrEmpty(reply.user_list);
        for (const auto& former : guild->former) listed.Add(former);
        reply.user_list = ShareList(listed);
        return peer.Send(reply);
    }
    // A player who was banned, or whose guild was destroyed, hears it once.
    const auto departure = hall.DepartureOf(me);
    reply.result = departure ? eGuildResult::Invalid : eGuildResult::IsNotMember;
    reply.last_user_type = departure ? departure->guild_user_type : eGuildUserType{};
    if (!departure) return peer.Send(reply);
    // Removed before Finish saves, so the next request finds no departure and gets IsNotMember
    // instead of Invalid.
    hall.RemoveDeparture(me);
    Finish(peer, reply);
}

// Leaves word for a player who is not the one asking. Just the account and the reason are filled
// in, and Info later passes the reason on as last_user_type.
void Depart(GuildHall& hall, int64_t account_idx, eGuildUserType why) {
    const auto departure = MakeShared<CS_Guild_User>();
    departure->account_idx = account_idx;
    departure->guild_user_type = why;
    hall.AddDeparture(departure);
}

// Keeps a member who is gone as a not-member record of the guild.
void Forget(GuildHall& hall, HallGuild& guild, const CS_Guild_User& member, eGuildUserType why) {
    // A copy, so that the new type and the cleared flags do not touch the member's own record,
    // which the callers still read. The callers also stamp former.Last() right afterwards, so the
    // new record has to be at the end of the list.
    const auto former = MakeShared<CS_Guild_User>(member);
    former->guild_user_type = why;
    former->guild_user_flag = eGuildUserFlag{};
    hall.AddFormer(guild, former);
}

void Withdraw(Peer& peer, const C2G_GuildWithdraw&) {
    G2C_GuildWithdrawAck reply;
    Asker asker;
    if (!Allowed(peer, eGuildAuthority::None, reply, asker)) return Finish(peer, reply);
    // A master cannot leave, as the guild would be without one; the master type has to pass to
    // another member first, or the guild be destroyed.
    if (asker.member->IsUserType(eGuildUserType::Master)) {
        reply.result = eGuildResult::IsGuildMaster;
        reply.last_user_type = asker.member->guild_user_type;
        return Finish(peer, reply);
    }
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    hall.RemoveMember(*asker.guild, asker.member);
    Forget(hall, *asker.guild, *asker.member, eGuildUserType::Withdraw);
    // The copy in the former list gets the time of leaving; it still carries the member's last
    // update until then.
    asker.guild->former.Last()->last_update_time = peer.GetServer().Now();
    GuildHall::Of(peer.GetServer())
        .AddHistory(*asker.guild, eGuildHistoryType::User_Withdraw, asker.member->nickname, asker.member->key_card_idn);
    reply.last_user_type = eGuildUserType::Withdraw;
    GuildOf(peer);
    Finish(peer, reply);
}

void Destroy(Peer& peer, const C2G_GuildDestroy&) {
    G2C_GuildDestroyAck reply;
    Asker asker;
    if (!Allowed(peer, eGuildAuthority::Destroy, reply, asker)) return Finish(peer, reply);
    // The asker is one of the members, so a count above 1 means that somebody else is still in the
    // guild. Without the flag in the configuration the guild goes even so.
    if (ConfigOf(peer).HasFlag(eGuildFlag::CannotDestroyHasMemebr) && asker.guild->members.Count() > 1) {
        reply.result = eGuildResult::CannotDestroyHasMemeber;
        return Finish(peer, reply);
    }
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    // Done before the guild is removed, while its member list still tells who has to hear of it.
    // The asker gets no departure, since the reply already says so.
    for (const auto& member : asker.guild->members)
        if (member != asker.member) Depart(hall, member->account_idx, eGuildUserType::Destroy);
    hall.RemoveGuild(asker.guild);
    reply.last_user_type = eGuildUserType::Destroy;
    GuildOf(peer);
    Finish(peer, reply);
}

void WaitList(Peer& peer, const C2G_GuildJoinWaitList&) {
    G2C_GuildJoinWaitListAck reply;
    const Shared<HallGuild> guild = MemberGuild(peer);
    if (guild) LapseRequests(peer, *guild);
    // A player without a guild gets an empty list and not a null one.
    reply.wait_user_list = ShareList(guild ? guild->waiting : List<Shared<CS_Guild_Wait_User>>());
    peer.Send(reply);
}

void JoinAccept(Peer& peer, const C2G_GuildJoinAccept& request) {
    G2C_GuildJoinAcceptAck reply;
    reply.member_account_idx = request.member_account_idx;
    reply.is_accept = request.is_accept;
    Asker asker;
    if (!Allowed(peer, eGuildAuthority::JoinAccept, reply, asker)) return Finish(peer, reply);
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    HallGuild& guild = *asker.guild;
    // Lapsed first, so that a request which has run out is answered like one that was cancelled
    // and cannot be accepted any more.
    LapseRequests(peer, guild);
    const auto waiting =
        guild.waiting.Find([&](const auto& each) { return each->account_idx == request.member_account_idx; });
    if (!waiting) {
        reply.result = eGuildResult::AlreadyJoinRequestCancel;
        return Finish(peer, reply);
    }
    // A player may have asked several guilds and been taken by another. The request is then of no
    // use and is dropped, whether this answer was to accept or to decline.
    if (hall.GuildOfMember(waiting->account_idx)) {
        hall.RemoveRequest(guild, waiting->account_idx);
        reply.result = eGuildResult::AlreadyJoined;
        return Finish(peer, reply);
    }
    // With 30 members of at most 30 the answer is UserFull. The request stays in the list, so it
    // can be accepted once there is a place; declining works in a full guild too.
    if (request.is_accept && guild.members.Count() >= guild.info->user_max_count) {
        reply.result = eGuildResult::UserFull;
        return Finish(peer, reply);
    }
    // From here on the request is gone from the guild, but `waiting` still holds the record from
    // which the member is filled.
    hall.RemoveRequest(guild, waiting->account_idx);
    if (request.is_accept) {
        // Takes back the player's requests at other guilds too, as one player belongs to one
        // guild. A declined player keeps those.
        hall.RemoveRequests(waiting->account_idx);
        const auto member = MakeShared<CS_Guild_User>();
        member->account_idx = waiting->account_idx;
        member->nickname = waiting->nickname;
        member->account_level = waiting->account_level;
        member->key_card_idn = waiting->key_card_idn;
        member->last_login_time = waiting->last_login_time;
        member->guild_user_type = eGuildUserType::Normal;
        member->join_time = member->last_update_time = peer.GetServer().Now();
        hall.AddMember(guild, member);
        // A player who returns would otherwise be listed twice by Info, as a member and as a
        // former one.
        hall.RemoveFormer(guild, member->account_idx);
        hall.AddHistory(guild, eGuildHistoryType::User_Join, member->nickname, member->key_card_idn);
    }
    reply.last_user_type = asker.member->guild_user_type;
    Finish(peer, reply);
}

int CountOfType(const HallGuild& guild, eGuildUserType user_type) {
    return guild.members.FindAll([&](const auto& member) { return member->guild_user_type == user_type; }).Count();
}

void UserTypeChange(Peer& peer, const C2G_GuildUserTypeChange& request) {
    G2C_GuildUserTypeChangeAck reply;
    reply.guild_user_idx = request.account_idx;
    Asker asker;
    const bool to_master = request.user_type == eGuildUserType::Master;
    const eGuildAuthority needed =
        to_master ? eGuildAuthority::ChangeUserType | eGuildAuthority::ChangeMaster : eGuildAuthority::ChangeUserType;
    if (!Allowed(peer, needed, reply, asker)) return Finish(peer, reply);
    // Allowed has passed on either of the two bits; naming a new master takes both, so the whole
    // mask is compared here.
    if (to_master && (GuildHall::Of(peer.GetServer()).AuthorityOf(asker.member->guild_user_type) & needed) != needed) {
        reply.result = eGuildResult::NotAuthorize;
        reply.last_user_type = asker.member->guild_user_type;
        return Finish(peer, reply);
    }
    HallGuild& guild = *asker.guild;
    const Shared<CS_Guild_User> target = FindMember(guild, request.account_idx);
    if (!target) {
        reply.result = eGuildResult::TargetUserIsNotMember;
        return Finish(peer, reply);
    }
    // Nobody changes their own type, and the master's type changes only when another member is
    // made master.
    if (target == asker.member || target->IsUserType(eGuildUserType::Master)) {
        reply.result = eGuildResult::NotAuthorize;
        reply.last_user_type = asker.member->guild_user_type;
        return Finish(peer, reply);
    }
    // A limit of 0 stands for none, which is the case for every type but these two. With two
    // sub-masters in the guild, a third is answered with UserTypeLimit.
    const int limit = request.user_type == eGuildUserType::SubMaster ? kMaxSubMasters
                      : request.user_type == eGuildUserType::Manager ? kMaxManagers
                                                                     : 0;
    if (limit > 0 && CountOfType(guild, request.user_type) >= limit) {
        reply.result = eGuildResult::UserTypeLimit;
        return Finish(peer, reply);
    }
    if (to_master) {
        // The old master steps down before the target's type is set below. In the other order this
        // loop would demote the new master as well. The nickname in the guild's information has to
        // change along with it.
        for (const auto& member : guild.members)
            if (member->IsUserType(eGuildUserType::Master)) member->guild_user_type = eGuildUserType::Normal;
        guild.info->master_nickname = target->nickname;
    }
    target->guild_user_type = request.user_type;
    target->last_update_time = peer.GetServer().Now();
    GuildHall::Of(peer.GetServer())
        .AddHistory(guild, eGuildHistoryType::User_Change_UserType, target->nickname, target->key_card_idn,
                    static_cast<int>(request.user_type));
    reply.last_user_type = request.user_type;
    Finish(peer, reply);
}

void MasterChange(Peer& peer, const C2G_GuildMasterChange& request) {
    G2C_GuildMasterChangeAck reply;
    reply.guild_user_idx = request.master_idx;
    Asker asker;
    if (!Allowed(peer, eGuildAuthority::ChangeMaster, reply, asker)) return Finish(peer, reply);
    const Shared<CS_Guild_User> target = FindMember(*asker.guild, request.master_idx);
    // Naming oneself gets the same answer as naming somebody outside the guild, so the steps below
    // always have two different members.
    if (!target || target == asker.member) {
        reply.result = eGuildResult::TargetUserIsNotMember;
        return Finish(peer, reply);
    }
    // First the demotion, then the promotion, for the loop takes the type from whoever holds it.
    // The asker ends as a normal member, which the reply reports.
    for (const auto& member : asker.guild->members)
        if (member->IsUserType(eGuildUserType::Master)) member->guild_user_type = eGuildUserType::Normal;
    target->guild_user_type = eGuildUserType::Master;
    asker.guild->info->master_nickname = target->nickname;
    reply.last_user_type = eGuildUserType::Normal;
    Finish(peer, reply);
}

void Ban(Peer& peer, const C2G_GuildUserBan& request) {
    G2C_GuildUserBanAck reply;
    reply.ban_user_idx = request.ban_user_idx;
    Asker asker;
    if (!Allowed(peer, eGuildAuthority::Ban, reply, asker)) return Finish(peer, reply);
    CS_GuildData& info = *asker.guild->info;
    const DateTime now = peer.GetServer().Now();
    // The count belongs to the day of the last ban. With a limit of 3 and three bans yesterday it
    // starts again at 0, and the first ban today makes it 1. It happens before the checks, so even
    // a refused request reports today's count.
    if (!IsSameDay(info.today_ban_time, now)) info.today_ban_count = 0;
    const Shared<CS_Guild_User> target = FindMember(*asker.guild, request.ban_user_idx);
    const int limit = ConfigOf(peer).ban_count_per_day;  // removals a day; 0 is no limit
    if (!target) {
        reply.result = eGuildResult::TargetUserIsNotMember;
    } else if (target == asker.member || target->IsUserType(eGuildUserType::Master) ||
               target->guild_user_type == asker.member->guild_user_type) {
        // Nobody removes the master, nor a member of the asker's own rank: one sub-master cannot remove another.
        reply.result = eGuildResult::NotAuthorize;
        reply.last_user_type = asker.member->guild_user_type;
    } else if (limit > 0 && info.today_ban_count >= limit) {
        reply.result = eGuildResult::TodayBanCountMax;
    } else {
        GuildHall& hall = GuildHall::Of(peer.GetServer());
        // `target` keeps the record alive after its removal, so the steps below can still read it.
        hall.RemoveMember(*asker.guild, target);
        Forget(hall, *asker.guild, *target, eGuildUserType::Ban);
        asker.guild->former.Last()->ban_time = now;
        asker.guild->banned.Add(target->account_idx);
        // The banned player is not the one asking and hears of it at the next Info.
        Depart(hall, target->account_idx, eGuildUserType::Ban);
        hall.AddHistory(*asker.guild, eGuildHistoryType::User_Ban, target->nickname, target->key_card_idn);
        // Time and count change together and only for a ban that went through; the day check above
        // relies on that time.
        info.today_ban_time = now;
        ++info.today_ban_count;
    }
    reply.today_ban_time = info.today_ban_time;
    reply.todya_ban_count = info.today_ban_count;
    Finish(peer, reply);
}

void JoinTypeChange(Peer& peer, const C2G_GuildJoinTypeChange& request) {
    G2C_GuildJoinTypeChangeAck reply;
    Asker asker;
    if (!Allowed(peer, eGuildAuthority::JoinTypeChange, reply, asker)) return Finish(peer, reply);
    // Only the type is set here; this handler does not go through the requests already waiting.
    asker.guild->info->join_type = request.join_type;
    GuildHall::Of(peer.GetServer())
        .AddHistory(*asker.guild, eGuildHistoryType::Guild_Change_JoinType, asker.member->nickname,
                    asker.member->key_card_idn, static_cast<int>(request.join_type));
    reply.join_type = request.join_type;
    reply.last_user_type = asker.member->guild_user_type;
    Finish(peer, reply);
}

void EmblemChange(Peer& peer, const C2G_GuildEmblemChange& request) {
    G2C_GuildEmblemChangeAck reply;
    Asker asker;
    if (!Allowed(peer, eGuildAuthority::ChangeGuildEmblem, reply, asker)) return Finish(peer, reply);
    const CS_GuildConfig& config = ConfigOf(peer);
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    const CS_RewardData price(CS_Point::RewardTypeOf(config.emblem_change_costtype), 0, config.emblem_change_cost);
    // A cost of 0 or less, or a cost type without a reward type, makes the change free, and Pay is
    // not called at all.
    const bool paid = config.emblem_change_cost <= 0 || price.reward_type == eREWARD_TYPE::None ||
                      Player(peer).Pay(price, *reply.reward_apply_data, ePointMixDisableContents::GuildEmblem);
    if (!paid) {
        reply.result = eGuildResult::NotEnoughPoint;
        // Nothing was paid, so the client gets no applied data to work in.
        reply.reward_apply_data = nullptr;
        return Finish(peer, reply);
    }
    asker.guild->info->emblem = request.emblem;
    GuildHall::Of(peer.GetServer())
        .AddHistory(*asker.guild, eGuildHistoryType::Guild_Change_Emblem, asker.member->nickname,
                    asker.member->key_card_idn);
    reply.update_emblem = request.emblem;
    reply.last_user_type = asker.member->guild_user_type;
    Finish(peer, reply);
}

// The points of a level's row are what it takes to leave that level.
void LevelUp(Peer& peer, const C2G_GuildLevelUp&) {
    G2C_GuildLevelUpAck reply;
    Asker asker;
    if (!Allowed(peer, eGuildAuthority::LevelUP, reply, asker)) return Finish(peer, reply);
    CS_GuildData& info = *asker.guild->info;
    const CS_GuildConfig& config = ConfigOf(peer);
    // Either row may be missing. The next one is looked up by the number directly above, so a gap
    // in the rows ends the climb just as max_level does.
    const auto current = config.level_config.Find([&](const auto& row) { return row->level == info.guild_level; });
    const auto next = config.level_config.Find([&](const auto& row) { return row->level == info.guild_level + 1; });
    // Filled in before the checks, so that a refusal still tells the client the guild's present
    // level, points and places.
    reply.guild_level = info.guild_level;
    reply.guild_update_point = info.guild_point;
    reply.user_max_count = info.user_max_count;
    if (!current || !next || info.guild_level >= config.max_level) {
        reply.result = eGuildResult::Invalid;
        return Finish(peer, reply);
    }
    if (info.guild_point < current->point) {
        reply.result = eGuildResult::NotEnoughPoint;
        return Finish(peer, reply);
    }
    // The price is taken off and the rest kept: at level 3 with 620 points and a row of 500, the
    // guild reaches level 4 with 120 left. One request climbs one level, even if the rest would
    // pay for another.
    GuildHall::Of(peer.GetServer()).SetPoints(*asker.guild, info.guild_point - current->point);
    info.guild_level = Narrow<int16_t>(next->level);
    info.user_max_count = next->max_user_count;
    GuildHall::Of(peer.GetServer())
        .AddHistory(*asker.guild, eGuildHistoryType::Guild_LevelUp, asker.member->nickname, asker.member->key_card_idn,
                    info.guild_level);
    // Read again through `info`, which refers to the guild's own data and now holds the new
    // values.
    reply.guild_level = info.guild_level;
    reply.guild_update_point = info.guild_point;
    reply.user_max_count = info.user_max_count;
    reply.last_user_type = asker.member->guild_user_type;
    Finish(peer, reply);
}

// The notice or the introduction: `text` is the request's, `stored` the guild's and `shown` the reply's.
template <class Reply>
void ChangeText(Peer& peer, eGuildAuthority authority, const std::string& text, int limit,
                std::string CS_GuildData::*stored, std::string Reply::*shown, eGuildHistoryType history) {
    // The pointers to members let one body serve both texts. Reply is deduced from `shown`, so the
    // callers need not name it, and each reply type must have a result and a last_user_type for
    // Allowed.
    Reply reply;
    Asker asker;
    if (!Allowed(peer, authority, reply, asker)) return Finish(peer, reply);
    // Answered with the result of a text's length, whose message the player reads as such.
    if (Utf16Length(text) > limit) {
        reply.result = eGuildResult::GuildNameLength;
        return Finish(peer, reply);
    }
    // Other members see it: a line break, a control or a turn of the text's direction would show otherwise than it
    // was written.
    if (!IsPlainPlayerText(text)) {
        reply.result = eGuildResult::AbuseWords;
        return Finish(peer, reply);
    }
    (*asker.guild->info).*stored = text;
    GuildHall::Of(peer.GetServer())
        .AddHistory(*asker.guild, history, asker.member->nickname, asker.member->key_card_idn);
    reply.*shown = text;
    reply.last_user_type = asker.member->guild_user_type;
    Finish(peer, reply);
}

void NoticeChange(Peer& peer, const C2G_GuildNoticeChange& request) {
    // The limit comes from the guild configuration, separately for the notice and the
    // introduction, and is counted in UTF-16 units: a character outside the basic plane, such as
    // most emoji, takes two, so a limit of 10 holds five of them.
    ChangeText(peer, eGuildAuthority::NoticeChange, request.notice, ConfigOf(peer).notice_string_length,
               &CS_GuildData::notice, &G2C_GuildNoticeChangeAck::notice, eGuildHistoryType::User_Change_Notice);
}

void IntroductionChange(Peer& peer, const C2G_GuildIntroductionChange& request) {
    ChangeText(peer, eGuildAuthority::IntroductionChange, request.introduction,
               ConfigOf(peer).introduction_string_length, &CS_GuildData::introduction,
               &G2C_GuildIntroductionChangeAck::introduction, eGuildHistoryType::User_Change_Introduction);
}

// The request type in a handler's signature is all that tells them apart here, so no two of them
// may take the same one.
const Area kArea([](Routes& routes) {
    routes.On(Info);
    routes.On(Withdraw);
    routes.On(Destroy);
    routes.On(WaitList);
    routes.On(JoinAccept);
    routes.On(UserTypeChange);
    routes.On(MasterChange);
    routes.On(Ban);
    routes.On(JoinTypeChange);
    routes.On(EmblemChange);
    routes.On(LevelUp);
    routes.On(NoticeChange);
    routes.On(IntroductionChange);
});

}  // namespace

}  // namespace zqd::standin

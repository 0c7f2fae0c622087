// What makes a guild grow: its members' donations, which fill the donation mileage, and the skills that it buys with
// guild points. Donations keep to calendar days of the server clock.

#include "base/checked.h"
#include "base/shared_list.h"
#include "net/packets/account_login.h"
#include "net/packets/guild.h"
#include "net/packets/reward.h"
#include "standin/areas/guilds.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// Compares calendar dates, not elapsed time: 23:59 yesterday is before today at 00:01, while 00:01
// today is not at 23:59. A time in the future is not before today either.
bool IsBeforeToday(DateTime time, DateTime now) {
    return time.Date() < now.Date();
}

// The asker's guild and member record; without a guild the reply goes out refused and null is returned.
template <class Reply>
Shared<HallGuild> MemberGuildOrRefuse(Peer& peer, Reply& reply, Shared<CS_Guild_User>& member) {
    // On null the refusal has already been sent, so a caller must return without sending again.
    // Otherwise member is set along with the guild.
    Shared<HallGuild> guild = MemberGuild(peer, &member);
    if (!guild) {
        reply.result = eGuildResult::IsNotMember;
        peer.Send(reply);
        return nullptr;
    }
    reply.last_user_type = member->guild_user_type;
    return guild;
}

// The lowest full level whose reward waits for the member, or null.
Shared<MileageRewardDue> RewardDue(const HallGuild& guild, int64_t account_idx) {
    // An account may have several rewards waiting, one for each full level that it gave to and has
    // not taken, so the whole list is searched.
    Shared<MileageRewardDue> lowest;
    for (const auto& due : guild.mileage_rewards_due) {
        if (due->account_idx == account_idx && (!lowest || due->level < lowest->level)) lowest = due;
    }
    return lowest;
}

// The mileage as the member sees it: a full level whose reward waits for it, else the guild's level.
Shared<CS_GuildDonationMileageValueData> MileageOf(GuildHall& hall, const HallGuild& guild, int64_t account_idx) {
    const auto value = MakeShared<CS_GuildDonationMileageValueData>();
    // A waiting reward hides the guild's present level. If the guild has moved on from level 3 to
    // 4, a donor of level 3 who has not taken its reward still sees level 3, full, even after
    // giving to level 4.
    if (const auto due = RewardDue(guild, account_idx)) {
        value->level = due->level;
        value->is_donated = true;
        if (const auto level = hall.MileageLevel(due->level)) {
            // A waiting level is shown as exactly full, as guild.mileage_value already counts
            // towards a later one.
            value->current_value = value->complete_value = level->complete_value;
            value->info_data = level->info;
        }
        return value;
    }
    value->level = guild.mileage_level;
    value->current_value = guild.mileage_value;
    value->is_donated = guild.mileage_donors.Contains(account_idx);
    // When the configuration has no such level, the target and the reward information stay unset
    // and only the progress is shown.
    if (const auto level = hall.MileageLevelOf(guild)) {
        value->complete_value = level->complete_value;
        value->info_data = level->info;
    }
    return value;
}

void DonationInfo(Peer& peer, const C2G_GuildDonationInfoGet&) {
    G2C_GuildDonationInfoGetAck reply;
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    Shared<CS_Guild_User> member;
    const Shared<HallGuild> guild = MemberGuildOrRefuse(peer, reply, member);
    if (!guild) return;
    reply.donation_config = hall.File().donation_config;
    reply.current_value_data = MileageOf(hall, *guild, member->account_idx);
    peer.Send(reply);
}

// The calendar rules that the configuration does not lift.
eGuildResult DonationRefusal(const CS_GuildDonationConfig& config, const HallGuild& guild, const CS_Guild_User& member,
                             DateTime now) {
    // The order decides which refusal is sent when several rules apply. Each flag lifts only its
    // own rule, so on the day a guild is founded its founder needs both CreateDayUnlimit and
    // JoinDayUnlimit if the join date is that day too.
    if (!config.HasFlag(eGuildDonationValueFlag::CreateDayUnlimit) && !IsBeforeToday(guild.info->maked_time, now))
        return eGuildResult::CannotDonationJoinDate;
    if (!config.HasFlag(eGuildDonationValueFlag::DayUnlimit) && !IsBeforeToday(member.donation_time, now))
        return eGuildResult::DonationTimeLimit;
    if (!config.HasFlag(eGuildDonationValueFlag::JoinDayUnlimit) && !IsBeforeToday(member.join_time, now))
        return eGuildResult::CannotDonationJoinDate;
    return eGuildResult::Success;
}

void Donate(Peer& peer, const C2G_GuildDonation& request) {
    G2C_GuildDonationAck reply;
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    Shared<CS_Guild_User> member;
    const Shared<HallGuild> guild = MemberGuildOrRefuse(peer, reply, member);
    if (!guild) return;
    const auto& config = hall.File().donation_config;
    const DateTime now = peer.GetServer().Now();
    // Stays null both without a configuration and for an unknown donation number. The next
    // statement relies on this: it dereferences config only once a kind was found.
    const auto kind =
        config ? OrEmpty(config->donation_list).Find([&](const auto& each) { return each->ID == request.donation_ID; })
               : nullptr;
    reply.result = !kind ? eGuildResult::Invalid : DonationRefusal(*config, *guild, *member, now);
    if (reply.result != eGuildResult::Success) return peer.Send(reply);

    Player player(peer);
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    const CS_RewardData cost(CS_Point::RewardTypeOf(kind->cost_type), 0, kind->cost);
    // Payment comes before any change to the guild or the member, so a donor who cannot pay leaves
    // both as they were. A kind with no cost type skips it.
    if (kind->cost_type != ePOINT_TYPE::None &&
        !player.Pay(cost, *reply.reward_apply_data, ePointMixDisableContents::GuildDonation)) {
        reply.result = eGuildResult::NotEnoughPoint;
        reply.reward_apply_data = nullptr;
        return peer.Send(reply);
    }
    // The reward goes into the same apply data as the payment, so one reply carries both.
    player.Grant(kind->reward_list, *reply.reward_apply_data);

    CS_GuildData& info = *guild->info;
    // Today's totals are reset by the first donation of a new day, not at midnight. The test must
    // come before today_donation_time is overwritten, or the old totals would run on into the new
    // day.
    if (IsBeforeToday(info.today_donation_time, now)) info.today_donation_count = info.today_donation_amount = 0;
    info.today_donation_time = now;
    ++info.today_donation_count;
    info.today_donation_amount += kind->point;
    // Points must change through the hall, which takes the guild out of its ranking by points and
    // puts it back at its new place. Setting guild_point directly would leave the ranking in the
    // old order.
    hall.SetPoints(*guild, info.guild_point + kind->point);
    // DonationRefusal reads this time at the next donation and refuses another on the same day
    // unless DayUnlimit is set.
    member->donation_time = now;
    member->total_donation_point += kind->point;
    // The mileage is not capped at the level's target, and a full level does not advance here;
    // TakeMileageReward does that and keeps the excess.
    guild->mileage_value += kind->point;
    // A donor is listed once however often it gives, since each entry becomes one waiting reward.
    if (!guild->mileage_donors.Contains(member->account_idx)) guild->mileage_donors.Add(member->account_idx);
    hall.AddHistory(*guild, eGuildHistoryType::User_Donation, member->nickname, member->key_card_idn, kind->point,
                    kind->ID);

    reply.update_guild_point = info.guild_point;
    reply.add_guild_point = kind->point;
    reply.donation_time = now;
    // Taken after the changes above, so it counts this donation, unless an older reward still
    // waits and its level is shown instead.
    reply.mileage_value_data = MileageOf(hall, *guild, member->account_idx);
    hall.Save();
    peer.Send(reply);
}

// Each donor of a full level takes its reward once. The first to take it moves the guild on to the next level, keeping
// what was given beyond, and the level's other donors find their reward waiting for them.
void TakeMileageReward(Peer& peer, const C2G_GuildDonationMileageRewardTake& request) {
    G2C_GuildDonationMileageRewardTakeAck reply;
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    Shared<CS_Guild_User> member;
    const Shared<HallGuild> guild = MemberGuildOrRefuse(peer, reply, member);
    if (!guild) return;
    const int64_t account_idx = member->account_idx;
    // A reward that waits for the asker is looked for first; without one, the request can only be
    // for the guild's present level.
    const auto due = guild->mileage_rewards_due.Find(
        [&](const auto& each) { return each->account_idx == account_idx && each->level == request.level; });
    const auto level = due ? hall.MileageLevel(due->level) : hall.MileageLevelOf(*guild);
    // A waiting reward needs no further test, as the level was full when it was recorded. For the
    // present level, the request must name it, the mileage must reach its target and the asker
    // must have given to it.
    const bool complete =
        level && (due || (request.level == guild->mileage_level && guild->mileage_value >= level->complete_value &&
                          guild->mileage_donors.Contains(account_idx)));
    if (!complete) {
        reply.result = eGuildResult::Invalid;
        reply.current_value_data = MileageOf(hall, *guild, account_idx);
        return peer.Send(reply);
    }
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    reply.real_reward_list = Player(peer).Grant(
        level->info ? level->info->reward_data_list : List<Shared<CS_RewardData>>(), *reply.reward_apply_data);
    // For example, A, B and C gave 1200 to level 3, whose target is 1000. When A takes the reward,
    // B and C each get a waiting one for level 3, and the guild goes to level 4 with 200 and no
    // donors. When B takes its own later, only its entry goes.
    if (due) {
        guild->mileage_rewards_due.Remove(due);
    } else {
        // Runs before the level is raised and the donors are cleared, because the waiting entries
        // are made from both.
        for (const int64_t donor : guild->mileage_donors) {
            if (donor == account_idx) continue;
            const auto waiting = MakeShared<MileageRewardDue>();
            waiting->account_idx = donor;
            waiting->level = guild->mileage_level;
            guild->mileage_rewards_due.Add(waiting);
        }
        guild->mileage_value -= level->complete_value;
        ++guild->mileage_level;
        // Donors count for one level only. Even if the excess already fills the next level,
        // someone must donate again before its reward can be taken.
        guild->mileage_donors.Clear();
    }
    reply.current_value_data = MileageOf(hall, *guild, account_idx);
    hall.Save();
    peer.Send(reply);
}

void SkillInfo(Peer& peer, const C2G_GuildSkillInfoGet&) {
    G2C_GuildSkillInfoGetAck reply;
    Shared<CS_Guild_User> member;
    const Shared<HallGuild> guild = MemberGuild(peer, &member);
    // A player without a guild is answered here too, with an empty skill list beside the refusal.
    reply.result = guild ? eGuildResult::Success : eGuildResult::IsNotMember;
    if (guild) reply.last_user_type = member->guild_user_type;
    reply.skill_list = ShareList(guild ? guild->skills : List<Shared<CS_Guild_Skill>>());
    peer.Send(reply);
}

// Raises one guild skill by one step, paid in guild points. All the checks come before the first
// change, so a refusal leaves points and skills as they were.
void SkillUp(Peer& peer, const C2G_GuildSkillUp& request) {
    G2C_GuildSkillUpAck reply;
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    Shared<CS_Guild_User> member;
    const Shared<HallGuild> guild = MemberGuildOrRefuse(peer, reply, member);
    if (!guild) return;
    CS_GuildData& info = *guild->info;
    // Set early so that the refusals below also carry the guild's present points; it is set again
    // after the payment.
    reply.update_guild_point = info.guild_point;
    if (!HasAnyFlag(hall.AuthorityOf(member->guild_user_type), eGuildAuthority::SkillUP)) {
        reply.result = eGuildResult::NotAuthorize;
        return peer.Send(reply);
    }
    const auto skill =
        hall.File().skill_info_list.Find([&](const auto& each) { return each->skill_idn == request.skill_idn; });
    // An unknown skill and an unknown step both leave this null and are refused together below.
    const auto step =
        skill ? skill->step_list.Find([&](const auto& each) { return each->skill_step == request.skill_step; })
              : nullptr;
    Shared<CS_Guild_Skill> learned =
        guild->skills.Find([&](const auto& each) { return each->skill_idn == request.skill_idn; });
    const int next = learned ? learned->skill_step + 1 : 1;
    // A skill's step may not exceed the guild's level: a guild of level 3 is refused step 4 even
    // if it has learned step 3.
    if (!step || request.skill_step > info.guild_level) {
        reply.result = eGuildResult::CannotGuildSkillUp;
        return peer.Send(reply);
    }
    // Steps are learned one at a time from 1. With step 2 learned, only 3 passes; 2 and 4 alike
    // are refused, and the reply carries the learned record, or null if there is none.
    if (request.skill_step != next) {
        reply.result = eGuildResult::AlreadyGuildSkillUp;
        reply.guild_skill = learned;
        return peer.Send(reply);
    }
    // Having exactly the price is enough and leaves the guild with 0 points.
    if (info.guild_point < step->req_guild_point) {
        reply.result = eGuildResult::NotEnoughPoint;
        return peer.Send(reply);
    }
    hall.SetPoints(*guild, info.guild_point - step->req_guild_point);
    if (!learned) {
        learned = MakeShared<CS_Guild_Skill>();
        learned->skill_idn = request.skill_idn;
        guild->skills.Add(learned);
    }
    // The step's value replaces the former one and is not added to it.
    learned->skill_step = step->skill_step;
    learned->skill_value = step->skill_value;
    hall.AddHistory(*guild, eGuildHistoryType::Guild_SkillUp, member->nickname, member->key_card_idn, request.skill_idn,
                    step->skill_step);
    reply.guild_skill = learned;
    // info refers to the record that SetPoints changed, so this is the balance after the payment.
    reply.update_guild_point = info.guild_point;
    hall.Save();
    peer.Send(reply);
}

// Changes the guild's open_skill_info for members whose rank has the OpenSkillInfo authority. The
// new value is echoed and the hall saved only on success; all three outcomes share the one send at
// the end.
void OpenSkillInfo(Peer& peer, const C2G_GuildOpenSkillInfoChange& request) {
    G2C_GuildOpenSkillInfoChangeAck reply;
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    Shared<CS_Guild_User> member;
    const Shared<HallGuild> guild = MemberGuild(peer, &member);
    if (!guild) {
        reply.result = eGuildResult::IsNotMember;
    } else if (!HasAnyFlag(hall.AuthorityOf(member->guild_user_type), eGuildAuthority::OpenSkillInfo)) {
        reply.result = eGuildResult::NotAuthorize;
    } else {
        guild->info->open_skill_info = request.open_skill_info;
        reply.open_skill_info = request.open_skill_info;
        hall.Save();
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(DonationInfo);
    routes.On(Donate);
    routes.On(TakeMileageReward);
    routes.On(SkillInfo);
    routes.On(SkillUp);
    routes.On(OpenSkillInfo);
});

}  // namespace

}  // namespace zqd::standin

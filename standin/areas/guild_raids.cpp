// The guild's raids: its battles, its guild boss, which its officers open, and its crack bosses, which all its members
// fight on the raid content server and whose hit points the guild keeps.

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <set>

#include "base/checked.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/shared_list.h"
#include "base/text.h"
#include "battle/game_calculator.h"
#include "net/codec/describe.h"
#include "net/codec/record_json.h"
#include "net/packets/account_login.h"
#include "net/packets/battle_action.h"
#include "net/packets/content_server.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "standin/accounts.h"
#include "standin/areas/guilds.h"
#include "standin/areas/supporters.h"
#include "standin/json_posts.h"
#include "standin/player.h"
#include "standin/raid_rooms.h"
#include "standin/server.h"
#include "tables/card_info.h"
#include "tables/raid_info.h"

namespace zqd::standin {

namespace {

// The guild's crack boss that all its members fight: its phase and its cards' shared hit points.
struct CrackBoss : VRL::Record {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    uint8_t phase = 1;
    List<Shared<SC_RGCB_SYNC_CARD_DATA>> cards;
    bool defeated = false;
    DateTime defeated_time;
};
ZQD_DESCRIBE_RECORD(CrackBoss, Record, ZQD_FIELD(raid_idn), ZQD_FIELD(phase), ZQD_FIELD(cards), ZQD_FIELD(defeated),
                    ZQD_FIELD(defeated_time));

// What a player or a guild, by its number, has dealt to a crack boss.
struct DealtDamage : VRL::Record {
    ZQD_RECORD;
    int64_t dealer_idx = 0;
    int32_t raid_idn = 0;
    int64_t damage = 0;
};
ZQD_DESCRIBE_RECORD(DealtDamage, Record, ZQD_FIELD(dealer_idx), ZQD_FIELD(raid_idn), ZQD_FIELD(damage));

// The crack bosses, as the state folder keeps them, and the damage dealt to them as an earlier kind of file kept it.
struct CrackBossFile : VRL::Record {
    ZQD_RECORD;
    List<Shared<CrackBoss>> bosses;
    List<Shared<DealtDamage>> players;
    List<Shared<DealtDamage>> guilds;
};
ZQD_DESCRIBE_RECORD(CrackBossFile, Record, ZQD_FIELD(bosses), ZQD_FIELD(players), ZQD_FIELD(guilds));

constexpr const char* kCrackBossFile = "crack_bosses.json";

// What one player or one guild has dealt to each crack boss, in a file of its own: "crack_boss_player-<number>.json"
// and "crack_boss_guild-<number>.json", written when it has changed. The damage that "crack_bosses.json" kept moves
// there at the next save.
struct DealerFile : VRL::Record {
    ZQD_RECORD;
    List<Shared<DealtDamage>> dealt;
};
ZQD_DESCRIBE_RECORD(DealerFile, Record, ZQD_FIELD(dealt));

constexpr const char* kPlayerDamagePrefix = "crack_boss_player-";
constexpr const char* kGuildDamagePrefix = "crack_boss_guild-";

// A member's battle against the crack boss of its guild, and the connection that hears what the guild does to the boss.
struct CrackBossFight {
    int32_t raid_idn = 0;
    int64_t guild_idx = 0;
    Ref<Peer> peer;
    const Account* account = nullptr;
};

// The crack-boss battles handed out and fought, by their keys, and each crack boss by its raid.
struct GuildRaids {
    std::map<int64_t, CrackBossFight> crack_boss_battles;
    std::map<int64_t, CrackBossFight> crack_boss_fights;
    std::map<int32_t, CrackBoss> crack_bosses;
    // What each player has dealt to each crack boss, by player and raid, and what each guild has dealt, by guild and
    // raid: a member who leaves takes nothing of the guild's away.
    std::map<std::pair<int64_t, int32_t>, int64_t> crack_boss_damage;
    std::map<std::pair<int64_t, int32_t>, int64_t> guild_crack_boss_damage;
    // The players and the guilds whose damage has changed since it was written.
    std::set<int64_t> changed_players;
    std::set<int64_t> changed_guilds;
    bool has_read_crack_bosses = false;
};

using Damages = std::map<std::pair<int64_t, int32_t>, int64_t>;

void ReadDamages(const List<Shared<DealtDamage>>& kept, Damages& damages) {
    for (const auto& entry : kept) damages[{entry->dealer_idx, entry->raid_idn}] = entry->damage;
}

// Each dealer's own file takes the place of what an earlier kind of file kept of it.
void ReadDealerFiles(Server& server, const std::string& prefix, Damages& damages) {
    for (auto& [number, json] : ReadNumberedStateFiles(server, prefix)) {
        DealerFile kept;
        try {
            VRL::ReadJson(json, kept, {.ignore_unknown_keys = true});
        } catch (const std::exception& error) {
            LogError(Format("Stand-in: the damage file {0} does not read: {1}", NumberedStateFile(prefix, number),
                            error.what()));
            continue;
        }
        const auto first = damages.lower_bound({number, std::numeric_limits<int32_t>::min()});
        damages.erase(first,
                      std::find_if(first, damages.end(), [&](const auto& each) { return each.first.first != number; }));
        for (const auto& entry : kept.dealt) damages[{number, entry->raid_idn}] = entry->damage;
    }
}

void WriteDealerFiles(Server& server, const std::string& prefix, const Damages& damages, std::set<int64_t>& changed) {
    for (const int64_t number : std::exchange(changed, {})) {
        DealerFile kept;
        for (auto each = damages.lower_bound({number, std::numeric_limits<int32_t>::min()});
             each != damages.end() && each->first.first == number; ++each) {
            const auto entry = MakeShared<DealtDamage>();
            entry->dealer_idx = number;
            entry->raid_idn = each->first.second;
            entry->damage = each->second;
            kept.dealt.Add(entry);
        }
        SaveStateFile(server, NumberedStateFile(prefix, number), kept);
    }
}

// The crack bosses as the guilds left them in an earlier run, and the damage dealt to them, read at the start.
GuildRaids& GuildRaidsOf(Server& server) {
    GuildRaids& raids = server.State<GuildRaids>();
    server.NoteStateRead();
    if (std::exchange(raids.has_read_crack_bosses, true)) return raids;
    CrackBossFile file;
    LoadStateFile(server, kCrackBossFile, "", file);
    for (const Shared<CrackBoss>& boss : file.bosses) raids.crack_bosses[boss->raid_idn] = *boss;
    ReadDamages(file.players, raids.crack_boss_damage);
    ReadDamages(file.guilds, raids.guild_crack_boss_damage);
    for (const auto& entry : file.players) raids.changed_players.insert(entry->dealer_idx);
    for (const auto& entry : file.guilds) raids.changed_guilds.insert(entry->dealer_idx);
    ReadDealerFiles(server, kPlayerDamagePrefix, raids.crack_boss_damage);
    ReadDealerFiles(server, kGuildDamagePrefix, raids.guild_crack_boss_damage);
    return raids;
}

// Keeps the crack bosses' hit points in the state folder, and the damage of those who have dealt more since.
void SaveCrackBosses(Server& server) {
    GuildRaids& raids = GuildRaidsOf(server);
    CrackBossFile file;
    for (const auto& [raid_idn, boss] : raids.crack_bosses) file.bosses.Add(MakeShared<CrackBoss>(boss));
    SaveStateFile(server, kCrackBossFile, file);
    WriteDealerFiles(server, kPlayerDamagePrefix, raids.crack_boss_damage, raids.changed_players);
    WriteDealerFiles(server, kGuildDamagePrefix, raids.guild_crack_boss_damage, raids.changed_guilds);
}

}  // namespace

namespace {

// The members who fight the raid's boss now.
List<Ref<Peer>> FightersOf(Server& server, int raid_idn) {
    List<Ref<Peer>> fighters;
    for (const auto& [key, fight] : GuildRaidsOf(server).crack_boss_fights) {
        if (fight.raid_idn == raid_idn && fight.peer) fighters.Add(fight.peer);
    }
    return fighters;
}

// The other members who fight the raid's boss hear that the player has come or gone, and how many fight it now.
void TellOtherFighters(Peer& peer, int raid_idn, eRaidGuildCrackBossPlayerNotifyType type) {
    Server& server = peer.GetServer();
    const List<Ref<Peer>> fighters = FightersOf(server, raid_idn);
    CS2C_RaidGuildCrackBossPlayerNotify notice;
    notice.nickname_list.Add(peer.HasAccount() ? Player(peer).State().nick_name : std::string());
    notice.notify_type = type;
    notice.battle_player_count = fighters.Count();
    for (const Ref<Peer>& fighter : fighters) {
        if (fighter.Get() != &peer) fighter->Send(notice);
    }
}

}  // namespace

bool ResumeCrackBossFight(Peer& peer, int64_t raid_key) {
    auto& fights = GuildRaidsOf(peer.GetServer()).crack_boss_fights;
    const auto fight = fights.find(raid_key);
    if (fight == fights.end() || !peer.HasAccount() || fight->second.account != &peer.GetAccount()) return false;
    fight->second.peer = &peer;
    return true;
}

bool LeaveCrackBossFight(Peer& peer, int64_t raid_key) {
    auto& fights = GuildRaidsOf(peer.GetServer()).crack_boss_fights;
    const auto fight = fights.find(raid_key);
    if (fight == fights.end() || !peer.HasAccount() || fight->second.account != &peer.GetAccount()) return false;
    const int raid_idn = fight->second.raid_idn;
    fights.erase(fight);
    TellOtherFighters(peer, raid_idn, eRaidGuildCrackBossPlayerNotifyType::PlayerExit);
    return true;
}

namespace {

// The guild's battles, alike for all its members.
void GuildBattles(Peer& peer, const C2G_GuildBattleListGet&) {
    G2C_GuildBattleListGetAck reply;
    if (const Shared<HallGuild> guild = MemberGuild(peer)) {
        reply.battle_info_list = ShareList(guild->battles);
        reply.result = eGuildResult::Success;
    } else {
        reply.result = eGuildResult::IsNotMember;
    }
    peer.Send(reply);
}

// The guild boss's configuration and the raids that the guild's officers have opened.
void GuildBossInfo(Peer& peer, const C2G_GuildBossRaidInfoGet&) {
    G2C_GuildBossRaidInfoGetAck reply;
    if (const Shared<HallGuild> guild = MemberGuild(peer)) {
        reply.raid_config = guild->boss_config;
        reply.raid_value_list = ShareList(guild->boss_raids);
        reply.result = eGuildResult::Success;
    } else {
        reply.result = eGuildResult::IsNotMember;
    }
    peer.Send(reply);
}

// An officer opens the guild boss with the guild's points; it then stays open for its minutes while runes last. The
// guild's history tells the members who opened it.
void OpenGuildBoss(Peer& peer, const C2G_GuildBossRaidOpen& request) {
    G2C_GuildBossRaidOpenAck reply;
    Shared<CS_Guild_User> member;
    const Shared<HallGuild> guild = MemberGuild(peer, &member);
    if (!guild) {
        reply.result = eGuildResult::IsNotMember;
        return peer.Send(reply);
    }
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    reply.last_user_type = member->guild_user_type;
    if (!HasAnyFlag(hall.AuthorityOf(member->guild_user_type), eGuildAuthority::BossRaidOpen)) {
        reply.result = eGuildResult::NotAuthorize;
        return peer.Send(reply);
    }
    const auto configs = guild->boss_config && guild->boss_config->raid_config_list
                             ? *guild->boss_config->raid_config_list
                             : List<Shared<CS_GuildBossRaidConfig>>();
    const auto config = configs.Find([&](const auto& each) { return each->raid_idn == request.raid_idn; });
    if (!config) {
        reply.open_result = eRaidOpenResult::InvalidRaid;
        return peer.Send(reply);
    }
    const DateTime now = peer.GetServer().Now();
    auto& values = guild->boss_raids;
    const auto open = values.Find([&](const auto& value) {
        return value->raid_idn == request.raid_idn && value->IsOpend(now, config->guild_raid_rune);
    });
    if (open) {
        reply.open_result = eRaidOpenResult::AlreadyOpend;
        reply.open_raid_value = open;
        return peer.Send(reply);
    }
    int cost = 0;
    for (const auto& point : config->open_cost_list ? *config->open_cost_list : List<Shared<CS_GuildPoint>>()) {
        if (point->point_type == eGUILD_POINT_TYPE::GuildPoint) cost += point->value;
    }
    CS_GuildData& info = *guild->info;
    if (info.guild_point < cost) {
        reply.result = eGuildResult::NotEnoughPoint;
        return peer.Send(reply);
    }
    hall.SetPoints(*guild, info.guild_point - cost);
    const auto value = MakeShared<CS_GuildBossRaidValue>();
    value->raid_idn = request.raid_idn;
    value->open_time = now;
    value->expire_time = now.AddMinutes(config->open_time_minutes);
    values.RemoveAll([&](const auto& each) { return each->raid_idn == request.raid_idn; });
    values.Add(value);
    reply.open_raid_value = value;
    reply.update_point_list =
        ShareList<Shared<CS_GuildPoint>>({MakeShared<CS_GuildPoint>(eGUILD_POINT_TYPE::GuildPoint, info.guild_point)});
    hall.AddHistory(*guild, eGuildHistoryType::BossRaidOpen, member->nickname, member->key_card_idn, request.raid_idn);
    hall.Save();
    peer.Send(reply);
}

// The entry ticket: the raid server's address and a key for this battle.
void CrackBossTicket(Peer& peer, const C2G_GuildCrackBossEnterInfoGet& request) {
    using Result = eGuildCrackBossEnterResult;
    G2C_GuildCrackBossEnterInfoGetAck reply;
    reply.raid_idn = request.raid_idn;
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(request.raid_idn);
    const auto supporter = request.support_select ? request.support_select->supporter_type : eSUPPORTER_TYPE::None;
    bool refused = false;

    const Shared<HallGuild> guild = MemberGuild(peer);
    if (!guild) {
        reply.result = Result::NotFoundGuild;
    } else if (!raid || raid->ContentType != eRAID_CONTENT_TYPE::GuildCrackBoss ||
               !guild->crack_bosses.Exists([&](const auto& each) { return each->raid_idn == request.raid_idn; })) {
        reply.result = Result::ExpiredRaid;
    } else if (reply.support_card = LendSupporter(peer, request.support_select, refused, eGameBuffType::None);
               refused) {
        // A card that is resting, or of no member, is not lent.
        reply.result =
            supporter == eSUPPORTER_TYPE::GuildFriend ? Result::GuildFriendNotFound : Result::SupportNotFound;
    } else {
        Server& server = peer.GetServer();
        reply.result = Result::Success;
        reply.connection_info = MakeShared<CS_RaidBattleConnectionData>();
        reply.connection_info->raid_key = server.IssueKey(ServerKind::Content, &peer.GetAccount());
        reply.connection_info->host_name = "127.0.0.1";
        reply.connection_info->port = Narrow<int16_t>(server.Ports().content);
        GuildRaidsOf(server).crack_boss_battles[reply.connection_info->raid_key] = {request.raid_idn,
                                                                                    guild->info->guild_idx};
    }
    peer.Send(reply);
}

// The raid's configuration in the player's guild, or null.
Shared<CS_GuildCrackBossRaidConfig> CrackBossConfig(Peer& peer, int raid_idn) {
    const Shared<HallGuild> guild = MemberGuild(peer);
    if (!guild || !guild->crack_boss_config) return nullptr;
    return OrEmpty(guild->crack_boss_config->raid_config_list).Find([&](const auto& each) {
        return each->raid_idn == raid_idn;
    });
}

// The battle's start, which the client reports once the raid server has let it in. It is one of the day's entries, on
// the counter that the raid's configuration names: past the free ones it costs the entry item that the player chose,
// as much as that paid entry of the day asks. A configuration that names no counter, as a guild hall kept from before
// entries were counted does, counts none: the type None is not the raid's. The guild's card that it borrowed at the
// entry rests from then on.
void CrackBossPrepare(Peer& peer, const C2G_GuildCrackBossPrepare& request) {
    G2C_GuildCrackBossPrepareAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    Player player(peer);
    const Shared<CS_GuildCrackBossRaidConfig> config = CrackBossConfig(peer, request.raid_idn);
    if (config && config->daily_count_check_type != eDailyCountCheckType::None) {
        const Shared<CS_DailyCountCheckData> entries =
            player.DailyCounter(config->daily_count_check_type, peer.GetServer().Now());
        const int paid = entries->count - config->daily_free_enter_count;
        if (paid >= 0) {
            const std::optional<CS_RewardData> price =
                PriceOf(OrEmpty(config->require_items), request.req_item_type, paid + 1);
            if (!price || !player.Pay(*price, *reply.reward_apply_data)) Refuse("The paid entry is not paid.");
        }
        entries->count += 1;
        reply.daily_count_check_data = entries;
    }
    if (request.support_select && request.support_select->supporter_type == eSUPPORTER_TYPE::GuildFriend)
        reply.friend_support_update_data = GuildFriendRest(peer, request.support_select->supporter_idx);
    reply.update_gold = player.Point(ePOINT_TYPE::Gold);
    peer.Send(reply);
}

// The phase's monsters at their table stats.
List<Shared<SC_RGCB_SYNC_CARD_DATA>> PhaseCards(int raid_idn, int phase) {
    const Shared<RaidStageInfo> stage = RaidInfoManager::Instance().FindRaidStage(raid_idn, phase);
    if (!stage) throw Error(Format("There is no phase {0} of raid {1}", phase, raid_idn));
    List<Shared<SC_RGCB_SYNC_CARD_DATA>> cards;
    const List<Shared<CS_RaidMonsterCardData>> monsters = stage->GetMonsterList();
    for (int position = 0; position < monsters.Count(); ++position) {
        CS_RaidMonsterCardData monster = *monsters[position];
        const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(monster.card_idn);
        if (!info) continue;
        GameCalculator::Instance().CalcCardAbility(monster);
        const auto card = MakeShared<SC_RGCB_SYNC_CARD_DATA>();
        card->idx = Narrow<uint8_t>(position);
        card->card_idn = monster.card_idn;
        card->hp = card->hp_max = monster.max_hp;
        if (info->ID == stage->BossCardID) card->SetFlag(eRGCB_SYNC_FLAG::IsBoss);
        cards.Add(card);
    }
    return cards;
}

// The boss as the guild has left it; the first phase the first time the raid is fought.
CrackBoss& CrackBossOf(Server& server, int raid_idn) {
    CrackBoss& boss = GuildRaidsOf(server).crack_bosses[raid_idn];
    boss.raid_idn = raid_idn;
    if (boss.cards.IsEmpty()) boss.cards = PhaseCards(raid_idn, boss.phase);
    return boss;
}

Shared<SC_RGCB_SYNC_BATTLE_DATA> BattleDataOf(const CrackBoss& boss, int player_count) {
    const auto data = MakeShared<SC_RGCB_SYNC_BATTLE_DATA>();
    data->phase = boss.phase;
    data->curr_battle_player_count = player_count;
    data->card_list = ShareList<Shared<SC_RGCB_SYNC_CARD_DATA>>();
    for (const auto& card : boss.cards) data->card_list->Add(MakeShared<SC_RGCB_SYNC_CARD_DATA>(*card));
    return data;
}

void TellFighters(Server& server, int raid_idn, const Shared<_P_RaidGuildCrackBossBattleActionData>& item) {
    CS2C_RaidGuildCrackBossBattleActionNotify notice;
    notice.action_list = ShareList<Shared<_P_RaidGuildCrackBossBattleActionData>>({item});
    for (const Ref<Peer>& fighter : FightersOf(server, raid_idn)) fighter->Send(notice);
}

// The fallen boss's next phase comes in for every fighter; after the last phase the boss is defeated.
void BossFell(Server& server, int raid_idn, CrackBoss& boss) {
    const auto item = MakeShared<_P_RaidGuildCrackBossBattleActionData>();
    if (!RaidInfoManager::Instance().FindRaidStage(raid_idn, boss.phase + 1)) {
        boss.defeated = true;
        boss.defeated_time = server.Now();
        item->action_type = eBattleActionType::BossDefeat;
        return TellFighters(server, raid_idn, item);
    }
    ++boss.phase;
    boss.cards = PhaseCards(raid_idn, boss.phase);
    item->action_type = eBattleActionType::ChangePhase;
    item->byte_value = boss.phase;
    item->p_sync_data = MakeShared<_P_RaidGuildCrackBossBattleSyncData>();
    item->p_sync_data->sync_battle_data = BattleDataOf(boss, FightersOf(server, raid_idn).Count());
    item->p_sync_data->ignore_enemy_skill_list = ShareList<int32_t>();
    TellFighters(server, raid_idn, item);
}

// The boss's phase and hit points as the guild has left them.
void FillCrackBossState(const CrackBoss& boss, CS_GuildCrackBossRaidState& state) {
    state.current_phase = boss.phase;
    state.boss_finished_time = boss.defeated ? boss.defeated_time : DateTime::MinValue();
    state.boss_hp_current = state.boss_hp_max = 0;
    for (const auto& card : boss.cards) {
        if (!card->HasFlag(eRGCB_SYNC_FLAG::IsBoss)) continue;
        state.boss_hp_current += card->hp;
        state.boss_hp_max += card->hp_max;
    }
}

// The guild's crack bosses, with each boss's state on the raid server.
void CrackBossInfo(Peer& peer, const C2G_GuildCrackBossRaidInfoGet&) {
    G2C_GuildCrackBossRaidInfoGetAck reply;
    if (const Shared<HallGuild> guild = MemberGuild(peer)) {
        reply.raid_config = guild->crack_boss_config;
        reply.raid_info_list = ShareList<Shared<CS_GuildCrackBossRaidInfo>>();
        for (const auto& held : guild->crack_bosses) {
            const auto info = MakeShared<CS_GuildCrackBossRaidInfo>(*held);
            CS_GuildCrackBossRaidState state;
            FillCrackBossState(CrackBossOf(peer.GetServer(), info->raid_idn), state);
            info->UpdateState(state);
            reply.raid_info_list->Add(info);
        }
        reply.result = eGuildResult::Success;
    } else {
        reply.result = eGuildResult::IsNotMember;
    }
    peer.Send(reply);
}

// "crackboss-hp RAID_IDN HP" leaves the guild's crack boss at most that many hit points, as other members would; at 0
// it falls at once.
std::string WoundCrackBoss(Server& server, const std::string& arguments) {
    const List<std::string> words = Split(arguments, ' ');
    const int raid_idn = Parse<int>(words.AtOr(0));
    const int hp = Parse<int>(words.AtOr(1));
    CrackBoss& boss = CrackBossOf(server, raid_idn);
    if (boss.defeated) return "defeated";
    bool fell = false;
    for (const auto& card : boss.cards) {
        if (!card->HasFlag(eRGCB_SYNC_FLAG::IsBoss)) continue;
        card->hp = std::clamp(hp, 0, card->hp);
        fell |= card->hp == 0;
    }
    if (fell) BossFell(server, raid_idn, boss);
    SaveCrackBosses(server);
    return std::to_string(boss.phase);
}

// "crackboss-season RAID_IDN" ends the season of the guild's crack boss: every battle against it finishes.
std::string EndCrackBossSeason(Server& server, const std::string& arguments) {
    const int raid_idn = Parse<int>(arguments);
    const auto item = MakeShared<_P_RaidGuildCrackBossBattleActionData>();
    item->action_type = eBattleActionType::SeasonFinished;
    const int fighters = FightersOf(server, raid_idn).Count();
    TellFighters(server, raid_idn, item);
    return std::to_string(fighters);
}

// The boss starts as the guild has left it; the other fighters hear the player come.
void CrackBossBattle(Peer& peer, const C2CS_RaidGuildCrackBossBattleEnter& request) {
    GuildRaids& raids = GuildRaidsOf(peer.GetServer());
    auto& battles = raids.crack_boss_battles;
    const auto found = battles.find(request.raid_key);
    if (found == battles.end()) Refuse("Unknown raid key.");
    CrackBossFight fight = found->second;
    battles.erase(found);
    const int raid_idn = fight.raid_idn;
    fight.peer = &peer;
    fight.account = peer.HasAccount() ? &peer.GetAccount() : nullptr;
    raids.crack_boss_fights[request.raid_key] = fight;

    CS2C_RaidGuildCrackBossBattleEnterAck reply;
    reply.raid_key = request.raid_key;
    reply.raid_idn = raid_idn;
    reply.battle_info_data = MakeShared<_P_RaidGuildCrackBossBattleInfoData>();
    reply.battle_info_data->play_timeout_seconds = 180;
    reply.battle_info_data->random_seed = request.raid_key;
    reply.battle_data =
        BattleDataOf(CrackBossOf(peer.GetServer(), raid_idn), FightersOf(peer.GetServer(), raid_idn).Count());
    reply.ignore_enemy_skill_list = ShareList<int32_t>();
    peer.Send(reply);
    TellOtherFighters(peer, raid_idn, eRaidGuildCrackBossPlayerNotifyType::PlayerEnter);
}

// A member's damage and healing of the boss's cards since the last report. The shared hit points go back to the
// reporter and the damage to the other fighters; a boss brought to 0 moves on to its next phase, or is defeated.
void CrackBossDamage(Peer& peer, const C2CS_RaidGuildCrackBossCardSync& request) {
    Server& server = peer.GetServer();
    auto& fights = GuildRaidsOf(server).crack_boss_fights;
    const auto fight = fights.find(request.battle_key);
    if (fight == fights.end()) Refuse("Unknown raid key.");
    // A reconnected member hears the guild on the new connection.
    fight->second.peer = &peer;
    const int raid_idn = fight->second.raid_idn;
    CrackBoss& boss = CrackBossOf(server, raid_idn);

    CS2C_RaidGuildCrackBossCardSyncAck reply;
    reply.target_phase = request.target_phase;
    if (request.target_phase != boss.phase || boss.defeated) return peer.Send(reply);
    CS2C_RaidGuildCrackBossCardSyncNotify others;
    others.from_nickname = peer.HasAccount() ? Player(peer).State().nick_name : std::string();
    GuildRaids& raids = GuildRaidsOf(server);
    const int64_t player_idx = peer.HasAccount() ? Player(peer).State().player_idx : 0;
    int64_t* dealt = peer.HasAccount() ? &raids.crack_boss_damage[{player_idx, raid_idn}] : nullptr;
    int64_t& guild_dealt = raids.guild_crack_boss_damage[{fight->second.guild_idx, raid_idn}];
    if (dealt) raids.changed_players.insert(player_idx);
    raids.changed_guilds.insert(fight->second.guild_idx);
    others.target_phase = boss.phase;
    bool boss_fell = false;
    for (const Shared<CS_RGCB_SYNC_STATE_DATA>& entry : request.damage_data_list) {
        const Shared<SC_RGCB_SYNC_CARD_DATA> card = boss.cards.Find(
            [&](const auto& each) { return each->idx == entry->card_idx && each->card_idn == entry->card_idn; });
        if (!card || entry->damage < 0 || entry->heal < 0) continue;
        const int64_t hp = static_cast<int64_t>(card->hp) - entry->damage + entry->heal;
        card->hp = Narrow<int32_t>(std::clamp<int64_t>(hp, 0, card->hp_max));
        boss_fell |= card->hp == 0 && card->HasFlag(eRGCB_SYNC_FLAG::IsBoss);
        if (dealt) *dealt += entry->damage;
        guild_dealt += entry->damage;
        const auto shared = MakeShared<SC_RGCB_SYNC_BASE_DATA>();
        shared->card_idx = card->idx;
        shared->card_idn = card->card_idn;
        shared->hp = card->hp;
        shared->hp_max = card->hp_max;
        reply.sync_data_list.Add(shared);
        const auto told = MakeShared<SC_RGCB_SYNC_STATE_DATA>();
        static_cast<SC_RGCB_SYNC_BASE_DATA&>(*told) = *shared;
        told->damage = entry->damage;
        others.sync_data_list.Add(told);
    }
    peer.Send(reply);
    if (!others.sync_data_list.IsEmpty()) {
        for (const Ref<Peer>& fighter : FightersOf(server, raid_idn)) {
            if (fighter.Get() != &peer) fighter->Send(others);
        }
    }
    if (boss_fell) BossFell(server, raid_idn, boss);
    if (!others.sync_data_list.IsEmpty()) SaveCrackBosses(server);
}

const Area kArea([](Routes& routes) {
    routes.on_start.push_back([](Server& server) { GuildRaidsOf(server); });
    routes.commands["crackboss-season"] = EndCrackBossSeason;
    routes.commands["crackboss-hp"] = WoundCrackBoss;
    routes.On(GuildBossInfo);
    routes.On(GuildBattles);
    routes.On(OpenGuildBoss);
    routes.On(CrackBossInfo);
    routes.On(CrackBossTicket);
    routes.On(CrackBossPrepare);
    routes.On(CrackBossBattle);
    routes.On(CrackBossDamage);
});

}  // namespace

List<Ref<Peer>> CrackBossFighters(Server& server, int64_t battle_key) {
    const auto& fights = GuildRaidsOf(server).crack_boss_fights;
    const auto fight = fights.find(battle_key);
    return fight == fights.end() ? List<Ref<Peer>>() : FightersOf(server, fight->second.raid_idn);
}

int64_t CrackBossDamageDealt(Server& server, int64_t player_idx, int raid_idn) {
    const auto& damage = GuildRaidsOf(server).crack_boss_damage;
    const auto found = damage.find({player_idx, raid_idn});
    return found == damage.end() ? 0 : found->second;
}

int64_t GuildCrackBossDamageDealt(Server& server, int64_t guild_idx, int raid_idn) {
    const auto& damage = GuildRaidsOf(server).guild_crack_boss_damage;
    const auto found = damage.find({guild_idx, raid_idn});
    return found == damage.end() ? 0 : found->second;
}

Shared<CS_GuildCrackBossRaidState> CrackBossState(Server& server, int raid_idn) {
    const auto state = MakeShared<CS_GuildCrackBossRaidState>();
    FillCrackBossState(CrackBossOf(server, raid_idn), *state);
    return state;
}

}  // namespace zqd::standin

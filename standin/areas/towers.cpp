// The two soul towers: what the player has climbed, and the start of a second-tower battle.

#include "standin/areas/towers.h"
#include "base/shared_list.h"
#include "net/codec/describe.h"
#include "net/packets/card.h"
#include "net/packets/common.h"
#include "net/packets/reward.h"
#include "net/packets/soul_tower.h"
#include "standin/accounts.h"
#include "standin/areas/supporters.h"
#include "standin/monster_stats.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/soul_tower2_info.h"
#include "tables/soul_tower_info.h"

namespace zqd::standin {

// The reference is to the account's own section, so what the handlers below change through it is
// kept.
G2C_SoulTowerInfoGetAck& FirstTower(Peer& peer) {
    return peer.GetAccount().Section<G2C_SoulTowerInfoGetAck>("soul_tower");
}
G2C_SoulTower_2_InfoGetAck& SecondTower(Peer& peer) {
    return peer.GetAccount().Section<G2C_SoulTower_2_InfoGetAck>("soul_tower_2");
}

// StartFirstTower writes the climb's key and floor, StartSecondTower the floor of the other tower.
// Each leaves the other's fields alone.
ZQD_DESCRIBE_RECORD(TowerBattles, Record, ZQD_FIELD(climb_key), ZQD_FIELD(climb_floor), ZQD_FIELD(second_tower_floor));

TowerBattles& TowerBattlesOf(Peer& peer) {
    return peer.GetAccount().Section<TowerBattles>("tower_battles");
}

namespace {

using Flag = eSoulTower_RequestFlag;

// Who else climbs the first tower: the players standing on each floor, and the climbers themselves, handed out to the
// floors in the list's order.
G2C_SoulTowerFloorUsersAck& FloorUsers(Peer& peer) {
    return peer.GetAccount().Section<G2C_SoulTowerFloorUsersAck>("soul_tower_floor_users");
}
G2C_SoulTowerFloorDetailAck& Climbers(Peer& peer) {
    return peer.GetAccount().Section<G2C_SoulTowerFloorDetailAck>("soul_tower_climbers");
}

int FirstTowerFloor(Peer& peer) {
    // Without play data the player counts as not having cleared any floor.
    const auto& play = FirstTower(peer).play_data;
    return play ? play->last_clear_floor : 0;
}

// Both stay open: for the second tower the client itself names the floor of the first that opens it.
Shared<CS_SoulTowerPortalData> Portals(Peer& peer) {
    const auto portals = MakeShared<CS_SoulTowerPortalData>();
    portals->tower_1_last_floor = FirstTowerFloor(peer);
    const auto& second = SecondTower(peer).play_2_data;
    portals->tower_2_require_tower_1_floor = second ? second->req_tower_1_floor : 0;
    portals->portal_list = ShareList<Shared<CS_PortalData>>();
    for (const ePORTAL_CONTENS tower : {ePORTAL_CONTENS::SoulTower1, ePORTAL_CONTENS::SoulTower2}) {
        const auto portal = MakeShared<CS_PortalData>();
        portal->portal_contents = tower;
        portal->image_name = tower == ePORTAL_CONTENS::SoulTower1 ? "portal_tower1" : "portal_tower2";
        portal->is_open = true;
        portal->show_type = ePortalShowType::Show;
        portals->portal_list->Add(portal);
    }
    return portals;
}

void PortalList(Peer& peer, const C2G_SoulTowerPortalListGet&) {
    G2C_SoulTowerPortalListGetAck reply;
    reply.portal_data = Portals(peer);
    peer.Send(reply);
}

// A season that the clock has passed gives way to the next one, as long as it, and leaves its final standing to be
// told; the account's standing is its best climb of the season.
void RollSeason(Peer& peer) {
    G2C_SoulTowerInfoGetAck& held = FirstTower(peer);
    if (!held.play_data || !held.play_data->season_data) return;
    CS_SoulTowerSeasonData& season = *held.play_data->season_data;
    const DateTime now = peer.GetServer().Now();
    // A season that is still running is left alone. So is one whose finish does not lie after its
    // start: its length would be zero or less, and the loop below would never get past the clock.
    if (now < season.finish_time || season.finish_time <= season.start_time) return;
    const TimeSpan length = season.finish_time - season.start_time;
    // The final standing is taken down before the loop, which overwrites the season's number and
    // times.
    const auto info = MakeShared<CS_SoultowerSeasonFinishInfo>();
    info->season_idx = season.season_idx;
    info->season_finish_time = season.finish_time;
    info->total_ranker = 480;
    // Each cleared floor is worth two places: floor 10 gives 40, floor 29 gives 2, and from floor
    // 30 on the rank is 1. Rank 0 means that no floor was cleared. FirstTowerFloorUsers uses the
    // same sum, so the two must change together for the running and the final rank to agree.
    info->my_ranking = season.last_clear_floor > 0 ? std::max(1, 60 - 2 * season.last_clear_floor) : 0;
    // Several seasons may have passed since the last request. Season 4, running from day 0 to day
    // 10 and looked at on day 25, moves on twice and becomes season 6, from day 20 to day 30.
    while (season.finish_time <= now) {
        season.start_time = season.finish_time;
        season.finish_time = season.start_time + length;
        ++season.season_idx;
    }
    // This is read after the loop, so it is the start of the season running now and not of one
    // that was skipped.
    info->next_season_start_time = season.start_time;
    season.last_clear_floor = 0;
    season.last_clear_time = 0;
    held.season_finish_info = info;
    // The flags stay in the account, and go out with each FirstTowerInfo answer, until
    // FirstTowerFloorUsers clears them.
    held.flags = eSoultowerFlag::SeasonFinished | eSoultowerFlag::UseSeasonFinishedInfo;
}

// A period of entries that the clock has passed gives way to the next one, as long as it, with every entry back.
void RollEntries(Peer& peer) {
    const auto& play = FirstTower(peer).play_data;
    if (!play || !play->reset_data) return;
    CS_SoulTowerEnterResetData& reset = *play->reset_data;
    const DateTime now = peer.GetServer().Now();
    // As with seasons, a period without a positive length is never rolled, since the loop below
    // could not end for it.
    if (now < reset.next_reset_time || reset.next_reset_time <= reset.prev_reset_time) return;
    const TimeSpan length = reset.next_reset_time - reset.prev_reset_time;
    // Whole periods are added, so the reset keeps its hour however late the player returns.
    while (reset.next_reset_time <= now) {
        reset.prev_reset_time = reset.next_reset_time;
        reset.next_reset_time = reset.prev_reset_time + length;
    }
    // The count goes back to zero once, however many periods were skipped: unused entries do not
    // add up.
    reset.last_enter_count = 0;
}

// The play data comes with every answer, for the page asks again when a period or a season has passed; the rest only
// when asked for.
void FirstTowerInfo(Peer& peer, const C2G_SoulTowerInfoGet& request) {
    // Both rolls come before the answer is filled, so a season that ends with this very request is
    // already reported in it.
    RollSeason(peer);
    RollEntries(peer);
    const G2C_SoulTowerInfoGetAck& held = FirstTower(peer);
    G2C_SoulTowerInfoGetAck reply;
    reply.flags = held.flags;
    reply.season_finish_info = held.season_finish_info;
    reply.play_data = held.play_data;
    if (HasAnyFlag(request.request_flags, Flag::RepeatRewardData_1)) {
        reply.reqpeat_reward_reset = true;
        reply.repeat_reward_list = held.repeat_reward_list;
    }
    if (HasAnyFlag(request.request_flags, Flag::PortalData)) reply.portal_data = Portals(peer);
    peer.Send(reply);
}

void SecondTowerInfo(Peer& peer, const C2G_SoulTower_2_InfoGet& request) {
    const G2C_SoulTower_2_InfoGetAck& held = SecondTower(peer);
    G2C_SoulTower_2_InfoGetAck reply;
    if (HasAnyFlag(request.request_flags, Flag::Tower2Config)) reply.config = held.config;
    if (HasAnyFlag(request.request_flags, Flag::PlayData_2) && held.play_2_data) {
        reply.play_2_data = held.play_2_data;
        // The play data is shared with the account's section, so this also brings the stored copy
        // of the first tower's floor up to date.
        reply.play_2_data->tower_1_last_floor = FirstTowerFloor(peer);
    }
    if (HasAnyFlag(request.request_flags, Flag::RepeatRewardData_2)) {
        reply.reqpeat_reward_reset = true;
        reply.repeat_reward_list = held.repeat_reward_list;
    }
    if (HasAnyFlag(request.request_flags, Flag::PortalData)) reply.portal_data = Portals(peer);
    peer.Send(reply);
}

// The stand-in lends no support cards, so a chosen supporter is never found.
void StartSecondTower(Peer& peer, const C2G_SoulTower_2_BattleStart& request) {
    const Shared<CS_SoulTower2PlayData>& play = SecondTower(peer).play_2_data;
    const Shared<SoulTower2Info> floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(request.floor);
    // The tests for null come first because the last one reads the play data. The floor must have
    // a table row and lie between 1 and the highest floor open to the player.
    if (!play || !floor || request.floor < 1 || request.floor > play->AvailableFloor())
        Refuse("That floor is not open.");

    Player player(peer);
    // The whole deck is checked before a supporter is lent or TP is paid: each card must be one
    // the player holds and one the floor admits.
    for (const int card_idn : request.deck_card_idns) {
        if (!player.FindCard(card_idn) || !floor->IsAvailableCard(card_idn))
            Refuse("That card may not climb this floor.");
    }

    G2C_SoulTower_2_BattleStartAck reply;
    reply.floor = request.floor;
    bool refused = false;
    const Shared<CS_SupportCardData> supporter =
        LendSupporter(peer, request.support_select, refused, eGameBuffType::SoulTower2MercenaryDiscount);
    if (refused) {
        // LendSupporter refuses only when a choice was given, so the selection can be read here
        // without a null check. Friends have a result of their own; the other kinds share one.
        reply.result = request.support_select->supporter_type == eSUPPORTER_TYPE::Friend
                           ? eSoulTower2StartResult::FriendNotFound
                           : eSoulTower2StartResult::SupportNotFound;
        peer.Send(reply);
        return;
    }
    // A floor without a TP cost gets no payment data in its answer.
    if (floor->UseTP > 0) {
        reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
        if (!player.Pay({eREWARD_TYPE::TP, 0, floor->UseTP}, *reply.reward_apply_data,
                        ePointMixDisableContents::SoultowerEnter))
            Refuse("The floor's TP cannot be paid.");
    }
    reply.support_card = supporter;
    // The gold is read after the supporter was lent, so a mercenary's price is already taken off.
    reply.update_gold = player.Point(ePOINT_TYPE::Gold);
    reply.result = eSoulTower2StartResult::Success;
    reply.battle_flags = eBattleFlags::CanLoop;
    reply.monster_card_list = ShareList(WithStats(floor->GetMonsterList()));
    // The start is recorded only now, when nothing can refuse it any more.
    play->UpdateFloorData_Start(request.floor, ShareList(request.deck_card_idns));
    TowerBattlesOf(peer).second_tower_floor = request.floor;
    peer.Send(reply);
}

bool DeckHasCards(const Player& player, uint8_t deck_idx) {
    for (const Shared<CS_CardDeckData>& deck : player.State().card_deck_list) {
        // The first deck with the index decides. One card in any of the three places is enough,
        // and a number of 0 or less is an empty place.
        if (deck && deck->deck_idx == deck_idx)
            return deck->card_idn_1 > 0 || deck->card_idn_2 > 0 || deck->card_idn_3 > 0;
    }
    return false;
}

// A climb starts at the first floor. Within the period's entries it is free; past them it costs the paid entry the
// client chose; without a period it costs the tower's TP.
void StartFirstTower(Peer& peer, const C2G_SoulTowerStart& request) {
    G2C_SoulTowerInfoGetAck& held = FirstTower(peer);
    Player player(peer);
    if (!held.play_data || !DeckHasCards(player, request.selected_deck_idx)) Refuse("That deck cannot climb.");
    CS_SoulTowerPlayData& play = *held.play_data;
    G2C_SoulTowerStartAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    bool paid = true;
    if (play.reset_data) {
        CS_SoulTowerEnterResetData& reset = *play.reset_data;
        // With 3 entries allowed, counts of 0, 1 and 2 are free. At a count of 3 the climb must be
        // paid for.
        if (reset.last_enter_count >= reset.enter_max_count) {
            // Payment is assumed to fail until a cost of the chosen kind is found and paid, so a
            // kind that the tower does not list starts no climb.
            paid = false;
            for (const auto& cost : OrEmpty(play.require_items)) {
                if (cost && cost->reward_type == request.selected_require_item) {
                    paid = player.Pay(*cost, *reply.reward_apply_data, ePointMixDisableContents::SoultowerEnter);
                    break;
                }
            }
        }
        if (paid) {
            // Paid climbs are counted like free ones. The count may therefore pass the maximum,
            // and each further climb of the period costs again.
            ++reset.last_enter_count;
            reset.last_enter_time = peer.GetServer().Now();
        }
    } else {
        CS_RewardData cost;
        cost.reward_type = eREWARD_TYPE::TP;
        cost.reward_count = play.use_point;
        // A negative cost is never handed to Pay; it counts as unpaid.
        paid =
            play.use_point >= 0 && player.Pay(cost, *reply.reward_apply_data, ePointMixDisableContents::SoultowerEnter);
    }
    // A climb that cannot be paid for is answered and not refused: the reply goes out without the
    // success mark and without payment data, and neither the entry count nor the battle record has
    // changed.
    if (!paid) {
        reply.reward_apply_data = nullptr;
        peer.Send(reply);
        return;
    }
    const Shared<SoulTowerInfo> floor = SoulTowerInfoManager::Instance().GetInfoByIntKey(1);
    reply.is_success = true;
    // The clock's ticks serve as the key of this climb. The same value goes to the client and into
    // the battle record, replacing that of the climb before.
    reply.soultower_key = peer.GetServer().Now().Ticks();
    TowerBattles& battles = TowerBattlesOf(peer);
    battles.climb_key = reply.soultower_key;
    battles.climb_floor = 1;
    reply.battle_flags = eBattleFlags::CanLoop;
    reply.monster_card_list =
        ShareList(floor ? WithStats(floor->GetMonsterList()) : List<Shared<CS_MonsterCardData>>{});
    // The play data is attached after the entry was counted, so the client sees the new count.
    reply.update_play_data = held.play_data;
    peer.Send(reply);
}

// The page shows the end of a season when it next asks for the climbers, and once only.
void FirstTowerFloorUsers(Peer& peer, const C2G_SoulTowerFloorUsers&) {
    // The reply is a copy, so the refresh mark and the rank data set on it do not reach the
    // account's section.
    G2C_SoulTowerFloorUsersAck reply = FloorUsers(peer);
    reply.is_refresh = true;
    G2C_SoulTowerInfoGetAck& held = FirstTower(peer);
    if (held.play_data && held.play_data->use_season_ranking) {
        reply.rank_data = MakeShared<P_SoulTowerFloorRankData>();
        const auto& season = held.play_data->season_data;
        const int floor = season ? season->last_clear_floor : 0;
        // The running rank follows RollSeason's sum: floor 10 gives 40, and no cleared floor gives
        // 0.
        reply.rank_data->my_ranking = floor > 0 ? std::max(1, 60 - 2 * floor) : 0;
        reply.rank_data->total_ranker = 480;
        reply.rank_data->in_ranker_value = 10;
    }
    // Clearing the flags is what makes the season's end show once: the next FirstTowerInfo answer
    // no longer carries them.
    held.flags = eSoultowerFlag::None;
    peer.Send(reply);
}

// In a season the climbers come with their season rank, which follows the list's order.
void FirstTowerFloorDetail(Peer& peer, const C2G_SoulTowerFloorDetail& request) {
    const auto& play = FirstTower(peer).play_data;
    const bool season = play && play->use_season_ranking;
    G2C_SoulTowerFloorDetailAck reply;
    reply.floor = request.floor;
    // Just one of the two lists is made, and the loop below must fill that same one.
    if (season) {
        reply.user_rank_detail_list = ShareList<Shared<P_SoulTowerFloorUserRankData>>();
    } else {
        reply.user_detail_list = ShareList<Shared<P_SoulTowerFloorUserData>>();
    }
    const auto& climbers = Climbers(peer).user_detail_list;
    int next = 0;
    for (const auto& users : OrEmpty(FloorUsers(peer).user_short_list)) {
        if (!users) continue;
        // The position in the climbers' list moves on for each floor, also for those not asked
        // for, because a floor's climbers begin where the floor before it ended. With 2 users on
        // the first entry and 3 on the second, the second gets positions 2 to 4. The loop ends
        // early when the climbers run out.
        for (int i = 0; i < users->user_count && climbers && next < climbers->Count(); ++i, ++next) {
            if (users->floor != request.floor) continue;
            const Shared<P_SoulTowerFloorUserData>& climber = (*climbers)[next];
            if (!season) {
                reply.user_detail_list->Add(climber);
                continue;
            }
            const auto ranked = MakeShared<P_SoulTowerFloorUserRankData>();
            static_cast<P_SoulTowerFloorUserData&>(*ranked) = *climber;
            // Positions count from 0 and ranks from 1, so positions 2 to 4 are shown as ranks 3 to
            // 5, whichever floor was asked for.
            ranked->ranking = next + 1;
            reply.user_rank_detail_list->Add(ranked);
        }
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(PortalList);
    routes.On(FirstTowerInfo);
    routes.On(SecondTowerInfo);
    routes.On(StartSecondTower);
    routes.On(StartFirstTower);
    routes.On(FirstTowerFloorUsers);
    routes.On(FirstTowerFloorDetail);
});

}  // namespace

}  // namespace zqd::standin

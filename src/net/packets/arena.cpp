/*
 * Describes the arena records and packets field by field for the codec and ties each packet to its
 * id. Requests take their ids from PID_C2G, while the acks and the reward notice take theirs from
 * PID_G2C, and the enumerator repeats the struct name without its prefix. There is no other logic
 * here, since the flag tests are inline in the header. The lists follow the member order of the
 * structs, so a member added there needs its entry here at the same place.
 */
#include "net/packets/arena.h"

#include "net/codec/describe.h"
#include "net/packets/battle_card.h"
#include "net/packets/common.h"
#include "net/packets/packet_ids.h"

namespace zqd {

ZQD_DESCRIBE_RECORD(CS_ArenaConfig, Record, ZQD_FIELD(deck_card_max), ZQD_FIELD(deck_max),
                    ZQD_FIELD(rank_refresh_timeout).From(82), ZQD_FIELD(rank_auto_refresh_timeout).From(82),
                    ZQD_FIELD(default_max_division).From(82), ZQD_FIELD(league_config_list).From(82),
                    ZQD_FIELD(max_battle_tier).From(96));
ZQD_DESCRIBE_RECORD(CS_ArenaLeagueConfig, Record, ZQD_FIELD(tier), ZQD_FIELD(max_division));
// option_flags has From(82), the same number as option_flags in C2G_ArenaSearchEnemy, so the
// stored options and the ones sent with a search stay in step.
ZQD_DESCRIBE_RECORD(CS_ArenaPlayerInfo, Record, ZQD_FIELD(use_point), ZQD_FIELD(season_index),
                    ZQD_FIELD(season_start_time), ZQD_FIELD(season_finish_time), ZQD_FIELD(tier), ZQD_FIELD(division),
                    ZQD_FIELD(group_idn), ZQD_FIELD(ranking), ZQD_FIELD(rating_point), ZQD_FIELD(victory_count),
                    ZQD_FIELD(defeat_count), ZQD_FIELD(count_per_page), ZQD_FIELD(total_page),
                    ZQD_FIELD(searching_timeout_seconds), ZQD_FIELD(searching_retry_seconds).From(32),
                    ZQD_FIELD(option_flags).From(82), ZQD_FIELD(not_match_prev_user_timeout).From(82));
ZQD_DESCRIBE_RECORD(CS_ArenaSeasonFinishInfo, Record, ZQD_FIELD(season_idx), ZQD_FIELD(season_finish_time),
                    ZQD_FIELD(next_season_start_time), ZQD_FIELD(tier), ZQD_FIELD(division), ZQD_FIELD(ranking),
                    ZQD_FIELD(rating_point), ZQD_FIELD(is_ranking_calculating));
ZQD_DESCRIBE_RECORD(CS_ArenaRewardInfo, Record, ZQD_FIELD(tier), ZQD_FIELD(division), ZQD_FIELD(reward_list));
ZQD_DESCRIBE_RECORD(CS_ArenaRewardItemInfo, Record, ZQD_FIELD(rank_end_value), ZQD_FIELD(reward_list).From(50));
ZQD_DESCRIBE_RECORD(CS_ArenaUserPage, Record, ZQD_FIELD(current_page), ZQD_FIELD(user_list));
ZQD_DESCRIBE_RECORD(CS_ArenaUser, Record, ZQD_FIELD(user_nickname), ZQD_FIELD(user_level), ZQD_FIELD(ranking),
                    ZQD_FIELD(rating_point), ZQD_FIELD(is_player), ZQD_FIELD(card_list));
ZQD_DESCRIBE_RECORD(_P_ArenaUserListMyData, Record, ZQD_FIELD(ranking), ZQD_FIELD(rating_point));
ZQD_DESCRIBE_PACKET(G2C_ArenaBattleRewardApply, Packet, PID_G2C::ArenaBattleRewardApply, ZQD_FIELD(apply_data));
ZQD_DESCRIBE_PACKET(C2G_ArenaInfoGet, Packet, PID_C2G::ArenaInfoGet, ZQD_FIELD(cache_reset));
// arena_info and season_finish_info are marked Nullable separately, so either can be missing while
// the other is there.
ZQD_DESCRIBE_PACKET(G2C_ArenaInfoGetAck, Packet, PID_G2C::ArenaInfoGetAck, ZQD_FIELD(flags).From(64),
                    ZQD_FIELD(closed_message), ZQD_FIELD(batch_count), ZQD_FIELD(arena_info).Nullable(),
                    ZQD_FIELD(season_finish_info).Nullable().From(64));
// An empty field list is valid: the id alone makes the request. ArenaRewardInfoGet works the same
// way.
ZQD_DESCRIBE_PACKET(C2G_ArenaOpenTimeCheck, Packet, PID_C2G::ArenaOpenTimeCheck);
ZQD_DESCRIBE_PACKET(G2C_ArenaOpenTimeCheckAck, Packet, PID_G2C::ArenaOpenTimeCheckAck, ZQD_FIELD(check_message),
                    ZQD_FIELD(result).From(83));
ZQD_DESCRIBE_PACKET(C2G_ArenaPortalListGet, Packet, PID_C2G::ArenaPortalListGet, ZQD_FIELD(forced));
ZQD_DESCRIBE_PACKET(G2C_ArenaPortalListGetAck, Packet, PID_G2C::ArenaPortalListGetAck, ZQD_FIELD(portal_list));
ZQD_DESCRIBE_PACKET(C2G_ArenaRewardInfoGet, Packet, PID_C2G::ArenaRewardInfoGet);
ZQD_DESCRIBE_PACKET(G2C_ArenaRewardInfoGetAck, Packet, PID_G2C::ArenaRewardInfoGetAck, ZQD_FIELD(reward_info));
ZQD_DESCRIBE_PACKET(C2G_ArenaUserListGet, Packet, PID_C2G::ArenaUserListGet, ZQD_FIELD(request_page));
// Both fields are Nullable, so the ack may bring neither a page nor the player's own standing.
ZQD_DESCRIBE_PACKET(G2C_ArenaUserListGetAck, Packet, PID_G2C::ArenaUserListGetAck,
                    ZQD_FIELD(page_user).Nullable().From(82), ZQD_FIELD(my_data).Nullable().From(82));
ZQD_DESCRIBE_PACKET(C2G_ArenaSearchCancel, Packet, PID_C2G::ArenaSearchCancel, ZQD_FIELD(is_timeout));
ZQD_DESCRIBE_PACKET(G2C_ArenaSearchCancelAck, Packet, PID_G2C::ArenaSearchCancelAck, ZQD_FIELD(cancel_complete));
// The numbers go down as well as up: step has 39, wait after it 32 and gamebuff_free 34. Sorting
// the entries by number would change the field order.
ZQD_DESCRIBE_PACKET(C2G_ArenaSearchEnemy, Packet, PID_C2G::ArenaSearchEnemy, ZQD_FIELD(is_guide),
                    ZQD_FIELD(step).From(39), ZQD_FIELD(wait).From(32), ZQD_FIELD(gamebuff_free).From(34),
                    ZQD_FIELD(card_list).From(44), ZQD_FIELD(charge_price_type).From(55),
                    ZQD_FIELD(use_auto_first_skill).From(81), ZQD_FIELD(option_flags).From(82));
ZQD_DESCRIBE_PACKET(G2C_ArenaSearchEnemyAck, Packet, PID_G2C::ArenaSearchEnemyAck, ZQD_FIELD(arena_key),
                    ZQD_FIELD(arena_host_name).From(43), ZQD_FIELD(arena_port), ZQD_FIELD(contentserver_no),
                    ZQD_FIELD(is_clone_battle), ZQD_FIELD(is_gamebuff_invalid).From(34));

}  // namespace zqd

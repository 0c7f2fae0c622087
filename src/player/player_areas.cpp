/*
 * Initialises the singletons that hold the player's state, one after another, in the order of a
 * single type list. That list is the one place here where the order is set.
 */
#include "player/player_areas.h"

#include "player/battle_data.h"
#include "player/player_achieve_data.h"
#include "player/player_ad_reward_data.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_card_discussion.h"
#include "player/player_collection_data.h"
#include "player/player_data.h"
#include "player/player_duel_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_equip_data.h"
#include "player/player_event_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_friend_data.h"
#include "player/player_gacha_shop_data.h"
#include "player/player_game_buff_data.h"
#include "player/player_game_item_data.h"
#include "player/player_guild_data.h"
#include "player/player_hall_of_fame_data.h"
#include "player/player_item_mix_data.h"
#include "player/player_mileage_data.h"
#include "player/player_mission_data.h"
#include "player/player_notice_data.h"
#include "player/player_package_data.h"
#include "player/player_post_data.h"
#include "player/player_raid_data.h"
#include "player/player_shop_data.h"
#include "player/player_soul_tower_data.h"
#include "player/player_use_item_data.h"

namespace zqd {

namespace {

// The fold over the comma operator runs strictly from left to right, and each Init returns before
// the next area's Instance is called. Passing the areas as function arguments would not guarantee
// that order.
template <class... Area>
void InitInOrder() {
    (Area::Instance().Init(), ...);
}

}  // namespace

// Moving a name changes when that area is initialised relative to the others, so an area whose
// Init relies on another has to stand after it. A new area needs its header above and its name in
// this list.
void InitPlayerAreas() {
    InitInOrder<PlayerAchieveData, PlayerArenaData, PlayerCardData, PlayerCardDiscussion, PlayerData, PlayerDuelData,
                PlayerDungeonData, PlayerEquipData, PlayerEventData, PlayerEventDungeonData, PlayerFriendData,
                PlayerGachaShopData, PlayerGameBuffData, PlayerGuildData, PlayerMissionData, PlayerNoticeData,
                PlayerPackageData, PlayerPostData, PlayerRaidData, PlayerShopData, PlayerSoulTowerData,
                PlayerUseItemData, PlayerHallOfFameData, PlayerGameItemData, PlayerItemMixData, BattleData,
                PlayerMileageData, PlayerAdRewardData, PlayerCollectionData>();
}

}  // namespace zqd

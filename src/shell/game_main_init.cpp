#include "client/http_post_manager.h"
#include "client/network.h"
#include "platform/zqd_iap.h"
#include "platform/zqd_native.h"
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
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "shell/user_manager.h"
#include "shell/zqd_login.h"
#include "tables/config_manager.h"
#include "ui/alarm_manager.h"
#include "ui/tooltips/tooltip_manager.h"

namespace zqd {

namespace {

template <class... State>
void InitInOrder() {
    (State::Instance().Init(), ...);
}

}  // namespace

Routine GameMain::GameInit(Delegate<void(int)> progress_callback, bool is_async) {
    if (mGameInit) co_return;
    progress_callback(10);
    co_await NextFrame();

    ConfigManager::Instance().Init();
    const Routine reload = ConfigManager::Instance().ReloadAsync(10, 90, progress_callback);
    while (reload.Step()) {
        if (is_async) co_await NextFrame();
    }

    ZQDNative::Instance().Init(Bind(this, &GameMain::OnNativeInitComplete));
    while (!mGameInit) co_await NextFrame();
    progress_callback(100);
    co_await NextFrame();
}

void GameMain::OnNativeInitComplete(bool) {
    Network::Instance().Init();
    ZQDLogin::Instance().Init(false);
    InitInOrder<TooltipManager, AlarmManager, ChattingManager, UserManager, HttpPostManager>();
    // First use registers each of them, and every login then tells them in this order.
    InitInOrder<PlayerAchieveData, PlayerArenaData, PlayerCardData, PlayerCardDiscussion, PlayerData, PlayerDuelData,
                PlayerDungeonData, PlayerEquipData, PlayerEventData, PlayerEventDungeonData, PlayerFriendData,
                PlayerGachaShopData, PlayerGameBuffData, PlayerGuildData, PlayerMissionData, PlayerNoticeData,
                PlayerPackageData, PlayerPostData, PlayerRaidData, PlayerShopData, PlayerSoulTowerData,
                PlayerUseItemData, PlayerHallOfFameData, PlayerGameItemData, PlayerItemMixData, BattleData,
                PlayerMileageData, PlayerAdRewardData, PlayerCollectionData>();
    ZQDIAP::Instance().Init();
    mGameInit = true;
}

}  // namespace zqd

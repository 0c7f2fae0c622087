// When the room's battle is about to begin: a check with the game server that names the hired cards, the battle enter
// on the raid connection with the player's card, supporters and deck bonuses, and the battle set up from its reply,
// all behind a progress popup. Then the battle page loads.

#include "battle/battle.h"
#include "client/network.h"
#include "client/network_content.h"
#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "screens/raid/room/page_raid_room.h"
#include "shell/game_main.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tables/raid_info.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/popup_progress.h"

namespace zqd {
namespace {

constexpr float kBlockAlpha = 0.2f;

}  // namespace

void PAGE_RaidRoom::CS2C_RaidBattlePrepareNotifyHandler(const CS2C_RaidBattlePrepareNotify&) {
    mIsGoingToBattle = true;
    POPUP_Progress::OpenPopup(kBlockAlpha, Bind(this, &PAGE_RaidRoom::OnBattleEnterProgressCreated),
                              Bind(this, &PAGE_RaidRoom::OnBattleEnterProgressClosed));
}

void PAGE_RaidRoom::OnBattleEnterProgressCreated(const Ref<PopupBase>& popup) {
    mProgressPopup = Cast<POPUP_Progress>(popup);
    if (!mProgressPopup || !mRoomData) {
        mIsGoingToBattle = false;
        return;
    }
    mProgressPopup->ShowProgress("PAGE_RaidRoom_BattleEnterProgress1", 0, 0.4f, 1);
    const auto request = MakeShared<C2G_RaidBattlePrepare>();
    request->raid_idn = mRoomData->raid_idn;
    request->is_only_check = true;
    request->is_leader = IsLocalLeader();
    request->use_enter_charge_point = mUseEnterChargePrice;
    for (const auto& container : mCurrent_supporter_list) {
        if (const auto& card = container->guild_support_card) {
            const auto supporter = MakeShared<CS_GuildSupporterRequest>();
            supporter->account_idx = container->original_account_idx;
            supporter->supporter_idn = card->supporter_idn;
            supporter->use_count = card->use_count;
            supporter->fighting_power = card->fighting_power;
            Ensured(request->supporter_request_list).Add(supporter);
        } else if (container->mercenary_card) {
            const auto mercenary = MakeShared<CS_SupportSelectData>();
            mercenary->supporter_type = eSUPPORTER_TYPE::Mercenary;
            mercenary->supporter_idx = container->original_account_idx;
            Ensured(request->mercenary_support_list).Add(mercenary);
        }
    }
    BattleData::Instance().SetupBattleRaid_EnterPacket(request);
    Network::Instance().Ask(*request, Bind(this, &PAGE_RaidRoom::G2C_RaidBattlePrepareAckHandler));
    mProgressPopup->AwaitReply<G2C_RaidBattlePrepareAck>();
}

// The prepare reply carries no result: the entry goes on whatever it says.
void PAGE_RaidRoom::G2C_RaidBattlePrepareAckHandler(const G2C_RaidBattlePrepareAck& packet) {
    // The bar's range ends at 1, so it is full well before the second is out.
    if (mProgressPopup) mProgressPopup->ShowProgress("PAGE_RaidRoom_BattleEnterProgress2", 0.4f, 8.0f, 1);
    const Shared<CS_CardData>& raid_card = PlayerRaidData::Instance().RaidCard();
    C2CS_RaidBattleEnter request;
    request.raid_key = mRoomData->raid_key;
    if (raid_card) {
        request.card_data = MakeShared<CS_AttributeCardBaseData>();
        static_cast<CS_CardBaseData&>(*request.card_data) = *raid_card;
        request.card_data->attribute = raid_card->attribute;
    }
    if (!packet.HasFlag(eRaidBattlePrepareFlag::IgnoreDeckBuff)) {
        request.key_card_idn = PlayerData::Instance().AccountKeyCardIDN();
        request.deck_buff_list = BattleData::CollectDeckBuff(nullptr);
    }
    for (const auto& container : mCurrent_supporter_list) {
        if (container->guild_support_card) Ensured(request.guild_supporter_list).Add(container->guild_support_card);
    }
    if (packet.support_mercenary_card_list) {
        request.supporter_list = ShareList<Shared<CS_AttributeSupportCardData>>();
        for (const auto& card : *packet.support_mercenary_card_list) {
            const auto container = mCurrent_supporter_list.Find([&](const auto& each) {
                return each->original_account_idx == card->player_idx && each->mercenary_card;
            });
            if (!container) continue;
            const auto hired = MakeShared<CS_AttributeSupportCardData>(*card);
            hired->player_idx = container->support_account_idx;
            request.supporter_list->Add(hired);
        }
    }
    NetworkContent::Instance().Ask(request, eContentServerFlags::Raid,
                                   Bind(this, &PAGE_RaidRoom::CS2C_RaidBattleEnterAckHandler));
}

void PAGE_RaidRoom::CS2C_RaidBattleEnterAckHandler(const CS2C_RaidBattleEnterAck& packet) {
    const auto raid = Raid();
    if (raid && raid->ContentType == eRAID_CONTENT_TYPE::InstanceBoss) {
        SaveUserData& save = SaveData::Instance();
        save.SetLastRaidIdn(mRoomData->raid_idn);
        save.SetLastRaidContentServerID(mRoomData->content_server_id);
        save.SetLastRaidKey(mRoomData->raid_key);
    }
    BattleData& data = BattleData::Instance();
    const bool set_up = data.SetupBattleRaid(mRoomData, packet.play_timeout_seconds, packet.command_timeout_seconds,
                                             packet.battle_flags, packet.monster_card_list, packet.player_card_list);
    mIsGoingToBattle = false;
    if (!set_up) {
        // Without a battle there is nothing to enter: the room is left for the lobby.
        AlarmManager::Instance().Show("PAGE_RaidLobby_RoomEnterFailedAlarm");
        if (mProgressPopup) mProgressPopup->CloseAdvance(-1, 0);
        PlayerRaidData::Instance().ExitRaidRoom(true);
        return LeaveFor("PAGE_RaidLobby");
    }
    data.GetBattle()->InitRandomModule(packet.random_seed);
    data.GetBattle()->SyncTimePerSeconds = packet.sync_time_per_seconds;
    if (mProgressPopup) mProgressPopup->CloseAdvance(0, 1);
}

void PAGE_RaidRoom::OnBattleEnterProgressClosed(int button) {
    mProgressPopup = nullptr;
    if (button == 0) return LeaveFor("PAGE_Battle");
    // Given up, as when the prepare was lost with the game connection: the room is the player's again.
    mIsGoingToBattle = false;
}

}  // namespace zqd

/*
 * Takes the player into a guild crack boss battle behind one progress popup: it asks for entry,
 * connects to the raid named in the reply, then asks that connection for the battle data.
 * StartGuildCrackBoss keeps the choices in members, and each reply handler starts the next step
 * from them. The steps do not load the battle page themselves; they close the popup with a result,
 * and OnGuildCrackBossConnectionPopupClosed acts on it. The members hold one attempt, so a new
 * start overwrites the one before.
 */
#include "player/player_guild_data.h"

#include "base/checked.h"
#include "client/network.h"
#include "client/network_content.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/popup_progress.h"

namespace zqd {
namespace {

// The progress popup's results. Any other is the code of a failed connection.
constexpr int kEntered = 0;
// Kept apart from connection codes because a refusal brings its own alarm, so the closing handler
// must add none.
constexpr int kRefused = -1;

// Null stands for a refusal without a text of its own: the popup then closes and no alarm follows.
// A raid that has expired and a boss already defeated share one text.
const char* RefusalKey(eGuildCrackBossEnterResult result) {
    using enum eGuildCrackBossEnterResult;
    switch (result) {
        case Maintenance: return "PAGE_RaidLobby_Maintenance";
        case SupportNotFound: return "PAGE_Support_SupportNotFound";
        case GuildFriendNotFound: return "PAGE_Support_GuildFriendNotFound";
        case NotFoundGuild: return "RAID_ROOM_ERROR_NotFoundGuild";
        case ExpiredRaid:
        case BossDefeat: return "RAID_ROOM_ERROR_ExpiredRaid";
        case JoinTimeLimit: return "PAGE_RaidLobby_CannotGuildCrackBossJoinDate";
        default: return nullptr;
    }
}

}  // namespace

void PlayerGuildData::StartGuildCrackBoss(int raid_idn, uint8_t deck_idx, eREWARD_TYPE req_item_type,
                                          Shared<CS_SupportSelectData> supporter) {
    // The popup is created later, so until then the pointer must be null, or a step could update
    // or close the popup of an earlier attempt.
    mGuildCrackBossProgressPopup = nullptr;
    mGuildCrackBossRaidIDN = raid_idn;
    mGuildCrackBossDeckIdx = deck_idx;
    mGuildCrackBossEnterReqItemType = req_item_type;
    mGuildCrackBossSupporter = std::move(supporter);
    mGuildCrackBossSupportCard = nullptr;
    // The first request is sent from the creation callback, not from here, so that a popup is
    // there to show progress and to be closed by a refusal.
    POPUP_Progress::OpenPopup(0.2f, Bind(this, &PlayerGuildData::OnStartGuildCrackBossConnectionPopupCreated),
                              Bind(this, &PlayerGuildData::OnGuildCrackBossConnectionPopupClosed));
}

// The entry request and the later prepare packet are both filled here, so they name the same raid,
// deck, required item and supporter. Any type used as Request needs these four fields.
template <class Request>
Request PlayerGuildData::MakeCrackBossRequest() const {
    Request request;
    request.raid_idn = mGuildCrackBossRaidIDN;
    request.selected_deck_idx = mGuildCrackBossDeckIdx;
    request.req_item_type = mGuildCrackBossEnterReqItemType;
    request.support_select = mGuildCrackBossSupporter;
    return request;
}

void PlayerGuildData::OnStartGuildCrackBossConnectionPopupCreated(Ref<PopupBase> popup) {
    mGuildCrackBossProgressPopup = Cast<POPUP_Progress>(popup);
    mGuildCrackBossProgressPopup->ShowProgress("PAGE_RaidLobby_GuildCrackBoss_EnterProgress", 0, 0.3f, 2);
    Network::Instance().Ask(MakeCrackBossRequest<C2G_GuildCrackBossEnterInfoGet>(),
                            Bind(this, &PlayerGuildData::G2C_GuildCrackBossEnterInfoGetAckHandler));
    mGuildCrackBossProgressPopup->AwaitReply<G2C_GuildCrackBossEnterInfoGetAck>();
}

void PlayerGuildData::G2C_GuildCrackBossEnterInfoGetAckHandler(const G2C_GuildCrackBossEnterInfoGetAck& packet) {
    // The result is tested before the connection data, so a refusal shows its own reason, and only
    // a success without connection data is reported as invalid.
    if (packet.result != eGuildCrackBossEnterResult::Success) return RefuseCrackBoss(RefusalKey(packet.result));
    if (!packet.connection_info) return RefuseCrackBoss("PAGE_RaidLobby_GuildCrackBoss_Invalid");

    // The closing handler clears the pointer, so a reply that comes after the popup has closed
    // finds null here.
    if (mGuildCrackBossProgressPopup) {
        mGuildCrackBossProgressPopup->ShowProgress("PAGE_RaidLobby_GuildCrackBoss_Enter", 0.3f, 0.7f, 2);
    }
    // The supporter's card comes with this reply but is used only when the battle data arrives, so
    // it is kept in a member until then.
    mGuildCrackBossSupportCard = packet.support_card;
    // Copied out because the callback may run after this handler has returned, when the packet
    // reference can no longer be relied on.
    const int64_t raid_key = packet.connection_info->raid_key;
    PlayerRaidData::Instance().DoRaidBattleConnect(*packet.connection_info,
                                                   Bind(this, [this, raid_key](bool is_success, int error_code) {
                                                       OnGuildCrackBossConnected(raid_key, is_success, error_code);
                                                   }));
}

void PlayerGuildData::OnGuildCrackBossConnected(int64_t raid_key, bool is_success, int error_code) {
    // The error code becomes the popup's result, so it has to differ from 0 and -1, which mean
    // entered and refused.
    if (!is_success) return CloseCrackBossPopup(error_code);
    PlayerData& player = PlayerData::Instance();
    C2CS_RaidGuildCrackBossBattleEnter request;
    request.raid_key = raid_key;
    request.nickname = player.AccountNickName();
    // The field has 16 bits: a level above 32767 is sent as 32767 instead of wrapping round to a
    // negative number.
    request.level = Saturate<int16_t>(player.AccountLevel());
    request.key_card_idn = player.AccountKeyCardIDN();
    request.gameserver_guid = ZQDLogin::Instance().GameServerGUID();
    NetworkContent::Instance().Ask(request, eContentServerFlags::Raid,
                                   Bind(this, &PlayerGuildData::CS2C_RaidGuildCrackBossBattleEnterAckHandler));
}

void PlayerGuildData::CS2C_RaidGuildCrackBossBattleEnterAckHandler(
    const CS2C_RaidGuildCrackBossBattleEnterAck& packet) {
    if (packet.is_finished) return RefuseCrackBoss("PAGE_RaidLobby_GuildCrackBoss_AlreadyFinished");

    SharedRecords<CS_SupportCardData> support_cards;
    // Without a supporter's card nothing is added, and the battle is set up with support_cards as
    // it was declared.
    if (mGuildCrackBossSupportCard) Ensured(support_cards).Add(mGuildCrackBossSupportCard);
    BattleData& battle_data = BattleData::Instance();
    // The raid's key and number come from the reply, while the deck is the one chosen at the
    // start.
    if (!battle_data.SetupBattleRaidGuildCrackBoss(packet.raid_key, packet.raid_idn, mGuildCrackBossDeckIdx,
                                                   support_cards, packet.battle_info_data, packet.battle_data,
                                                   packet.ignore_enemy_skill_list)) {
        return RefuseCrackBoss("PAGE_RaidLobby_GuildCrackBoss_Invalid");
    }
    // Handed over only once the setup has succeeded. The packet is stored with the battle data,
    // not sent from here.
    battle_data.SetupBattleRaid_EnterPacket(
        MakeShared<C2G_GuildCrackBossPrepare>(MakeCrackBossRequest<C2G_GuildCrackBossPrepare>()));
    // The wait of 1 second goes to the popup's closing; the battle page is loaded by the closing
    // handler, not here.
    CloseCrackBossPopup(kEntered, 1);
}

void PlayerGuildData::RefuseCrackBoss(const char* text_key) {
    CloseCrackBossPopup(kRefused);
    if (text_key) AlarmManager::Instance().Show(text_key);
}

void PlayerGuildData::CloseCrackBossPopup(int btn_id, float wait_seconds) {
    if (mGuildCrackBossProgressPopup) mGuildCrackBossProgressPopup->CloseAdvance(btn_id, wait_seconds);
}

// Clearing the pointer first keeps later steps away from the closed popup. Any result other than
// kRefused and kEntered is a connection error.
void PlayerGuildData::OnGuildCrackBossConnectionPopupClosed(int btn_id, const ValueList&) {
    mGuildCrackBossProgressPopup = nullptr;
    if (btn_id == kRefused) return;
    if (btn_id == kEntered) {
        // Set before the page load is requested, so that the battle page can already find where it
        // was entered from.
        BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_RaidLobby";
        return GameMain::Instance().LoadPage("PAGE_Battle");
    }
    // The code is put after the text, so a result of 7 ends the alarm with "(7)".
    const std::string text = GlobalData::GetLocalizeText("PAGE_RaidLobby_GuildCrackBoss_EnterFailedAlarm");
    AlarmManager::Instance().Show(Format("{0}({1})", text, btn_id));
}

}  // namespace zqd

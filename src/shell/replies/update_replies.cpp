// The periodic update check, the play-time alarm and the pictures that are fetched ahead of time.

#include "base/guards.h"
#include "client/reply_table.h"
#include "net/packets/account.h"
#include "net/packets/event.h"
#include "net/packets/social.h"
#include "platform/zqd_native.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_equip_data.h"
#include "player/player_event_data.h"
#include "player/player_gacha_shop_data.h"
#include "player/player_game_buff_data.h"
#include "player/player_guild_data.h"
#include "player/player_notice_data.h"
#include "player/player_package_data.h"
#include "player/player_post_data.h"
#include "player/player_shop_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/url_data.h"
#include "ui/services/game_menu.h"

namespace zqd {
namespace {

using Flag = eCheckUpdateDataFlag;
using Flag2 = eCheckUpdateDataFlag2;
using Flag3 = eCheckUpdateDataFlag3;

// The three overloads differ in the enum type, and that type picks the flag word. Has(packet,
// Flag2::AdMobDisable), for instance, reads check_update_data_flag2, so a caller cannot test a
// flag against the wrong word.
bool Has(const G2C_CheckUpdateDataAck& packet, Flag flag) {
    return HasAnyFlag(packet.check_update_data_flag, flag);
}

bool Has(const G2C_CheckUpdateDataAck& packet, Flag2 flag) {
    return HasAnyFlag(packet.check_update_data_flag2, flag);
}

bool Has(const G2C_CheckUpdateDataAck& packet, Flag3 flag) {
    return HasAnyFlag(packet.check_update_data_flag3, flag);
}

void UpdateLastNoticeAlert(const Records<CS_NoticeAlertData>& alerts) {
    // Without this return, an empty list would store INT64_MIN and wipe out the last index already
    // known.
    if (alerts.IsEmpty()) return;
    // Starts at the lowest value so that the first alert always wins. The list need not be sorted:
    // indices 4, 9 and 7 give 9.
    int64_t last = INT64_MIN;
    for (const auto& alert : alerts) last = std::max(last, alert->notice_idx);
    PlayerNoticeData::Instance().SetNoticeAlertLastIdx(last);
}

// Lists with a reset flag are read only when that flag is set, so the held data survives a check
// that reports no change. The dungeon configuration, the buffs and the guild index have no such
// flag and are written on each check.
void UpdateContents(const G2C_CheckUpdateDataAck& packet) {
    PlayerDungeonData::Instance().UpdateDungeonConfig(packet.world_dungeon_config, packet.zuriredir_dungeon_config);
    if (Has(packet, Flag::IsWebViewReset)) {
        PlayerNoticeData::Instance().UpdateWebViewConfig(packet.webview_max_show_onlogin, packet.webview_data_list);
    }
    // This mark is only ever raised here. A missing flag does not clear it, in contrast to the two
    // event marks further down, which follow the packet both ways.
    if (Has(packet, Flag::HasPackageTakeEnable)) PlayerPackageData::Instance().HasTakeEnable = true;
    if (Has(packet, Flag::IsPackageReset))
        PlayerPackageData::Instance().UpdatePackageNameList(packet.package_name_list);
    PlayerEventData& events = PlayerEventData::Instance();
    if (Has(packet, Flag3::IsUEventReset)) events.UpdateUEventName(packet.uevent_name_list);
    PlayerGameBuffData::Instance().UpdateBuff(packet.game_buff_list);
    PlayerGuildData::Instance().SetCheckedGuildIdx(packet.checked_guild_idx);
    events.SetHasRewardTakeEnable(Has(packet, Flag::HasPlayerEventTakeEnabled));
    events.SetHasValueUpdated(Has(packet, Flag::HasPlayerEventValueUpdate));
    // The packet is constant and the store takes a shared list, so a new Records object is built
    // from the packet's list.
    if (Has(packet, Flag::IsPlayerEventNameReset))
        events.UpdateEventNameList(MakeShared<Records<CS_PlayerRewardEventNameData>>(packet.player_event_name_list));
}

// Switches such as coupons and time sync are written with the flag's value and so can go off
// again. Marks such as new mail, a free gacha or a new web notice are only raised; a check without
// the flag leaves them as they are.
void UpdateSwitchesAndMarks(const G2C_CheckUpdateDataAck& packet) {
    PlayerData& player = PlayerData::Instance();
    ZQDNative::Instance().SetNaverCafeCallbackUse(Has(packet, Flag::AllowNaverCafeCallback));
    player.SetCouponEnabled(Has(packet, Flag::CouponEnabled));
    if (Has(packet, Flag::HasNewPost)) PlayerPostData::Instance().AddNewPostCount();
    if (Has(packet, Flag::HasFreeGachaEnable)) PlayerGachaShopData::Instance().HasFreeGachaEnable = true;
    PlayerCardData::Instance().SetHasRefreshCardPieceExtraction(Has(packet, Flag::HasRefreshCardPieceExtractionEnable));
    // Both lists are emptied together and are not filled again here.
    if (Has(packet, Flag::HasResetServerRewardList)) {
        player.ClearServerRewardList();
        player.ClearServerGiftBoxRewardList();
    }
    if (Has(packet, Flag::HasNewWebNotice)) player.SetHasWebNoticeNew(true);
    HalvTime::SetTimeSyncEnable(Has(packet, Flag2::TimeSyncEnable));
    if (Has(packet, Flag2::WebImageCacheClear)) GlobalData::WebImageCacheClear();
    // The flag says disable and the setter says enabled, hence the negation: a packet without the
    // flag turns ads on.
    ZQDNative::Instance().SetIsAdMobEnabled(!Has(packet, Flag2::AdMobDisable));
}

void UpdateOffersAndSchedules(const G2C_CheckUpdateDataAck& packet) {
    PlayerPackageData& packages = PlayerPackageData::Instance();
    packages.TimeLimitedNextEndTime = packet.iap_package_timelimit_next_end_time;
    packages.UpdatePackagePopupData(packet.package_popup_list);
    packages.HasPackagePageAlarm = Has(packet, Flag2::HasPackagePageAlarm);
    // A null list means no change and keeps the configuration held so far.
    if (packet.point_charge_config_list)
        PlayerData::Instance().UpdatePointChargeConfig(packet.point_charge_config_list);
    if (Has(packet, Flag2::SkillGroupReset)) PlayerData::Instance().ClearSkillGroup();
    PlayerEquipData::Instance().EquipSkillChangeStandbyList = packet.equip_change_skill_standby_list;
    // The reset flag is an argument here and not a guard around the call, so the list is handed
    // over on every check.
    PlayerShopData::Instance().UpdateShopMainData(packet.itemshop_main_data_list,
                                                  Has(packet, Flag2::ItemShopMainReset));
    if (Has(packet, Flag2::BattleEventCommonReset)) {
        PlayerEventData::Instance().UpdateBattleEventCommon(packet.battle_event_common_list);
    }
    PlayerArenaData::Instance().ArenaLabOpenTimeUpdate(packet.arenalab_open_time);
    PlayerGuildData::Instance().UpdateRaidCrackBossNextBegin(packet.raid_crack_boss_next_begin_time);
    if (Has(packet, Flag3::NeedUpdateCardExtractionInfo)) {
        PlayerCardData::Instance().UpdateNeedUpdateCardExtractionInfo(true);
    }
}

void UpdatePlayTime(const G2C_CheckUpdateDataAck& packet) {
    const auto& update = packet.addiction_protect_update_data;
    const auto held = PlayerData::Instance().AddictionUpdateData();
    // Both sides are needed: new values from the packet and a held record to write them into. If
    // either is missing, nothing is copied.
    if (update && held) {
        // The fields are copied one by one because the held record also keeps the step list.
        // Replacing the whole record would lose that list whenever the step reset flag is not set.
        held->online_second = update->online_second;
        held->offline_second = update->offline_second;
        held->last_update_time = update->last_update_time;
        if (Has(packet, Flag3::AddictionProtectStepReset))
            held->update_step_config_list = update->update_step_config_list;
    }
    // Outside the branch, so the count starts again from zero with every answer, even one without
    // play-time data.
    PlayerData::Instance().SetAddictionRuntimeOfflineTime(0);
}

void G2C_CheckUpdateDataAckHandler(const G2C_CheckUpdateDataAck& packet) {
    // Set before REAL_TIME is read below, so that the time of the next check is worked out after
    // the clock has been corrected.
    HalvTime::SetSERVER_TIME(packet.server_time);
    PlayerData& player = PlayerData::Instance();
    // The raw flag words are kept as well as being acted on, so that other code can ask for them
    // after this packet is gone.
    player.SetCheckUpdateDataFlag(packet.check_update_data_flag);
    player.SetCheckUpdateDataFlag2(packet.check_update_data_flag2);
    player.SetCheckUpdateDataFlag3(packet.check_update_data_flag3);
    player.SetNextCheckUpdateTime(HalvTime::REAL_TIME() +
                                  TimeSpan::FromMinutes(packet.check_update_get_timeout_minutes));
    UpdateLastNoticeAlert(EntriesOf(packet.notice_alert_list));
    UpdateContents(packet);
    UpdateSwitchesAndMarks(packet);
    UpdateOffersAndSchedules(packet);
    UpdatePlayTime(packet);
}

// None for an alarm that has passed and does not repeat.
Shared<GameMenu::GlobalNotifyData> NoticeOf(const CS_AddictionAlarmData& alarm) {
    // Read once, so that the played seconds and the time of the notice are measured from the same
    // moment.
    const DateTime now = HalvTime::REAL_TIME();
    const auto play_time = PlayerData::Instance().AddictionUpdateData();
    // The alarm is set in seconds of play, not by the clock. With alarm_second 3600 and 3000
    // seconds played, 600 are left; without a play-time record, all 3600 are. Widening to 64 bits
    // comes before the subtraction.
    const int64_t seconds_left = int64_t{alarm.alarm_second} - (play_time ? play_time->GetOnlineTimeSecond(now) : 0);
    // Exactly zero seconds left already counts as passed.
    if (seconds_left <= 0 && alarm.repeat_second <= 0) return nullptr;

    const auto notice = MakeShared<GameMenu::GlobalNotifyData>();
    notice->notify_type = GameMenu::eGlobalNotifyType::AddictionProtect;
    notice->idx_value = alarm.idx;
    notice->message = alarm.alaram_text;
    notice->icon_id = Format("icon_addiction_{0}", int{alarm.step});
    notice->show_time = alarm.keep_second;
    notice->repeat_time = static_cast<float>(alarm.repeat_second);
    notice->repeat_count = alarm.repeat_count;
    // A missed alarm that repeats is due one full interval from now. With alarm_second 3600, 4000
    // seconds played and repeat_second 600, the difference is -400 and the notice comes in 600
    // seconds.
    notice->notify_time = now + TimeSpan::FromSeconds(seconds_left > 0 ? seconds_left : alarm.repeat_second);
    return notice;
}

void G2C_AddictionProtectNextAlarmAckHandler(const G2C_AddictionProtectNextAlarmAck& packet) {
    const Ref<GameMenu> menu = GameMain::Exists() ? GameMain::Instance().GetGameMenu() : nullptr;
    // Without a menu there is nowhere to put the notice, so the stored notify ID is left unchanged
    // too.
    if (!menu) return;
    const auto notice = packet.alarm_data ? NoticeOf(*packet.alarm_data) : nullptr;
    PlayerData& player = PlayerData::Instance();
    // The old notice must go before the next line overwrites its ID, which is the only handle to
    // it here. An alarm that yields no notice leaves the old one standing unless the packet asks
    // for a reset.
    if (notice || packet.is_reset) menu->RemoveGlobalNotify(player.AddictionAlarmGlobalNotifyID());
    if (notice) player.SetAddictionAlarmGlobalNotifyID(menu->AddGlobalNotify(notice, false));
}

const char* FolderOf(ePreDownloadWebType type) {
    if (type == ePreDownloadWebType::IAPackage) return "iappackage";
    return type == ePreDownloadWebType::UEvent ? "uevent" : "";
}

std::string AddressOf(const std::string& base_url, const std::string& location, const std::string& name) {
    // A name that is already a full address is used as it stands, without the base or the
    // location.
    if (name.starts_with("http")) return name;
    // A slash is put between base and location only if the location lacks one; none is put before
    // the name, so the location has to end with its own. Both "img/" and "/img/" with "a.png" give
    // the base followed by /img/a.png.
    return base_url + (location.starts_with('/') ? "" : "/") + location + name;
}

void G2C_PreDownloadWebNotifyHandler(const G2C_PreDownloadWebNotify& packet) {
    // Keyed by address, so a picture named in several places is requested once; if the save paths
    // differ, the last one wins.
    OrderedMap<std::string, std::string> paths_by_url;
    for (const auto& entry : packet.url_list) {
        for (const auto& place : EntriesOf(entry->url_list)) {
            for (const std::string& name : EntriesOf(place->name_list)) {
                const std::string address = AddressOf(packet.base_url, place->location, name);
                // One bad address drops only itself, and the remaining names are still collected.
                if (!IsWebAddress(address)) continue;
                const std::string path = GlobalData::WebImageSavePath(FolderOf(entry->web_type), address);
                // An empty path means that there is no place to save the picture, so it is not
                // requested at all.
                if (!path.empty()) paths_by_url[address] = path;
            }
        }
    }
    URLData::PreDownloadWebData(paths_by_url);
}

// The two Consume handlers do not forward their packets, unlike the attendance handlers among the
// social replies.
void AddRows(ReplyTable& table) {
    table.Apply(G2C_CheckUpdateDataAckHandler);
    table.Consume(G2C_AddictionProtectNextAlarmAckHandler);
    table.Consume(G2C_PreDownloadWebNotifyHandler);
}

// Built during static initialisation like its namesakes in the other reply files, each of which
// passes its own AddRows.
const ReplyRows kRows(AddRows);

}  // namespace

}  // namespace zqd

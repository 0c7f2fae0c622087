/*
 * Builds the localization keys for raid texts from a raid's string ID plus a stage or hp rate, and
 * resolves some of them to text at once. The name and nick overloads that take a raid_idn fetch
 * the table row first and pass its ID to the string overload, so each of those key formats is
 * written in one place. No state is kept between calls.
 */
#include "player/player_raid_data.h"

#include "system/global_data.h"
#include "tables/raid_info.h"

namespace zqd {
namespace {

constexpr const char* kInvalid = "invalid";

// The result may be null, so callers test it before they read ID.
Shared<RaidInfo> Row(int raid_idn) {
    return RaidInfoManager::Instance().GetInfoByIntKey(raid_idn);
}

}  // namespace

std::string PlayerRaidData::GetBossNameKey(const std::string& raid_id, int stage) {
    return Format("TBL_Raid_Name_{0}_{1}", raid_id, stage);
}

std::string PlayerRaidData::GetBossNameKey(int raid_idn, int stage) {
    const auto row = Row(raid_idn);
    return row ? GetBossNameKey(row->ID, stage) : kInvalid;
}

std::string PlayerRaidData::GetBossName(const std::string& raid_id, int stage) {
    return GlobalData::GetLocalizeText(GetBossNameKey(raid_id, stage));
}

std::string PlayerRaidData::GetBossName(int raid_idn, int stage) {
    // For an unknown raid the word "invalid" itself is looked up as a key here, while GetBossNick
    // returns it without a lookup.
    return GlobalData::GetLocalizeText(GetBossNameKey(raid_idn, stage));
}

std::string PlayerRaidData::GetBossNickKey(const std::string& raid_id, int stage) {
    return Format("TBL_Raid_Nick_{0}_{1}", raid_id, stage);
}

std::string PlayerRaidData::GetBossNickKey(int raid_idn, int stage) {
    const auto row = Row(raid_idn);
    return row ? GetBossNickKey(row->ID, stage) : kInvalid;
}

std::string PlayerRaidData::GetBossNick(const std::string& raid_id, int stage) {
    return GlobalData::GetLocalizeText(GetBossNickKey(raid_id, stage));
}

std::string PlayerRaidData::GetBossNick(int raid_idn, int stage) {
    const auto row = Row(raid_idn);
    return row ? GetBossNick(row->ID, stage) : kInvalid;
}

std::string PlayerRaidData::GetRaidDescriptionKey(const std::string& raid_id, int stage) {
    return Format("TBL_Raid_DescriptionID_{0}_{1}", raid_id, stage);
}

std::string PlayerRaidData::GetRaidDescription(int raid_idn, int stage) {
    const auto row = Row(raid_idn);
    return row ? GetRaidDescriptionKey(row->ID, stage) : kInvalid;
}

std::string PlayerRaidData::GetBossAnnounceKey(int raid_idn, int hp_rate) {
    const auto row = Row(raid_idn);
    // An unknown raid gives an empty string here, not "invalid". With ID "R1" and hp_rate 50 the
    // key is TBL_RaidAnnounce_Announce_R1_50.
    return row ? Format("TBL_RaidAnnounce_Announce_{0}_{1}", row->ID, hp_rate) : "";
}

std::string PlayerRaidData::GetRaidReqIconText(const std::string& req_icon_id) {
    const std::string key = "PAGE_RaidLobby_ReqIcon_" + req_icon_id;
    // Both an empty id and a key without a text end as an empty string; the empty id skips the
    // lookup.
    return req_icon_id.empty() ? "" : GlobalData::FindLocalizeText(key).value_or("");
}

}  // namespace zqd

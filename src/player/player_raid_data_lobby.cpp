/*
 * Opens the raid lobbies, either straight from a portal choice or after the server's reply for the
 * guild's raids, and keeps the lists of invitations and mercenaries. LoadPortal asks the server,
 * whose reply leads to the portal choice or directly to OnRaidPortalSelected. That method checks
 * the unlock for ordinary raids and sends guild raids through a request or the guild page. Changes
 * to the invitation list that come from notices or a clearing refresh the badges.
 */
#include "player/player_raid_data.h"

#include "client/network.h"
#include "net/packets/battle_card.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "player/content_entry.h"
#include "player/player_flows.h"
#include "player/player_guild_data.h"
#include "system/global_data.h"
#include "system/shell.h"

namespace zqd {
namespace {

constexpr const char* kLobbyPage = "PAGE_RaidLobby";

void LoadLobby(const std::string& lock, eRAID_CONTENT_TYPE content, int raid_idn) {
    if (CheckContentUnlocked(lock)) Shell::Current().LoadPage(kLobbyPage, {content, false, raid_idn});
}

template <class Reply>
void LoadGuildLobby(const Reply& packet, ValueList params) {
    // A refused request loads no page; the guild data reports the result instead.
    if (packet.result != eGuildResult::Success) {
        return PlayerGuildData::Instance().ShowError(packet.result, packet.last_user_type);
    }
    Shell::Current().LoadPage(kLobbyPage, std::move(params));
}

}  // namespace

void PlayerRaidData::UpdateRaidPortal(const SharedRecords<CS_PortalData>& list) {
    // A null list keeps the portals already held, while an empty one replaces them.
    if (list) mPortalList = *list;
}

void PlayerRaidData::LoadPortal() {
    Network::Instance().Ask(C2G_RaidPortalListGet(), Bind(this, &PlayerRaidData::G2C_RaidPortalListGetAckHandler));
}

void PlayerRaidData::G2C_RaidPortalListGetAckHandler(const G2C_RaidPortalListGetAck& packet) {
    // The portals are not taken from this reply, so UpdateRaidPortal must have filled the list
    // before, or nothing opens.
    if (mPortalList.IsEmpty()) return;
    if (packet.use_portal) return PlayerFlows::Current().OpenPortalChoice(ePORTAL_TYPE::Raid);
    // Raid 0 is passed because no particular raid was chosen.
    OnRaidPortalSelected(packet.content_for_unused_portal, 0);
}

void PlayerRaidData::OnRaidPortalSelected(ePORTAL_CONTENS raid_content, int raid_idn) {
    switch (raid_content) {
        case ePORTAL_CONTENS::PrisonBoss: return LoadLobby("Raid_1", eRAID_CONTENT_TYPE::PrisonBoss, raid_idn);
        case ePORTAL_CONTENS::PrisonBoss2: return LoadLobby("Raid2_1", eRAID_CONTENT_TYPE::PrisonBoss2, raid_idn);
        case ePORTAL_CONTENS::InstanceBoss:
            return LoadLobby("Raid_InstanceBoss", eRAID_CONTENT_TYPE::InstanceBoss, raid_idn);
        case ePORTAL_CONTENS::GuildBoss:
            // The reply handler receives nothing but the packet, so the chosen raid waits in this
            // member until the lobby's parameters are built.
            _tmp_raid_idn_for_guild = raid_idn;
            return Network::Instance().Ask(C2G_GuildBossRaidInfoGet(),
                                           Bind(this, &PlayerRaidData::G2C_GuildBossRaidInfoGetAckHandler));
        case ePORTAL_CONTENS::GuildCrackBoss:
            // The crack boss leads to the guild page; its lobby opens only through the reply
            // handler below.
            return PlayerGuildData::Instance().CheckLoadGuildPage(eGuildUITab::Battle);
        default: return;
    }
}

void PlayerRaidData::G2C_GuildBossRaidInfoGetAckHandler(const G2C_GuildBossRaidInfoGetAck& packet) {
    LoadGuildLobby(packet, {eRAID_CONTENT_TYPE::GuildBoss, false, _tmp_raid_idn_for_guild});
}

void PlayerRaidData::G2C_GuildCrackBossRaidInfoGetAckHandler(const G2C_GuildCrackBossRaidInfoGetAck& packet) {
    LoadGuildLobby(packet, {eRAID_CONTENT_TYPE::GuildCrackBoss, false});
}

void PlayerRaidData::InviteRequest(const G2C_RaidRoomInviteRequest& notice) {
    // A repeated invitation replaces the older one and moves to the end without a second toast:
    // keys 7 and 9, then 7 again, leave 9 and 7.
    if (RemoveAllWith(mInviteRequestList, &G2C_RaidRoomInviteRequest::raid_key, notice.raid_key) == 0) {
        PlayerFlows::Current().Toast("PAGE_RaidRoom_RequestAlarm");
    }
    mInviteRequestList.Add(MakeShared<G2C_RaidRoomInviteRequest>(notice));
    PlayerFlows::Current().RefreshBadges();
}

void PlayerRaidData::InviteCanceled(int64_t raid_key) {
    RemoveAllWith(mInviteRequestList, &G2C_RaidRoomInviteRequest::raid_key, raid_key);
    PlayerFlows::Current().RefreshBadges();
}

Shared<G2C_RaidRoomInviteRequest> PlayerRaidData::POPInviteRequest() {
    // Null when no invitation waits.
    return HasInviteAlarm() ? mInviteRequestList.TakeFirst() : nullptr;
}

void PlayerRaidData::ClearRequestList() {
    mInviteRequestList.Clear();
    PlayerFlows::Current().RefreshBadges();
}

void PlayerRaidData::UpdateRaidMercenary(const SharedRecords<CS_SupportMercenaryCardData>& list) {
    // A null list empties the mercenaries, unlike the portals.
    mMercenaryList = OrEmpty(list);
    // Widening to 64 bits before the negation keeps the smallest int from overflowing. Powers 500
    // and 900 sort as -500 and -900, so 900 comes first.
    SortRecords(mMercenaryList, [](const CS_SupportMercenaryCardData& card) { return -int64_t{card.fighting_power}; });
}

int64_t PlayerRaidData::GetRaidGuildIdx(eRAID_CONTENT_TYPE content) {
    // Content other than the guild boss belongs to no guild here and gets 0.
    return content == eRAID_CONTENT_TYPE::GuildBoss ? PlayerGuildData::Instance().CheckedGuildIdx() : 0;
}

void PlayerRaidData::ShowError(eRaidRoomCreateResult result) {
    if (result != eRaidRoomCreateResult::Success) PlayerFlows::Current().Toast(Format("RAID_ROOM_ERROR_{0}", result));
}

}  // namespace zqd

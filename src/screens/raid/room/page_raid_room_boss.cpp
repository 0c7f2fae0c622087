// The raid room's panels of the kind of boss, and the support cards hired into the room.

#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/battle_card.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "net/packets/reward.h"
#include "player/player_game_item_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "screens/raid/room/page_raid_room.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "tables/game_item_info.h"
#include "tables/raid_info.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

// The guild boss: the runes left and how long the guild's opening lasts, ticking once a second.
void PAGE_RaidRoom::UpdateGuildBossAddedInfo() {
    // Both the config and the value are looked up by the room's raid, and both must exist before
    // IsOpend is asked, since it needs the config's rune total. If any of the three fails, the
    // panel is hidden through its alpha and nothing else in it is touched.
    const PlayerGuildData& guild = PlayerGuildData::Instance();
    const auto config = guild.FindGuildBossRaidConfig(mRoomData->raid_idn);
    const auto value = guild.FindGuildBossRaidValue(mRoomData->raid_idn);
    AddedInfo_GuildBoss& panel = m_AddedInfoGuildBoss;
    if (!config || !value || !value->IsOpend(HalvTime::REAL_TIME(), config->guild_raid_rune)) {
        panel.m_Root->SetAlpha(0);
        return;
    }
    panel.m_Root->SetAlpha(1);
    panel.m_Icon->SetupGuildPoint(eGUILD_POINT_TYPE::GuildRaidRune);
    // Runes left are the config's total minus those already played: with a total of 10 and 3
    // played, the text gets 7 and 10.
    panel.m_IconText->SetText(GlobalData::GetLocalizeText("PAGE_RaidRoom_GuildBossAddInfoIconText",
                                                          config->guild_raid_rune - value->played_guild_raid_rune,
                                                          config->guild_raid_rune));
    // The expiry is stored first because the update reads it from the field. The direct call then
    // fills the time text at once, without waiting for the first tick.
    mGuildBossExpireTime = value->expire_time;
    OnGuildBossAddedInfoUpdate();
    mOneSecondsUpdateHandler = Bind(this, &PAGE_RaidRoom::OnGuildBossAddedInfoUpdate);
}

// Works from the stored expiry alone, so a tick needs no lookup in the guild data.
void PAGE_RaidRoom::OnGuildBossAddedInfoUpdate() {
    // MinValue stands for no expiry: the text is left as it is and the handler stays set.
    if (mGuildBossExpireTime == DateTime::MinValue()) return;
    const DateTime now = HalvTime::REAL_TIME();
    // An expiry equal to now already counts as finished, so the time left below is always above
    // zero. Dropping the handler ends the ticking once the final text is written.
    if (mGuildBossExpireTime <= now) {
        m_AddedInfoGuildBoss.m_SubText->SetText(
            GlobalData::GetLocalizeText("PAGE_RaidRoom_GuildBossAddInfoSubTextFinished"));
        mOneSecondsUpdateHandler = nullptr;
        return;
    }
    m_AddedInfoGuildBoss.m_SubText->SetText(GlobalData::GetLocalizeText(
        "PAGE_RaidRoom_GuildBossAddInfoSubText", HalvTime::ParserShort(mGuildBossExpireTime - now)));
}

// The packet gives only the result and the user type for the error text; on success the panel is
// drawn from PlayerGuildData. A failure ends the stay in the room and leads to the main page, not
// to the raid lobby.
void PAGE_RaidRoom::G2C_GuildBossRaidInfoGetAckHandler_Begin(const G2C_GuildBossRaidInfoGetAck& packet) {
    if (packet.result == eGuildResult::Success) return UpdateGuildBossAddedInfo();
    PlayerGuildData::Instance().ShowError(packet.result, packet.last_user_type);
    mIsPageExitConfirmIgnore = true;
    PlayerRaidData::Instance().ExitRaidRoom(true);
    GameMain::Instance().LoadPage("PAGE_Main");
}

// The instance boss: the stage's requirement and the opening items held. It is drawn once.
void PAGE_RaidRoom::UpdateInstanceBossAddedInfo() {
    const auto raid = Raid();
    if (!raid || raid->ContentType != eRAID_CONTENT_TYPE::InstanceBoss) return;
    AddedInfo_InstanceBoss& panel = m_AddedInfoInstanceBoss;
    panel.m_Root->SetAlpha(1);
    // A stage that isn't found doesn't stop the drawing: the icon id is then empty, and the panel
    // goes on with that.
    const auto stage = raid->GetStage(mRoomData->raid_stage);
    const std::string icon = stage ? stage->ReqIconID : std::string();
    panel.m_RaidIcon->SetupRaidIcon(icon);
    const std::string needs = PlayerRaidData::GetRaidReqIconText(icon);
    panel.m_RaidIconText->SetText(needs.empty()
                                      ? GlobalData::GetLocalizeText("PAGE_RaidLobby_Content_ReqIconTitle")
                                      : GlobalData::GetLocalizeText("PAGE_RaidLobby_Content_ReqIconTitleWith", needs));
    // The item part is blanked before the costs are searched, so both returns below leave it empty
    // and not with an earlier item.
    panel.m_GameItemIcon->SetupGameItemIcon(0);
    panel.m_GameItemIconText->SetText("");
    panel.m_RemainItemCountText->SetText("");
    const auto costs = PlayerRaidData::Instance().GetOpenCosts(eRAID_CONTENT_TYPE::InstanceBoss, mRoomData->raid_idn);
    if (!costs) return;
    // Takes the first cost that is a game item. Entries without cost_data are passed over before
    // their type is read, and further item costs are not shown.
    const auto cost = costs->Find(
        [](const auto& each) { return each->cost_data && each->cost_data->reward_type == eREWARD_TYPE::GameItem; });
    if (!cost) return;
    // For a game item reward_value is the item's id, so the one number serves the icon, the name
    // and the count held.
    const int item = cost->cost_data->reward_value;
    panel.m_GameItemIcon->SetupGameItemIcon(item);
    panel.m_GameItemIconText->SetText(GameItemInfo::GetGameItemInfo(item, GameItemInfo::eGameItemInfoCategory::Name));
    panel.m_RemainItemCountText->SetText(GlobalData::GetLocalizeText(
        "PAGE_RaidRoom_InstanceBossAddInfoSubText", PlayerGameItemData::Instance().GetItemCount(item)));
}

// Support cards

void PAGE_RaidRoom::AddGuildSupporterCard(const Shared<CS_AttributeGuildSupportCardData>& card,
                                          int64_t originAccountIdx) {
    // A guild card is known by its owner together with supporter_idn: account 7 may bring
    // supporters 1 and 2, but a second 7 with 1 is dropped and the first entry stays unchanged.
    // Mercenary entries have no guild card and are skipped by the null check.
    const bool held = mCurrent_supporter_list.Exists([&](const auto& container) {
        return container->guild_support_card && container->guild_support_card->account_idx == card->account_idx &&
               container->guild_support_card->supporter_idn == card->supporter_idn;
    });
    if (held) return;
    // Only guild_support_card is filled here. The battle entry tests that pointer to tell a guild
    // supporter from a mercenary, and sends original_account_idx in its prepare request.
    const auto container = MakeShared<CurrentSupportContainer>();
    container->original_account_idx = originAccountIdx;
    container->support_account_idx = card->account_idx;
    container->guild_support_card = card;
    mCurrent_supporter_list.Add(container);
}

void PAGE_RaidRoom::AddMercenarySupportCard(const Shared<CS_SupportMercenaryCardData>& card,
                                            int64_t original_account_idx) {
    // Here mercenary_idx alone decides, so one mercenary gets one entry whatever card comes with
    // it.
    const bool held = mCurrent_supporter_list.Exists([&](const auto& container) {
        return container->mercenary_card && container->mercenary_card->mercenary_idx == card->mercenary_idx;
    });
    if (held) return;
    // Both indexes are needed later. The prepare reply's cards are matched by original_account_idx
    // and then sent on under support_account_idx: a card that comes back for 50 goes out as -3 if
    // that is its mercenary_idx.
    const auto container = MakeShared<CurrentSupportContainer>();
    container->original_account_idx = original_account_idx;
    container->support_account_idx = card->mercenary_idx;
    container->mercenary_card = card;
    mCurrent_supporter_list.Add(container);
}

// A mercenary is found whatever card is asked for.
Shared<PAGE_RaidRoom::CurrentSupportContainer> PAGE_RaidRoom::GetSupporterCard(int64_t account_idx, int card_idn,
                                                                               bool is_guild) const {
    // Gives null when nothing fits. An account can stand in the list both as guild supporter and
    // as mercenary, so is_guild picks the kind; a guild entry must also match card_idn, as one
    // account may have several.
    return mCurrent_supporter_list.Find([&](const auto& container) {
        if (container->support_account_idx != account_idx) return false;
        if (is_guild) return container->guild_support_card && container->guild_support_card->card_idn == card_idn;
        return container->mercenary_card != nullptr;
    });
}

}  // namespace zqd

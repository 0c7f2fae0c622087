/*
 * Takes the player from the portal into one of the two soul towers, and from the second tower into
 * battle. Each step sends a request and goes on in the handler bound to its answer, so what must
 * outlast the wait sits in members: mIsRelay for the page load, LAST_SELECTED_TOWER_2_CARDIDNS for
 * the deck. The handlers judge the state in mPortalData, mPlayData and mPlay_2_Data, and
 * LoadTowerPage is the common end of both entries.
 */
#include "player/player_soul_tower_data.h"

#include "client/network.h"
#include "net/packets/battle_card.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/content_entry.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_flows.h"
#include "system/global_data.h"
#include "system/shell.h"
#include "tables/soul_tower2_info.h"
#include "tables/soul_tower_info.h"

namespace zqd {
namespace {

constexpr const char* kTowerPage = "PAGE_SoulTower";

void ShowClosed() {
    PlayerFlows::Current().Toast("PAGE_SoulTower_ClosedAlarm");
}

}  // namespace

void PlayerSoulTowerData::LoadPortal() {
    if (!CheckContentUnlocked("SoulTower")) return;
    C2G_SoulTowerPortalListGet request;
    request.request_flags = MakeRequestFlag();
    Network::Instance().Ask(request, Bind(this, &PlayerSoulTowerData::G2C_SoulTowerPortalListGetAckHandler));
}

void PlayerSoulTowerData::G2C_SoulTowerPortalListGetAckHandler(const G2C_SoulTowerPortalListGetAck&) {
    // The choice needs portal data and no forced dialogue pending; otherwise the player goes
    // straight to the first tower, without a relay.
    if (mPortalData && !PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::SoulTower)) {
        PlayerFlows::Current().OpenPortalChoice(ePORTAL_TYPE::SoulTower);
    } else {
        OnSoulTowerPortalSelected(ePORTAL_CONTENS::SoulTower1, false);
    }
}

void PlayerSoulTowerData::OnSoulTowerPortalSelected(ePORTAL_CONTENS content_type, bool is_relay) {
    if (content_type == ePORTAL_CONTENS::SoulTower1) {
        // Kept in a member because LoadTowerPage reads it after the answer has arrived. A content
        // type that matches neither branch sends nothing and leaves the old value.
        mIsRelay = is_relay;
        C2G_SoulTowerInfoGet request;
        request.request_flags = MakeRequestFlag();
        Network::Instance().Ask(request, Bind(this, &PlayerSoulTowerData::G2C_SoulTowerInfoGetAckHandler));
    } else if (content_type == ePORTAL_CONTENS::SoulTower2) {
        mIsRelay = is_relay;
        C2G_SoulTower_2_InfoGet request;
        request.request_flags = MakeRequestFlag();
        Network::Instance().Ask(request, Bind(this, &PlayerSoulTowerData::G2C_SoulTower_2_InfoGetAckHandler));
    }
}

void PlayerSoulTowerData::G2C_SoulTowerInfoGetAckHandler(const G2C_SoulTowerInfoGetAck& packet) {
    // Here the table must merely have rows, while the second tower needs at least as many rows as
    // floors.
    if (!mPlayData || mPlayData->max_floor < 1 || SoulTowerInfoManager::Instance().Count() == 0) return ShowClosed();
    // The packet's play data is not read here; the page is just told whether the answer carried
    // it.
    LoadTowerPage(ePORTAL_CONTENS::SoulTower1, packet.play_data != nullptr);
}

void PlayerSoulTowerData::G2C_SoulTower_2_InfoGetAckHandler(const G2C_SoulTower_2_InfoGetAck& packet) {
    // Absent data counts as 0 floors and so as closed. Past the next check mPlay_2_Data is known
    // to exist, which the floor comparison relies on.
    const int floors = mPlay_2_Data ? mPlay_2_Data->max_floor : 0;
    if (floors < 1 || SoulTower2InfoManager::Instance().Count() < floors) return ShowClosed();
    // With a required floor of 30, a last floor of 29 gets the message and 30 goes in.
    if (mPlay_2_Data->tower_1_last_floor < mPlay_2_Data->req_tower_1_floor) {
        PlayerFlows::Current().Toast("PAGE_SoulTower_Tower2_CannotEnter", mPlay_2_Data->req_tower_1_floor);
        return;
    }
    LoadTowerPage(ePORTAL_CONTENS::SoulTower2, packet.play_2_data != nullptr);
}

void PlayerSoulTowerData::LoadTowerPage(ePORTAL_CONTENS tower, bool has_new_play_data) const {
    if (mIsRelay) {
        // The relay page gets the tower page's name first, then the same two arguments that the
        // tower page would get directly.
        Shell::Current().LoadPage("PAGE_PageRelay", {kTowerPage, tower, has_new_play_data});
    } else {
        Shell::Current().LoadPage(kTowerPage, {tower, has_new_play_data});
    }
}

void PlayerSoulTowerData::SoulTower_2_Start(int floor, const Shared<CS_SupportSelectData>& support) {
    C2G_SoulTower_2_BattleStart request;
    request.floor = floor;
    // StartTower2Battle reads this selection again when the answer comes, so it must not change in
    // between.
    request.deck_card_idns = OrEmpty(LAST_SELECTED_TOWER_2_CARDIDNS);
    request.support_select = support;
    Network::Instance().Ask(request, Bind(this, &PlayerSoulTowerData::G2C_SoulTower_2_BattleStartAckHandler));
}

void PlayerSoulTowerData::G2C_SoulTower_2_BattleStartAckHandler(const G2C_SoulTower_2_BattleStartAck& packet) {
    switch (packet.result) {
        case eSoulTower2StartResult::Success: return StartTower2Battle(packet);
        // The two support failures keep the selected deck, so the player can start again with it.
        case eSoulTower2StartResult::SupportNotFound:
            return PlayerFlows::Current().Toast("PAGE_Support_SupportNotFound");
        case eSoulTower2StartResult::FriendNotFound: return PlayerFlows::Current().Toast("PAGE_Support_FriendNotFound");
    }
}

void PlayerSoulTowerData::StartTower2Battle(const G2C_SoulTower_2_BattleStartAck& packet) {
    // Stays absent when the answer has no support card.
    SharedRecords<CS_SupportCardData> supports;
    if (packet.support_card) Ensured(supports).Add(packet.support_card);
    Records<CS_CardData> deck;
    for (const int card_idn : OrEmpty(LAST_SELECTED_TOWER_2_CARDIDNS)) {
        // Cards that the player no longer has are left out of the deck.
        if (const auto card = PlayerCardData::Instance().GetCard(card_idn)) deck.Add(card);
    }
    BattleData& battle = BattleData::Instance();
    if (!battle.SetupBattleSoulTower2(packet.floor, deck, packet.battle_flags, packet.monster_card_list, supports,
                                      GetSoulTower2DefeatBuffList(packet.floor, true))) {
        return ShowClosed();
    }
    // The selection is cleared after the setup has succeeded; a refused setup keeps it.
    LAST_SELECTED_TOWER_2_CARDIDNS = nullptr;
    battle.LAST_PAGE_ENTER_BATTLE = kTowerPage;
    Shell::Current().LoadPage("PAGE_Battle");
}

SharedRecords<CS_DeckBuffFuctionData> PlayerSoulTowerData::GetSoulTower2DefeatBuffList(int floor,
                                                                                       bool drop_zero) const {
    const auto entry = mPlay_2_Data ? mPlay_2_Data->GetFloorData(floor) : nullptr;
    int defeats = entry ? entry->defeat_count : 0;
    // A configured maximum of 0 or less means no cap.
    if (const int most = Tower2_Config()->max_defeat_buff_count; most > 0) defeats = std::min(defeats, most);
    const auto row = SoulTower2InfoManager::Instance().GetInfoByIntKey(floor);
    // With drop_zero, a floor without defeats gives no list; without it, the caller gets the buffs
    // with their values at 0.
    if (!row || (drop_zero && defeats <= 0)) return nullptr;

    SharedRecords<CS_DeckBuffFuctionData> buffs;
    for (const auto& step : OrEmpty(row->DefeatBuffFunctionList)) {
        // Each step becomes a new record before it is scaled, because scaling the table's own
        // record would add up from call to call. With a value of 0.5, 7 defeats and a maximum of
        // 5, the buff is 2.5.
        const auto buff = Ensured(buffs).Add(MakeShared<CS_DeckBuffFuctionData>(*step));
        buff->func_value *= static_cast<float>(defeats);
    }
    return buffs;
}

}  // namespace zqd

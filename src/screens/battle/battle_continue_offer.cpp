/*
 * Takes a wiped-out player's battle from the defeat scene to either a respawn or a queued finish.
 * Process_BattleContinueCheck freezes play, shows the defeat and opens a popup; from there control
 * passes through callbacks, first the answer, then the account's check of the price, then the
 * servers' replies. A raid is confirmed by the raid server before the game server is asked, while
 * other modes that continue ask the game server directly. A shortage leads to a store whose
 * closing brings the offer back. The price is looked up afresh at each stage from
 * CurrentContinueCount + 1, and mOffer is non-null only while an answer is awaited.
 */
#include "screens/battle/battle_continue_offer.h"

#include <utility>

#include "base/format.h"
#include "battle/battle.h"
#include "battle/card_deck.h"
#include "client/network.h"
#include "client/network_content.h"
#include "client/network_handler.h"
#include "net/packets/battle_action.h"
#include "net/packets/common.h"
#include "net/packets/content_server.h"
#include "net/packets/dungeon.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "screens/battle/battle_actions_controller.h"
#include "screens/battle/battle_effects_controller.h"
#include "screens/battle/battle_finish_playback.h"
#include "screens/battle/battle_flow_controller.h"
#include "screens/battle/battle_hud_controller.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tables/raid_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/battle.h"
#include "ui/requests/shop.h"

namespace zqd {

// The paid continue after the player's deck is wiped out: the offer, the payment and the respawn.

namespace {

bool IsRaid(eBattleMode mode) {
    return mode == eBattleMode::Raid;
}

// The room's raid for a raid battle; 0 in every other mode.
int RaidIdnOf(eBattleMode mode) {
    // A raid whose room data is null also yields 0, because the room is tested before raid_idn is
    // read.
    const Shared<P_RaidRoomEnterData>& room = PlayerRaidData::Instance().RoomData();
    return IsRaid(mode) && room ? room->raid_idn : 0;
}

}  // namespace

Routine BattleContinueOffer::Process_BattleContinueCheck(Shared<BattleAction> action) {
    Model()->CurrentBattleAction = eBattleActionType::BattleContinueCheck;
    BattleData::Instance().UpdateBattleTimeScale(0);
    ChattingManager& chat = ChattingManager::Instance();
    if (chat.IsChattingShow()) chat.Open(false, false, 0);
    PopupManager::Instance().CloseCurrentPopupByName("POPUP_ChattingMacro");

    mParts.hud.Views().ui->HideBattleCardInfo();
    // In this class only G2C_BattleContinueAckHandler clears this flag, so the time spent on the
    // offer stays out of the Time_PlayTotal that a decline reports.
    Model()->Time_PlayTotal_Pause = true;
    mParts.flow.SetTimePause(true);
    mParts.actions.SetBattleClickEnable(false);

    mParts.effects.BattleCameraMoveReset(0.5f);
    mParts.hud.Views().ui->SetAlphaUIMode(1.0f);
    // Kept, so that a continue can play it on.
    mParts.effects.PlayMusic(Model()->BattleMode(), false, false, false);
    if (SaveData::Instance().Vibration()) GameMain::DeviceVibrate();
    mParts.actions.CommandUnSelect();

    SoundManager::Instance().PlayOneShot(PAGE_Battle::eSound::UI_Defeat);
    // One waiter serves both the defeat effect and the raid's boss announcement. The first wait
    // has to end before the second is added, and the release at the bottom must come after both.
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    // CollectDefaultEffects does not list this effect, so it is loaded here; the play call after
    // it then returns the length to wait for.
    mParts.effects.Loader()._LoadEffect("UI_BattleLose", BattleEffectLoader::eBattleEffectType::UI_UnderTop);
    const float endTime = FxParticleCamera::Instance().PlayEffectAll("UI_BattleLose");
    wait->AddWaitTime(endTime);

    while (wait->IsWaitting()) co_await NextFrame();
    // Stands after the wait, so the host is asked only once the defeat effect has run its length.
    mParts.host.CheckFinishedActionProcess({}, true);

    const eBattleMode mode = Model()->BattleMode();
    // Turned off only for a raid whose table row is an instance boss. A raid without room data, or
    // with a raid_idn that has no row, still gets the offer.
    bool offer = true;
    if (IsRaid(mode) && PlayerRaidData::Instance().RoomData()) {
        if (const Ref<UIBattle_UIRaidMode> raid = mParts.hud.Views().ui->RaidMode()) {
            raid->CheckBossAnnounce(wait);
            while (wait->IsWaitting()) co_await NextFrame();
        }
        const Shared<RaidInfo> raidinfo =
            RaidInfoManager::Instance().GetInfoByIntKey(PlayerRaidData::Instance().RoomData()->raid_idn);
        if (raidinfo && raidinfo->ContentType == eRAID_CONTENT_TYPE::InstanceBoss) {
            // An instance boss gets the raid defeat popup in place of the offer, and the battle
            // ends when that popup calls back.
            const auto request = MakeShared<Popup_RaidDefeatProperty>();
            request->m_BattleFinish = Bind(this, [this] { mParts.finish.OnBattleFinished(0, {}); });
            PopupManager::Instance().OpenPopup(request);
            offer = false;
        }
    }
    if (offer) OfferContinue();

    // The action is given back while the popup may still be open. That works because the callbacks
    // hold no reference to it: a decline takes a new one with POP_BattleAction.
    Model()->PUSH_BattleAction(action);
    WaitEventDelegate::Release(wait);
}

// A raid's offer also says how long the party may still be revived, as the defeat after it does: the raid server
// counts that time down for all its players, and answers for them all once it has run out.
void BattleContinueOffer::OfferContinue() {
    // The raid's defeat asks again over an offer left unanswered, which then goes.
    CloseOffer();
    // Prices are looked up by the number of the coming continue: after two continues this asks for
    // the third. Without a price the answer is given as kNo, and the usual decline path follows
    // with no popup.
    const Shared<CS_BattleContinueCostData> cost = Model()->FindContinueData(Model()->CurrentContinueCount + 1);
    if (!cost) return OnContinuePopupCallback(kNo, {});
    const Shared<PopupMessageProperty> offer =
        POPUP_Message::CreatePropertyNoYes("Battle_ContinueMsg", Shared<CS_RewardData>(cost));
    if (IsRaid(Model()->BattleMode())) {
        // Stands in until the first countdown packet overwrites the same field with the time left.
        offer->m_SubBoxText = GlobalData::GetLocalizeText("POPUP_BattleDefeat_Raid_CountDownWaiting");
        HearTimeLeft(true);
    }
    // Has to be set for the countdown to show, since the packet handler drops packets while mOffer
    // is null; CloseOffer also finds the popup through it.
    mOffer = offer;
    POPUP_Message::OpenPopupProperty(offer, Bind(this, &BattleContinueOffer::OnContinuePopupCallback));
}

void BattleContinueOffer::HearTimeLeft(bool hear) {
    // Keeps the handler registered at most once and makes a repeated stop harmless, as when an
    // offer outside a raid closes without having listened.
    if (mHearsTimeLeft == hear) return;
    mHearsTimeLeft = hear;
    // Bound anew on each call, so removal relies on two bindings of the same object and method
    // being equal.
    const auto handler = Bind(this, &BattleContinueOffer::CS2C_RaidBattleRewardTimeNotifyHandler);
    if (hear) {
        NetworkHandler::Instance().Add_CS2C_Handler(handler);
    } else {
        NetworkHandler::Instance().Remove_CS2C_Handler(handler);
    }
}

void BattleContinueOffer::CS2C_RaidBattleRewardTimeNotifyHandler(const CS2C_RaidBattleRewardTimeNotify& packet) {
    // A packet that arrives after the answer, or that belongs to another timer, changes nothing.
    if (!mOffer || packet.timer_type != eRaidRewardTimerType::WaitingContinue) return;
    mOffer->m_SubBoxText =
        GlobalData::GetLocalizeText("POPUP_BattleDefeat_Raid_CountDown", static_cast<int>(packet.remain_time));
}

bool BattleContinueOffer::IsOffered() const {
    // The model is tested first, so without a battle the answer is simply false.
    return Model() && !mParts.flow.IsFinished() && Model()->IsContinueAvailable();
}

void BattleContinueOffer::CloseOffer() {
    HearTimeLeft(false);
    // mOffer is emptied and the callback removed before the popup closes; otherwise the closing
    // could come back as an answer and queue a defeat that the player did not choose.
    const Shared<PopupMessageProperty> offer = std::exchange(mOffer, nullptr);
    if (!offer) return;
    offer->m_Callback = {};
    PopupManager::Instance().ClosePopupOf(offer);
}

void BattleContinueOffer::OnContinuePopupCallback(int button, const ValueList& /*params*/) {
    HearTimeLeft(false);
    mOffer = nullptr;
    // Looked up again because the answer may come from the raid defeat panel, with no offer from
    // OfferContinue before it.
    const Shared<CS_BattleContinueCostData> cost = Model()->FindContinueData(Model()->CurrentContinueCount + 1);
    // When the check returns true, OnContinueEnoughCheckCallback carries on. A no, a yes without a
    // price and a check that returns false all end as a decline.
    if (button == kYes && cost &&
        PlayerData::Instance().CheckEnoughReward(cost, Bind(this, &BattleContinueOffer::OnContinueEnoughCheckCallback),
                                                 ePointMixDisableContents::BattleContinue, true))
        return;
    OnDoNotContinue();
}

void BattleContinueOffer::OnDoNotContinue() {
    // With a server side no finish is queued locally; the respawn in G2C_BattleContinueAckHandler
    // keeps the same rule.
    if (Model()->WithServerSide()) return;
    const Shared<BattleAction> finish = Model()->POP_BattleAction();
    finish->action_type = eBattleActionType::BattleFinished;
    finish->floatValue = Model()->Time_PlayTotal;
    finish->owner_battle_index = Model()->GetPlayerDeck_1()->m_BattleIndex;
    finish->intValue = static_cast<int>(eBATTLE_FORCED_FINISHED_REASON::AllDead);
    Model()->AddBattleAction(finish, false);
}

void BattleContinueOffer::OnContinueEnoughCheckCallback(int button, const ValueList& /*params*/) {
    const eBattleMode mode = Model()->BattleMode();
    if (button != kYes) {
        const Shared<CS_BattleContinueCostData> cost = Model()->FindContinueData(Model()->CurrentContinueCount + 1);
        const delegatePopupCallback on_close = Bind(this, &BattleContinueOffer::OnStoreClose);
        // Any answer but kYes is treated as a shortage, and the price's currency picks the store.
        // A price that is gone becomes None and so ends as a decline, as does a currency without a
        // store here.
        switch (cost ? cost->reward_type : eREWARD_TYPE::None) {
            case eREWARD_TYPE::SP: PopupManager::Instance().OpenPopup("POPUP_PurchaseSP", on_close); return;
            case eREWARD_TYPE::Gold: PopupManager::Instance().OpenPopup("POPUP_PurchaseGold", on_close); return;
            case eREWARD_TYPE::Gem:
            case eREWARD_TYPE::BlueGem: PopupManager::Instance().OpenPopup("POPUP_GemStore", on_close); return;
            default: OnDoNotContinue(); return;
        }
    }
    if (mode == eBattleMode::Arena || mode == eBattleMode::PvPBattle || mode == eBattleMode::ArenaLab) return;
    if (IsRaid(mode)) {
        // First of two steps for a raid: CS2C_BattleContinueAck sends the game server's request
        // only after this one succeeds.
        C2CS_BattleContinue request;
        request.battle_mode = mode;
        request.raid_key = PlayerRaidData::Instance().RaidKey();
        request.is_continue = true;
        NetworkContent::Instance().Ask(request, eContentServerFlags::Raid,
                                       Bind(this, &BattleContinueOffer::CS2C_BattleContinueAck));
        return;
    }
    C2G_BattleContinue request;
    request.battle_mode = mode;
    // The dungeon and the number of the coming continue: dungeon 205 with none used so far gives
    // "205/1".
    request.args = Format("{0}/{1}", Model()->DungeonIDN, Model()->CurrentContinueCount + 1);
    Network::Instance().Ask(request, Bind(this, &BattleContinueOffer::G2C_BattleContinueAckHandler));
}

void BattleContinueOffer::OnStoreClose(int /*button*/, const ValueList& /*params*/) {
    // Runs whether or not something was bought, so the player can pay now, visit the store again
    // or decline.
    OfferContinue();
}

void BattleContinueOffer::CS2C_BattleContinueAck(const zqd::CS2C_BattleContinueAck& packet) {
    // A refusal only shows the alarm: nothing is sent to the game server and no defeat is queued
    // here.
    if (!packet.is_success) {
        AlarmManager::Instance().Show("Battle_ContinueFaild");
        return;
    }
    if (!packet.is_continue) return;
    const eBattleMode mode = Model()->BattleMode();
    // The yes may have come from the raid defeat panel, which would otherwise stay open over the
    // continued battle.
    if (IsRaid(mode)) PopupManager::Instance().CloseCurrentPopupByName("POPUP_BattleDefeat");
    C2G_BattleContinue request;
    request.battle_mode = mode;
    // Same shape as the dungeon's request, with the raid in front: raid 30 after one continue
    // gives "30/2".
    request.args = Format("{0}/{1}", RaidIdnOf(mode), Model()->CurrentContinueCount + 1);
    Network::Instance().Ask(request, Bind(this, &BattleContinueOffer::G2C_BattleContinueAckHandler));
}

void BattleContinueOffer::G2C_BattleContinueAckHandler(const G2C_BattleContinueAck& /*packet*/) {
    if (Model()->WithServerSide()) return;
    // The clock stopped by Process_BattleContinueCheck runs again before the cards return.
    Model()->Time_PlayTotal_Pause = false;
    Model()->Respawn();
}

}  // namespace zqd

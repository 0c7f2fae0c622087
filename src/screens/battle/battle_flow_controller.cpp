/*
 * Holds the state of one battle on its page and builds the parts that play it out. Four static
 * predicates sort the modes, and DoPause asks two of them before it lets a pause through. Some
 * parts are built on others by dereferencing their pointers, so the order of the Attach calls
 * matters: wave before event playback, finish playback before the result replies and the continue
 * offer, and the step rewards after the finish playback and the replies. The remaining methods
 * work on the flags, the second counter and the battle stored by SetBattle.
 */
#include "screens/battle/battle_flow_controller.h"

#include "base/checked.h"
#include "base/enum.h"
#include "battle/battle.h"
#include "net/packets/battle_action.h"
#include "screens/battle/page_battle.h"

namespace zqd {

bool BattleFlowController::IsServerDriven(eBattleMode mode) {
    return mode == eBattleMode::Arena || mode == eBattleMode::Raid || mode == eBattleMode::PvPBattle ||
           mode == eBattleMode::ArenaLab;
}

// RaidGuildCrackBoss is networked without being server-driven, so DoPause still lets it pause.
bool BattleFlowController::IsNetworked(eBattleMode mode) {
    return IsServerDriven(mode) || mode == eBattleMode::RaidGuildCrackBoss;
}

// Raid is the one server-driven mode that is left out here.
bool BattleFlowController::IsArenaServer(eBattleMode mode) {
    return mode == eBattleMode::Arena || mode == eBattleMode::PvPBattle || mode == eBattleMode::ArenaLab;
}

bool BattleFlowController::IsPlayTimePaused(eBattleMode mode) {
    return mode == eBattleMode::EventDungeon || mode == eBattleMode::SoulTower || mode == eBattleMode::SoulTower2;
}

void BattleFlowController::AttachWavePlayback(BattleActionsController& actions, BattleCardsController& cards,
                                              BattleEffectsController& effects, BattleHudController& hud,
                                              BattleWavePlayback::Host& host) {
    mWavePlayback =
        std::make_unique<BattleWavePlayback>(BattleWavePlayback::Parts{{*this, actions, cards, effects, hud}, host});
}

void BattleFlowController::AttachFinishPlayback(BattleActionsController& actions, BattleCardsController& cards,
                                                BattleEffectsController& effects, BattleHudController& hud,
                                                BattleFinishPlayback::Host& host) {
    mFinishPlayback = std::make_unique<BattleFinishPlayback>(
        BattleFinishPlayback::Parts{{*this, actions, cards, effects, hud}, host});
}

// Needs AttachFinishPlayback first, since the pointer is dereferenced here.
void BattleFlowController::AttachResultReplies(BattleCardsController& cards) {
    mResultReplies = std::make_unique<BattleResultReplies>(BattleResultReplies::Parts{*this, cards, *mFinishPlayback});
}

void BattleFlowController::AttachEventPlayback(BattleActionsController& actions, BattleCardsController& cards,
                                               BattleEffectsController& effects, BattleHudController& hud,
                                               BattleEventPlayback::Host& host) {
    mEventPlayback = std::make_unique<BattleEventPlayback>(
        BattleEventPlayback::Parts{{*this, actions, cards, effects, hud}, *mWavePlayback, host});
}

void BattleFlowController::AttachContinueOffer(BattleActionsController& actions, BattleCardsController& cards,
                                               BattleEffectsController& effects, BattleHudController& hud,
                                               BattleContinueOffer::Host& host) {
    mContinueOffer = std::make_unique<BattleContinueOffer>(
        BattleContinueOffer::Parts{{*this, actions, cards, effects, hud}, *mFinishPlayback, host});
}

void BattleFlowController::AttachStepRewards(BattleActionsController& actions, BattleCardsController& cards,
                                             BattleEffectsController& effects, BattleHudController& hud,
                                             BattleStepRewards::Host& host) {
    mStepRewards = std::make_unique<BattleStepRewards>(
        BattleStepRewards::Parts{{*this, actions, cards, effects, hud}, *mResultReplies, *mFinishPlayback, host});
}

// The pause itself, the page's begin, the win and finish flags, the second counter and the cached
// mode name keep their values.
void BattleFlowController::ResetForSetUp() {
    mPauseExitType = eBattlePauseMenuType::Continue;
    mBattleBegin = false;
    mTimePause = false;
    mActionPause = false;
}

void BattleFlowController::DoPause(bool is_pause) {
    if (!mBattle) return;
    const eBattleMode mode = mBattle->BattleMode();
    if (IsServerDriven(mode)) return;
    mIsPause = is_pause;
    // In other modes the battle's own flag is left alone, and only mIsPause tells of the pause.
    if (IsPlayTimePaused(mode)) mBattle->Time_PlayTotal_Pause = is_pause;
}

// Frames of 0.4 s add up to 0.4, 0.8 and 1.2, so the third returns true and the count restarts at
// 0. One frame of 2.5 s also gives a single true.
bool BattleFlowController::CountOneSecond(float deltaTime) {
    tmp_one_seconds += deltaTime;
    if (tmp_one_seconds < 1.f) return false;
    tmp_one_seconds = 0;
    return true;
}

std::string BattleFlowController::GetLoadingParam(const Shared<Battle>& prepared) {
    if (_tmpLoadingParam.empty()) {
        if (prepared) _tmpLoadingParam = EnumName(prepared->BattleMode());
        // Comes second so that the battle in play wins over the prepared one. With neither, the
        // name stays empty and the next call tries again.
        if (mBattle) _tmpLoadingParam = EnumName(mBattle->BattleMode());
    }
    return _tmpLoadingParam;
}

// Needs a battle, and an index that fits into 0 to 255. The play time and the reason travel in the
// action's general float and int fields.
void BattleFlowController::QueuePauseExitFinish(int own_battle_index) {
    const Shared<BattleAction> action = mBattle->POP_BattleAction();
    action->action_type = eBattleActionType::BattleFinished;
    action->owner_battle_index = Narrow<uint8_t>(own_battle_index);
    action->floatValue = mBattle->Time_PlayTotal;
    action->intValue = static_cast<int32_t>(eBATTLE_FORCED_FINISHED_REASON::PauseExit);
    mBattle->AddBattleAction(action, false);
}

}  // namespace zqd

#pragma once

#include <memory>
#include <string>

#include "base/ref.h"
#include "base/shared.h"
#include "screens/battle/battle_continue_offer.h"
#include "screens/battle/battle_event_playback.h"
#include "screens/battle/battle_finish_playback.h"
#include "screens/battle/battle_result_replies.h"
#include "screens/battle/battle_step_rewards.h"
#include "screens/battle/battle_wave_playback.h"

namespace zqd {

enum class eBattleMode : uint8_t;
enum class eBattlePauseMenuType : int32_t;

// The course of one battle on its page: the battle that the page took, whether it has begun, what holds it (the pause,
// the time pause of a playback, the action pause), how the player left it and how it ended, and the classes of modes
// by which the page behaves.
class BattleFlowController : public Trackable {
public:
    // The battle server ticks the model and sends the actions.
    static bool IsServerDriven(eBattleMode mode);
    // The battle server's lasting handlers and the battle chat are the page's.
    static bool IsNetworked(eBattleMode mode);
    // The arena's content server is the battle server.
    static bool IsArenaServer(eBattleMode mode);
    // A pause stops the battle's play-time clock too.
    static bool IsPlayTimePaused(eBattleMode mode);

    // The playback of the battle's steps, made once the other controllers and the page's host are there; it works on
    // this controller's course of the battle.
    void AttachWavePlayback(BattleActionsController& actions, BattleCardsController& cards,
                            BattleEffectsController& effects, BattleHudController& hud, BattleWavePlayback::Host& host);
    BattleWavePlayback& WavePlayback() { return *mWavePlayback; }
    const BattleWavePlayback& WavePlayback() const { return *mWavePlayback; }
    // The playback of the finish and where the battle ends, made as the wave playback is.
    void AttachFinishPlayback(BattleActionsController& actions, BattleCardsController& cards,
                              BattleEffectsController& effects, BattleHudController& hud,
                              BattleFinishPlayback::Host& host);
    BattleFinishPlayback& FinishPlayback() { return *mFinishPlayback; }
    // The result replies and finish notices, whose popups end in the finish playback; made after it.
    void AttachResultReplies(BattleCardsController& cards);
    BattleResultReplies& ResultReplies() { return *mResultReplies; }
    // The playback of phases, announcements and battle events, which kills a phase's deck through the wave playback;
    // made after it.
    void AttachEventPlayback(BattleActionsController& actions, BattleCardsController& cards,
                             BattleEffectsController& effects, BattleHudController& hud,
                             BattleEventPlayback::Host& host);
    BattleEventPlayback& EventPlayback() { return *mEventPlayback; }
    // The paid continue after a defeat, which ends an instance boss's battle through the finish playback; made after
    // it.
    void AttachContinueOffer(BattleActionsController& actions, BattleCardsController& cards,
                             BattleEffectsController& effects, BattleHudController& hud,
                             BattleContinueOffer::Host& host);
    BattleContinueOffer& ContinueOffer() { return *mContinueOffer; }
    // An offer of the continue that is open, taken away unanswered; none is made before the continue offer.
    void CloseContinueOffer() {
        if (mContinueOffer) mContinueOffer->CloseOffer();
    }
    // The drops and step rewards, which open the raid's result with the result replies' meters and end the battle
    // through the finish playback; made after both.
    void AttachStepRewards(BattleActionsController& actions, BattleCardsController& cards,
                           BattleEffectsController& effects, BattleHudController& hud, BattleStepRewards::Host& host);
    BattleStepRewards& StepRewards() { return *mStepRewards; }

    const Shared<Battle>& GetBattle() const { return mBattle; }
    void SetBattle(Shared<Battle> battle) { mBattle = std::move(battle); }

    // --- The flags ---
    // From the begin until the finish's playback.
    bool BattleBegun() const { return mBattleBegin; }
    void SetBattleBegin(bool value) { mBattleBegin = value; }
    // The framework has begun the page.
    bool PageBegun() const { return mPageBegun; }
    void SetPageBegun(bool value) { mPageBegun = value; }
    // Nothing ticks and nothing is played back.
    bool IsPause() const { return mIsPause; }
    void SetIsPause(bool value) { mIsPause = value; }
    // The model and the decks stand still while a playback runs.
    bool TimePause() const { return mTimePause; }
    void SetTimePause(bool value) { mTimePause = value; }
    // The card views hold their queued card actions.
    bool ActionPause() const { return mActionPause; }
    void SetActionPause(bool value) { mActionPause = value; }
    eBattlePauseMenuType PauseExitType() const { return mPauseExitType; }
    void SetPauseExitType(eBattlePauseMenuType value) { mPauseExitType = value; }
    // After the finish playback: whether the player won, as the finish decided it.
    bool IsWin() const { return mIsWin; }
    void SetIsWin(bool value) { mIsWin = value; }
    bool IsFinished() const { return mIsFinished; }
    void SetIsFinished(bool value) { mIsFinished = value; }

    // --- The course ---
    // What the set-up starts from: no pause exit, not begun, nothing held.
    void ResetForSetUp();
    // The pause of the pause menu: none in a server-driven mode, which the server plays on.
    void DoPause(bool is_pause);
    // Adds a frame's time and returns whether a second is full; the remainder is dropped, as a second begins at the
    // sync.
    bool CountOneSecond(float deltaTime);
    // The mode's name, worked out once for the page.
    std::string GetLoadingParam(const Shared<Battle>& prepared);
    // The local finish of a battle left from the pause menu, for the own deck of this battle index.
    void QueuePauseExitFinish(int own_battle_index);

private:
    std::unique_ptr<BattleWavePlayback> mWavePlayback;
    std::unique_ptr<BattleFinishPlayback> mFinishPlayback;
    std::unique_ptr<BattleResultReplies> mResultReplies;
    std::unique_ptr<BattleEventPlayback> mEventPlayback;
    std::unique_ptr<BattleContinueOffer> mContinueOffer;
    std::unique_ptr<BattleStepRewards> mStepRewards;
    Shared<Battle> mBattle;
    bool mBattleBegin = false;
    bool mPageBegun = false;
    bool mIsPause = false;
    bool mTimePause = false;
    bool mActionPause = false;
    eBattlePauseMenuType mPauseExitType{};
    bool mIsWin = false;
    bool mIsFinished = false;
    float tmp_one_seconds = 0;
    std::string _tmpLoadingParam;
};

}  // namespace zqd

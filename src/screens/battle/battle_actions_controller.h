#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/ref.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/vector.h"
#include "screens/battle/battle_command_input.h"
#include "screens/battle/battle_fire_playback.h"
#include "screens/battle/battle_turn_playback.h"
#include "tables/skill_enums.h"

namespace zqd {

class ActiveSkillBase;
class Battle;
class BattleCardsController;
class BattleEffectsController;
class BattleFlowController;
class BattleHudController;
class Camera;
class UIBattle_Card;
class UIBattle_Command;
class UIBattle_TargetCurve;
struct BattleAction;

// What the battle plays and what the player commands: the queue of playback routines, one running at a time, and the
// state of a command being chosen: the active card, the chosen command, the aimed cards, the input gates and the
// target curves that the frame draws.
class BattleActionsController : public Trackable {
public:
    // What the target curves draw each frame.
    struct TargetCurveInfo {
        bool m_Draw = false;
        Vector3 m_BeginPosition;
        std::optional<List<Vector3>> m_EndPositions;

        void ChangeEndPosition(Vector3 vpos);
    };

    using MakeProcess = Delegate<Routine(const Shared<BattleAction>&)>;

    // The deck views on which targets are chosen.
    explicit BattleActionsController(Ref<BattleCardsController> cards);

    // --- The playback routines ---
    // The playback of a card's turn, made once the other controllers and the page's host are there; it works on
    // this controller and its deck views.
    void AttachTurnPlayback(BattleFlowController& flow, BattleEffectsController& effects, BattleHudController& hud,
                            BattleTurnPlayback::Host& host);
    BattleTurnPlayback& TurnPlayback() { return *mTurnPlayback; }
    // The handlers of commands, touches on cards and the background, the automatic fire and automatic play; they
    // work on this controller's command state.
    void AttachCommandInput(BattleFlowController& flow, BattleEffectsController& effects, BattleHudController& hud,
                            BattleCommandInput::Host& host);
    BattleCommandInput& CommandInput() { return *mCommandInput; }
    // The playback of a fired attack, defence or skill, made as the turn playback is.
    void AttachFirePlayback(BattleFlowController& flow, BattleEffectsController& effects, BattleHudController& hud,
                            BattleFirePlayback::Host& host);
    BattleFirePlayback& FirePlayback() { return *mFirePlayback; }

    // --- The playback queue ---
    // Queues a routine for each of the model's actions, up to a finish, and empties the model's list; returns whether
    // there were any.
    bool CollectBattleAction(Battle& battle, const MakeProcess& make);
    // Steps the current routine; one that has ended lets the next take its first step at once.
    void StepPlayback();
    void EnqueueActionProcess(Routine routine);
    bool HasActionProcess() const;
    bool IsQueueEmpty() const { return mActionProcessQueue.IsEmpty(); }

    // --- The command and its targets ---
    // The legal targets of a command of the owner, on the side that its target type names; returns the aimed card.
    Ref<UIBattle_Card> TargetSelectionActive(Ref<UIBattle_Card> owner, eSKILL_TARGET_TYPE type,
                                             const Shared<ActiveSkillBase>& skill);
    void TargetSelection_Draw(Vector3 beginPos, Vector3 targetPos);
    void TargetSelection_Draw(Vector3 beginPos, const List<Vector3>& targetPositions);
    // Drops the command and its targets and closes the gates of a command window.
    void CommandUnSelect();
    // Takes back the chosen command but keeps the window open.
    void CancelCommand();
    // The sides swapped: the last target type turns with them, and no card stays aimed.
    void SwapTargetSides();
    void ForgetTargets();

    const Ref<UIBattle_Card>& ActiveCard() const { return mActiveCard; }
    void SetActiveCard(Ref<UIBattle_Card> card) { mActiveCard = std::move(card); }
    const Ref<UIBattle_Command>& SelectedCommand() const { return mSelectedCommand; }
    void SetSelectedCommand(Ref<UIBattle_Command> command) { mSelectedCommand = std::move(command); }
    const Ref<UIBattle_Card>& TargetedCard() const { return mTargetedCard; }
    void SetTargetedCard(Ref<UIBattle_Card> card) { mTargetedCard = std::move(card); }
    const Ref<UIBattle_Card>& EnemyTargetedCard() const { return mEnemyTargetedCard; }
    void SetEnemyTargetedCard(Ref<UIBattle_Card> card) { mEnemyTargetedCard = std::move(card); }
    eSKILL_TARGET_TYPE LastTargetType() const { return mLastTargetType; }
    bool TargetedCardAll() const { return mTargetedCardAll; }

    // --- The input gates; playback routines close and open them ---
    // A command window open to the player: commands, targets, the background and the cards take touches.
    void OpenCommandWindow();
    // A command window being prepared: no command and no target is taken yet.
    void HoldCommandWindow();
    bool BattleClickEnable() const { return mBattleClickEnable; }
    void SetBattleClickEnable(bool value) { mBattleClickEnable = value; }
    bool BackgroundClickEnable() const { return mBackgroundClickEnable; }
    void SetBackgroundClickEnable(bool value) { mBackgroundClickEnable = value; }
    bool CardSelectEnable() const { return mCardSelectEnable; }
    void SetCardSelectEnable(bool value) { mCardSelectEnable = value; }
    bool TargetCardSelectEnable() const { return mTargetCardSelectEnable; }
    void SetTargetCardSelectEnable(bool value) { mTargetCardSelectEnable = value; }
    bool CommandSelectEnable() const { return mCommandSelectEnable; }
    void SetCommandSelectEnable(bool value) { mCommandSelectEnable = value; }

    // --- The target curves ---
    // The template's curve and copies of it, drawn by the battle camera over the board.
    void SetupTargetCurves(const Ref<UIBattle_TargetCurve>& source, int render_queue, const Ref<Camera>& camera,
                           int layer);
    void UnInitTargetCurves();
    void DrawTargetCurves();
    void HideTargetCurves() { mTargetCurveInfo.m_Draw = false; }
    // The aim moved to another card of the side.
    void ChangeTargetCurveEnd(Vector3 vpos) { mTargetCurveInfo.ChangeEndPosition(vpos); }
    const TargetCurveInfo& CurveInfo() const { return mTargetCurveInfo; }

    // --- Automatic play of the card that waits for the player ---
    // Keeps the handle of the started routine, so that a later choice or the page's end stops it.
    void SetAutoFire(Routine routine) { mAutoFire = std::move(routine); }
    void StopAutoFire() { mAutoFire.Stop(); }

private:
    Ref<BattleCardsController> mCards;
    std::unique_ptr<BattleTurnPlayback> mTurnPlayback;
    std::unique_ptr<BattleCommandInput> mCommandInput;
    std::unique_ptr<BattleFirePlayback> mFirePlayback;

    Routine mActionProcess;
    List<Routine> mActionProcessQueue;

    Ref<UIBattle_Card> mActiveCard;
    Ref<UIBattle_Card> mTargetedCard;
    Ref<UIBattle_Card> mPrevTargetedCard;
    Ref<UIBattle_Card> mEnemyTargetedCard;
    Ref<UIBattle_Card> mPrevEnemyTargetedCard;
    eSKILL_TARGET_TYPE mLastTargetType = eSKILL_TARGET_TYPE::None;
    bool mTargetedCardAll = false;
    Ref<UIBattle_Command> mSelectedCommand;

    bool mBattleClickEnable = true;
    bool mBackgroundClickEnable = false;
    bool mCardSelectEnable = false;
    bool mTargetCardSelectEnable = false;
    bool mCommandSelectEnable = false;

    List<Ref<UIBattle_TargetCurve>> mTargetCurveList;
    TargetCurveInfo mTargetCurveInfo;
    Routine mAutoFire;
};

}  // namespace zqd

/*
 * Keeps the state between choosing a command and watching its outcome: the targeted cards, the
 * open inputs, the target curves and the waiting action routines. Battle actions become routines
 * in list order, which are queued and stepped one after another. Choosing a target type lets both
 * decks update their marking and stores the chosen card, so that a later choice can start from it.
 * Curve positions are stored by one call and drawn by another, and each new target selection
 * clears them.
 */
#include "screens/battle/battle_actions_controller.h"

#include "base/format.h"
#include "battle/battle.h"
#include "net/packets/battle_action.h"
#include "screens/battle/battle_cards_controller.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_target_curve.h"

namespace zqd {

namespace {

constexpr int kTargetCurveCount = 5;

// Mirrors a target type to the other side, so `Friend_All` becomes `Enemy_All`. Types without a
// side, such as `Self`, stay as they are.
eSKILL_TARGET_TYPE SwappedSide(eSKILL_TARGET_TYPE type) {
    switch (type) {
        case eSKILL_TARGET_TYPE::Friend: return eSKILL_TARGET_TYPE::Enemy;
        case eSKILL_TARGET_TYPE::Friend_All: return eSKILL_TARGET_TYPE::Enemy_All;
        case eSKILL_TARGET_TYPE::Enemy: return eSKILL_TARGET_TYPE::Friend;
        case eSKILL_TARGET_TYPE::Enemy_All: return eSKILL_TARGET_TYPE::Friend_All;
        default: return type;
    }
}

}  // namespace

// Moves only the first end, and does nothing while no end is set. An end equal to the beginning is
// raised, so a curve from y 1.0 to the same point ends at 1.2 and keeps some length.
void BattleActionsController::TargetCurveInfo::ChangeEndPosition(Vector3 vpos) {
    if (!m_EndPositions || m_EndPositions->IsEmpty()) return;
    if (vpos == m_BeginPosition) vpos.y += 0.2f;
    (*m_EndPositions)[0] = vpos;
}

BattleActionsController::BattleActionsController(Ref<BattleCardsController> cards) : mCards(std::move(cards)) {}

// This and the two attach methods below need a live cards controller, since `mCards` is
// dereferenced. Attaching again replaces the earlier object.
void BattleActionsController::AttachTurnPlayback(BattleFlowController& flow, BattleEffectsController& effects,
                                                 BattleHudController& hud, BattleTurnPlayback::Host& host) {
    mTurnPlayback = std::make_unique<BattleTurnPlayback>(
        BattleTurnPlayback::Parts{{flow, *this, *mCards.Get(), effects, hud}, host});
}

void BattleActionsController::AttachCommandInput(BattleFlowController& flow, BattleEffectsController& effects,
                                                 BattleHudController& hud, BattleCommandInput::Host& host) {
    mCommandInput = std::make_unique<BattleCommandInput>(
        BattleCommandInput::Parts{{flow, *this, *mCards.Get(), effects, hud}, host});
}

void BattleActionsController::AttachFirePlayback(BattleFlowController& flow, BattleEffectsController& effects,
                                                 BattleHudController& hud, BattleFirePlayback::Host& host) {
    mFirePlayback = std::make_unique<BattleFirePlayback>(
        BattleFirePlayback::Parts{{flow, *this, *mCards.Get(), effects, hud}, host});
}

// --- The playback queue ---

bool BattleActionsController::CollectBattleAction(Battle& battle, const MakeProcess& make) {
    List<Shared<BattleAction>>& actions = battle.BattleActionList();
    if (actions.IsEmpty()) return false;
    // A handler may add to the list while a routine is made, so its length is read at each step.
    for (int i = 0; i < actions.Count(); ++i) {
        // Holds its own share of the action, because a handler that adds to the list may move the
        // elements and leave a reference dangling.
        const Shared<BattleAction> action = actions[i];
        // An empty routine means that the action has nothing to play, so it takes no place in the
        // queue.
        if (Routine routine = make(action)) mActionProcessQueue.Add(std::move(routine));
        // The finishing action is still queued, but those behind it are not, and the clearing
        // below drops them.
        if (action->action_type == eBattleActionType::BattleFinished) break;
    }
    battle.ClearActions();
    return true;
}

// Steps the current routine and, if that has ended, starts the next one in the same call, so no
// step is lost between two actions. With A, B and C in line, the call in which A ends also steps
// B. If B ends at once too, C waits for the next call.
void BattleActionsController::StepPlayback() {
    if (mActionProcess && mActionProcess.Step()) return;
    if (!mActionProcessQueue.IsEmpty()) {
        mActionProcess = mActionProcessQueue.TakeFirst();
        if (mActionProcess.Step()) return;
    }
    mActionProcess = nullptr;
}

void BattleActionsController::EnqueueActionProcess(Routine routine) {
    mActionProcessQueue.Add(std::move(routine));
}

// Routines that are still waiting count too, so this stays true between the end of one and the
// start of the next.
bool BattleActionsController::HasActionProcess() const {
    return !mActionProcess.IsDone() || !mActionProcessQueue.IsEmpty();
}

// --- The command and its targets ---

Ref<UIBattle_Card> BattleActionsController::TargetSelectionActive(Ref<UIBattle_Card> owner, eSKILL_TARGET_TYPE type,
                                                                  const Shared<ActiveSkillBase>& skill) {
    // Each side keeps its last target. A set target is saved, and an unset one is restored from
    // the save. If card A was targeted and the deck then answered with none, the next call starts
    // from A again.
    if (mTargetedCard) {
        mPrevTargetedCard = mTargetedCard;
    } else {
        mTargetedCard = mPrevTargetedCard;
    }
    if (mEnemyTargetedCard) {
        mPrevEnemyTargetedCard = mEnemyTargetedCard;
    } else {
        mEnemyTargetedCard = mPrevEnemyTargetedCard;
    }
    mLastTargetType = type;
    mTargetedCardAll = false;
    // All curves are switched off first, because the new selection may use fewer of them than the
    // last one.
    for (const Ref<UIBattle_TargetCurve>& curve : mTargetCurveList) curve->Activate(false);
    mTargetCurveInfo.m_Draw = false;
    mTargetCurveInfo.m_EndPositions.reset();

    const Ref<UIBattle_Deck> self_view = mCards->GetSelfDeck();
    const Ref<UIBattle_Deck> enemy_view = mCards->GetEnemyDeck();
    switch (type) {
        case eSKILL_TARGET_TYPE::Friend:
        case eSKILL_TARGET_TYPE::Friend_All:
            // The opposite deck is given `None`, so that only one side offers targets.
            enemy_view->TargetSelectionActive(eSKILL_TARGET_TYPE::None, owner, skill, nullptr);
            // The remembered card is passed in as the starting choice, and the deck's answer
            // replaces it, even when that is none.
            mTargetedCard = self_view->TargetSelectionActive(type, owner, skill, mTargetedCard);
            mTargetCardSelectEnable = true;
            return mTargetedCard;
        case eSKILL_TARGET_TYPE::Enemy:
        case eSKILL_TARGET_TYPE::Enemy_All:
            self_view->TargetSelectionActive(eSKILL_TARGET_TYPE::None, owner, skill, nullptr);
            mEnemyTargetedCard = enemy_view->TargetSelectionActive(type, owner, skill, mEnemyTargetedCard);
            mTargetCardSelectEnable = true;
            return mEnemyTargetedCard;
        case eSKILL_TARGET_TYPE::Self:
            enemy_view->TargetSelectionActive(eSKILL_TARGET_TYPE::None, owner, skill, nullptr);
            // No earlier card is passed, since the owner alone decides this target. The gate for
            // choosing a target card is left as it was.
            mTargetedCard = self_view->TargetSelectionActive(eSKILL_TARGET_TYPE::Self, owner, skill, nullptr);
            return mTargetedCard;
        // Without a target type both decks get `None`, and the result is null. The remembered
        // cards stay, so a later selection can take them up again. Two decks must exist by now.
        default: {
            const List<Ref<UIBattle_Deck>>& decks = mCards->Decks();
            decks[0]->TargetSelectionActive(eSKILL_TARGET_TYPE::None, owner, skill, nullptr);
            decks[1]->TargetSelectionActive(eSKILL_TARGET_TYPE::None, owner, skill, nullptr);
            return nullptr;
        }
    }
}

void BattleActionsController::TargetSelection_Draw(Vector3 beginPos, Vector3 targetPos) {
    mTargetCurveInfo.m_Draw = true;
    mTargetCurveInfo.m_BeginPosition = beginPos;
    // A card that aims at itself gets a curve that ends a little above it.
    if (targetPos == beginPos) targetPos.y += 0.2f;
    mTargetCurveInfo.m_EndPositions = List<Vector3>{targetPos};
}

void BattleActionsController::TargetSelection_Draw(Vector3 beginPos, const List<Vector3>& targetPositions) {
    // An empty list leaves the stored curve and the all-targets mark unchanged.
    if (targetPositions.IsEmpty()) return;
    mTargetedCardAll = true;
    mTargetCurveInfo.m_Draw = true;
    mTargetCurveInfo.m_BeginPosition = beginPos;
    mTargetCurveInfo.m_EndPositions = targetPositions;
}

// Works with or without a selected command. It closes the command, background and target gates but
// leaves `mCardSelectEnable` alone, and the remembered targets survive for the next command.
void BattleActionsController::CommandUnSelect() {
    if (mSelectedCommand) mSelectedCommand->SetSelected(false, true);
    mSelectedCommand = nullptr;
    TargetSelectionActive(nullptr, eSKILL_TARGET_TYPE::None, nullptr);
    mCommandSelectEnable = false;
    mBackgroundClickEnable = false;
    mTargetCardSelectEnable = false;
    mActiveCard = nullptr;
    mTargetedCardAll = false;
    mTargetCurveInfo.m_Draw = false;
}

// Needs a selected command, which is used without a test. Unlike `CommandUnSelect` it keeps the
// input gates and the active card, so another command can be picked right away.
void BattleActionsController::CancelCommand() {
    mSelectedCommand->SetSelected(false, true);
    TargetSelectionActive(nullptr, eSKILL_TARGET_TYPE::None, nullptr);
    mSelectedCommand = nullptr;
}

// The saved cards are cleared along with the current ones, because `TargetSelectionActive` would
// otherwise bring back a target from before the swap.
void BattleActionsController::SwapTargetSides() {
    mLastTargetType = SwappedSide(mLastTargetType);
    mTargetedCard = nullptr;
    mEnemyTargetedCard = nullptr;
    mPrevTargetedCard = nullptr;
    mPrevEnemyTargetedCard = nullptr;
}

// Clears both the current and the saved cards for the same reason as the swap, but keeps the last
// target type.
void BattleActionsController::ForgetTargets() {
    mTargetedCard = nullptr;
    mPrevTargetedCard = nullptr;
    mEnemyTargetedCard = nullptr;
    mPrevEnemyTargetedCard = nullptr;
}

// --- The input gates ---

void BattleActionsController::OpenCommandWindow() {
    mCommandSelectEnable = true;
    mTargetCardSelectEnable = true;
    mBackgroundClickEnable = true;
    mCardSelectEnable = true;
}

// Closes only two of the four gates that `OpenCommandWindow` opens; card selection and background
// clicks keep their state.
void BattleActionsController::HoldCommandWindow() {
    mCommandSelectEnable = false;
    mTargetCardSelectEnable = false;
}

// --- The target curves ---

void BattleActionsController::SetupTargetCurves(const Ref<UIBattle_TargetCurve>& source, int render_queue,
                                                const Ref<Camera>& camera, int layer) {
    // The target curves: the template's and four copies.
    mTargetCurveList.Clear();
    // The template must stay at index 0, because `UnInitTargetCurves` tells it from the copies by
    // that position.
    mTargetCurveList.Add(source);
    for (int i = 1; i < kTargetCurveCount; ++i) mTargetCurveList.Add(CloneObjectOf(source, source->Object().Parent()));
    for (int i = 0; i < mTargetCurveList.Count(); ++i) {
        // The names count from 1, so index 0 gets "TargetLine_1" and "ArrowHeader_1".
        mTargetCurveList[i]->Init(Format("TargetLine_{0}", i + 1), Format("ArrowHeader_{0}", i + 1), render_queue,
                                  camera, layer);
    }
    // Drops positions from earlier use, so nothing is drawn until a target is set.
    mTargetCurveInfo = {};
}

void BattleActionsController::UnInitTargetCurves() {
    for (int i = 0; i < mTargetCurveList.Count(); ++i) {
        const Ref<UIBattle_TargetCurve>& curve = mTargetCurveList[i];
        if (!curve) continue;
        curve->Uninit();
        // Only the copies made during setup are destroyed. The template came from the caller and
        // is merely uninitialized.
        if (i > 0) curve->Object().Destroy();
    }
    mTargetCurveList.Clear();
}

void BattleActionsController::DrawTargetCurves() {
    if (!mTargetCurveInfo.m_Draw || !mTargetCurveInfo.m_EndPositions) return;
    const List<Vector3>& ends = *mTargetCurveInfo.m_EndPositions;
    // Stops at the shorter list: seven ends with five curves draw the first five, and one end uses
    // only the first curve.
    for (int i = 0; i < ends.Count() && i < mTargetCurveList.Count(); ++i)
        mTargetCurveList[i]->Draw(mTargetCurveInfo.m_BeginPosition, ends[i]);
}

}  // namespace zqd

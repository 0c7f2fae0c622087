/*
 * Plays a card's queued actions on its view and keeps the model in step when a battle server
 * drives it. A batch enters through one of two calls, the model's own list or the actions held for
 * a timed skill, and both run the same sorting loop. That loop plays an action at once through one
 * large switch, or stores it for a later call. The deferred lists run through the same switch, so
 * an action behaves alike whenever its turn comes. A running text delay, passed by reference,
 * links the actions of a batch, and the optional waiter collects the time that the caller must
 * wait.
 */
#include "base/format.h"
#include "base/log.h"
#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_system.h"
#include "net/packets/battle_action.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_buff.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "tables/function_types.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {

// The card actions that the model queued on a card, in three waves: what the hit shows at once, what follows it
// (buffs that go, death), and what comes last (resurrection and all after it).

namespace {

// The lowest skill index whose actions are held back: an action with index 199 plays with its
// batch, one with index 200 waits for DoCardActionsBySkill.
constexpr int kTimedSkillIndex = 200;
// Added to the waiter when the hit points have changed, to leave the bars time to run to their new
// values.
constexpr float kMonitorUpdateTime = 0.5f;

bool IsServer(const Card& card) {
    return card.GetBattle().WithServerSide();
}

}  // namespace

void UIBattle_Card::DoCardActions(const Shared<WaitEventDelegate>& wait) {
    if (!mCard || mCard->CardActionList().IsEmpty()) return;
    float text_delay = 0;
    // The model's list is cleared at the end of the batch; walk a copy.
    const List<Shared<CardAction>> actions = mCard->CardActionList();
    // With false, actions of timed skills are set aside instead of played, and a raid boss gets
    // its announcement check after the batch.
    DoCardActions(actions, wait, false, text_delay);
}

void UIBattle_Card::DoPostCardActions(const Shared<WaitEventDelegate>& wait) {
    PlayDeferred(mPostCardActionList, wait);
}

void UIBattle_Card::DoFinishCardActions(const Shared<WaitEventDelegate>& wait) {
    PlayDeferred(mFinishCardActionList, wait);
}

// Each wave counts its text delay from zero, apart from the batch that deferred its actions.
// Nothing is sorted again here: whatever the list holds is played, in the order in which it was
// added.
void UIBattle_Card::PlayDeferred(List<Shared<CardAction>>& list, const Shared<WaitEventDelegate>& wait) {
    if (list.IsEmpty()) return;
    float text_delay = 0;
    // The member list is emptied before the first action plays, so anything deferred meanwhile
    // lands in a fresh list and cannot disturb this walk.
    for (const Shared<CardAction>& action : std::exchange(list, {})) _CardActionProcess(action, wait, text_delay);
}

int UIBattle_Card::HeldSkillActionCount(int skill_idx) const {
    int count = 0;
    for (const CardActionBySkillIdxContainer& held : mCardActionBySkillIdxList)
        if (held.skill_idx == skill_idx) count += held.card_action_list.Count();
    return count;
}

namespace {

List<eCardActionType> TypesOf(const List<Shared<CardAction>>& actions) {
    List<eCardActionType> types;
    for (const Shared<CardAction>& action : actions) types.Add(action->action_type);
    return types;
}

}  // namespace

List<eCardActionType> UIBattle_Card::PostActionTypes() const {
    return TypesOf(mPostCardActionList);
}

List<eCardActionType> UIBattle_Card::FinishActionTypes() const {
    return TypesOf(mFinishCardActionList);
}

// Drops both deferred waves without playing them. Each action still goes through PUSH_CardAction,
// just as a played one does at the end of _CardActionProcess. Actions held for timed skills are
// left where they are.
void UIBattle_Card::ClearDeferredActions() {
    for (const Shared<CardAction>& action : std::exchange(mPostCardActionList, {})) mCard->PUSH_CardAction(action);
    for (const Shared<CardAction>& action : std::exchange(mFinishCardActionList, {})) mCard->PUSH_CardAction(action);
}

// Does nothing when no action is held for the index. The caller owns text_delay, so these texts
// continue from whatever delay it passes in.
void UIBattle_Card::DoCardActionsBySkill(int skill_idx, const Shared<WaitEventDelegate>& wait, float& text_delay) {
    const int at = mCardActionBySkillIdxList.FindIndex(
        [&](const CardActionBySkillIdxContainer& held) { return held.skill_idx == skill_idx; });
    if (at < 0) return;
    // The copy must come before RemoveAll, which destroys the entry that owns the list.
    const List<Shared<CardAction>> actions = mCardActionBySkillIdxList[at].card_action_list;
    mCardActionBySkillIdxList.RemoveAll(
        [&](const CardActionBySkillIdxContainer& held) { return held.skill_idx == skill_idx; });
    // With true, the loop skips its test for timed skills. These actions carry an index of 200 or
    // more, so with false they would be put straight back into the held list.
    DoCardActions(actions, wait, true, text_delay);
}

// Compares the model with the values that the bars are heading for, not with those on display, so
// a bar still moving towards the right value does not count as a change.
void UIBattle_Card::CheckHPChange(const Shared<WaitEventDelegate>& wait) {
    if (mLastHPMonitorValue == mCard->m_HP() && mLastHPMaxMonitorValue == mCard->HPMax()) return;
    if (mDeck) mDeck->OnCardHPChange(this);
    if (wait) wait->AddWaitTime(kMonitorUpdateTime);
}

// Sorts one batch. For example, Damage, RemoveBuff, Dead, Resurrection, Heal: the damage plays
// now, RemoveBuff and Dead go to the post list, Resurrection and the Heal after it go to the
// finish list, and the bars run to zero in the meantime.
void UIBattle_Card::DoCardActions(const List<Shared<CardAction>>& list, const Shared<WaitEventDelegate>& wait,
                                  bool is_action_by_skill, float& text_delay) {
    if (list.IsEmpty()) return;
    // Has to run before the loop, since a Heal or Shield action in it already gives the bars new
    // targets.
    CheckHPChange(wait);
    int hp = mCard->m_HP();
    int shield = mCard->Shield();
    bool finishing = false;
    for (const Shared<CardAction>& action : list) {
        // Tested before anything else, so a timed action is held even when it follows a
        // resurrection, and a timed death does not empty the bars before its skill hits.
        if (!is_action_by_skill && action->skill_index >= kTimedSkillIndex) {
            int at = mCardActionBySkillIdxList.FindIndex(
                [&](const CardActionBySkillIdxContainer& held) { return held.skill_idx == action->skill_index; });
            if (at < 0) {
                mCardActionBySkillIdxList.Add({action->skill_index, {}});
                at = mCardActionBySkillIdxList.Count() - 1;
            }
            mCardActionBySkillIdxList[at].card_action_list.Add(action);
            continue;
        }
        // Once a resurrection has been met, the rest of the batch waits behind it, whatever its
        // type; played now, it would show on a card that has not come back yet.
        if (finishing) {
            mFinishCardActionList.Add(action);
            continue;
        }
        switch (action->action_type) {
            case eCardActionType::Resurrection:
                mFinishCardActionList.Add(action);
                finishing = true;
                // The model may already hold the hit points of the risen card. The bars show zero
                // until the finish wave plays this action and reads the model again.
                hp = shield = 0;
                break;
            case eCardActionType::PreResurrection:
                mFinishCardActionList.Add(action);
                finishing = true;
                break;
            case eCardActionType::RemoveBuff: mPostCardActionList.Add(action); break;
            case eCardActionType::Dead:
                mPostCardActionList.Add(action);
                hp = shield = 0;
                break;
            default: _CardActionProcess(action, wait, text_delay); break;
        }
    }
    // Damage actions do not move the bars themselves; this one call does it for the whole batch,
    // with the final values and the delay that the texts have reached.
    SetHpMonitor(hp, shield, false, text_delay, false);
    // Stored only after CheckHPChange has compared it, so that a new maximum is reported once and
    // not again with the next batch.
    mLastHPMaxMonitorValue = mCard->HPMax();
    // The held and deferred lists keep their own shared pointers, so their actions outlive the
    // clearing of the model's list.
    mCard->ClearActions();
    if (!is_action_by_skill && mCard->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss && !mCardIsLarge && mPageBattle &&
        mPageBattle->BattleUI()) {
        if (const Ref<UIBattle_UIRaidMode> raid = mPageBattle->BattleUI()->RaidMode()) raid->CheckBossAnnounce(wait);
    }
}

void UIBattle_Card::_CardActionProcess(const Shared<CardAction>& action, const Shared<WaitEventDelegate>& wait,
                                       float& text_delay) {
    // The batch's texts start one after another from its beginning: a waiter that waits for them waits up to the
    // moment that the last of them leaves for the next one.
    const auto text = [&] {
        bool forced = false;
        text_delay = mPageBattle ? mPageBattle->ShowBattleText(this, action, text_delay, forced) : text_delay;
        if (wait && (forced || mBattleTextWaiting)) wait->AddWaitTime(text_delay);
    };
    // Reads text_delay when it is called. Cases that also show a text call this first, so the bars
    // take the delay from before that text changes it.
    const auto gauges = [&] { SetHpMonitor(mCard->m_HP(), mCard->Shield(), false, text_delay, false); };
    const CardAction& a = *action;

    switch (a.action_type) {
        case eCardActionType::ActiveCard:
        case eCardActionType::DeactiveCard:
            SyncFromServer(a);
            PlayActivation(a.action_type == eCardActionType::ActiveCard);
            break;
        case eCardActionType::Damage:
            if (a.ContainDamageFlag(eCardActionDamageFlag::Solidarity)) {
                const int at = mUIBuffList.FindIndex([](const Ref<UIBattle_Buff>& buff) {
                    return buff->BuffFunctionType() == eFUNCTION_TYPE::Solidarity;
                });
                // Only the first icon with this function plays, however many the row holds.
                if (at >= 0) mUIBuffList[at]->PlayEffect(true, "Exec", true);
            }
            text();
            break;
        case eCardActionType::Heal:
            gauges();
            text();
            break;
        case eCardActionType::Resurrection:
            gauges();
            text();
            SetResurrection(wait);
            CheckHPChange(wait);
            break;
        case eCardActionType::AddBuff:
            // The action carries one time, used both as duration and as remaining time: a buff
            // added this way starts at its full length.
            AddBuff(a.intValue, a.damage_flag, a.function_type, a.buff_type, a.floatValue, a.floatValue, a.floatValue2,
                    wait);
            text();
            break;
        case eCardActionType::RemoveBuff:
            // The removal type travels in the action's float field, hence the double cast.
            RemoveBuff(a.intValue, static_cast<eBuffRemoveType>(static_cast<int>(a.floatValue)), wait);
            break;
        case eCardActionType::Dead: SetDead(wait, static_cast<eBattleAllDeadType>(a.intValue)); break;
        case eCardActionType::SkillCastingCancel:
            ActiveSkillCasting(nullptr, true, wait);
            SyncFromServer(a);
            break;
        case eCardActionType::SkillCoolTimeUpdate:
            SyncFromServer(a);
            if (a.boolValue) text();
            break;
        case eCardActionType::BuffProcess: {
            const int at =
                mUIBuffList.FindIndex([&](const Ref<UIBattle_Buff>& buff) { return buff->BuffID() == a.intValue; });
            if (at >= 0) mUIBuffList[at]->PlayProcessActive(wait, a.floatValue);
            break;
        }
        case eCardActionType::Immune:
        case eCardActionType::State: text(); break;
        case eCardActionType::SkillFunction:
            if (a.boolValue) text();
            SyncFromServer(a);
            break;
        case eCardActionType::Shield: gauges(); break;
        case eCardActionType::Respawn:
            gauges();
            // No text is shown for a respawn, so the wait that text() might have added is added
            // here.
            if (wait) wait->AddWaitTime(text_delay);
            SetResurrection(wait);
            CheckHPChange(wait);
            break;
        // PreResurrection ends up here: its whole effect is to open the finish wave during
        // sorting.
        default: break;
    }
    // Reached by every type, because each case leaves the switch with break. A return inside a
    // case would skip it.
    mCard->PUSH_CardAction(action);
}

// Does nothing unless the battle runs with a server side. A skill index unknown to the card is
// passed over.
void UIBattle_Card::SyncFromServer(const CardAction& a) {
    if (!IsServer(*mCard)) return;
    const auto active_skill = [&] { return mCard->GetActiveSkill(a.skill_index); };
    switch (a.action_type) {
        case eCardActionType::ActiveCard:
        case eCardActionType::DeactiveCard: mCard->SetElapseActiveTime(a.floatValue); break;
        case eCardActionType::SkillCastingCancel:
            if (const Shared<ActiveSkill> skill = active_skill()) skill->Sync_CastingCancel_Action(a.floatValue);
            break;
        case eCardActionType::SkillCoolTimeUpdate:
            if (const Shared<ActiveSkill> skill = active_skill()) skill->Sync_SkillCooltimeUpdate_Action(a.floatValue);
            break;
        case eCardActionType::SkillFunction:
            // These two kinds of function leave the model untouched here; the break leaves the
            // switch, not just the condition.
            if (FunctionTypes::IsRemoveBuffFunction(a.function_type) ||
                a.function_type == eFUNCTION_TYPE::TimerActiveSkill)
                break;
            // The new action time comes from floatValue2 here, whereas activation takes it from
            // floatValue.
            if (a.function_type == eFUNCTION_TYPE::GainActive)
                mCard->SetElapseActiveTime(a.floatValue2);
            else
                mCard->Sync_SkillFunction(a.function_type, a.floatValue2);
            break;
        default: break;
    }
}

// The count is part of the effect's name: MarkerDamage with 3 gives MK_Damage_3 on a large card
// and MK_Damage_3_Middle on a small one. Other states play nothing and return 0.
float UIBattle_Card::PlayMarkEffect(eCARD_STATE_TYPE state, int count, float delay) {
    std::string id;
    switch (state) {
        case eCARD_STATE_TYPE::MarkerDeBuff: id = Format("MK_DeBuff_{0}", count); break;
        case eCARD_STATE_TYPE::MarkerState: id = Format("MK_State_{0}", count); break;
        case eCARD_STATE_TYPE::MarkerDamage: id = Format("MK_Damage_{0}", count); break;
        default: return 0;
    }
    // A small card draws the marker among the decks, a large one in front of them.
    std::string played = id;
    if (!mCardIsLarge) {
        played = id + "_Middle";
        // The same effect id is loaded under a second name, so the small and the large variant can
        // be loaded side by side.
        if (mPageBattle && !mPageBattle->Effects().LoadEffectName().Contains(played))
            mPageBattle->Effects()._LoadEffect(id, PAGE_Battle::eBattleEffectType::SkillWide, played);
    } else if (mPageBattle && !mPageBattle->Effects().LoadEffectName().Contains(id)) {
        mPageBattle->Effects()._LoadEffect(id, PAGE_Battle::eBattleEffectType::Skill, "");
    }
    FxParticleCamera& fx = FxParticleCamera::Instance();
    Ref<ParticleEmitter> emitter;
    const float duration = fx.PlayEffectEmitterClone(played, "Hit", mCardIsLarge ? 1 : CardEffectScale(), IsEnemy(),
                                                     EffectTarget(), false, delay, &emitter);
    if (emitter) {
        for (const ParticleEvent& event : emitter->Events())
            if (event.type == eFxEventCallbackType::DoAction && event.action == eFxEventCallbackActionType::OnHit)
                return event.time;
    }
    // Without an emitter, or without a hit event on it, the effect's whole duration stands in for
    // the moment of the hit.
    return duration;
}

}  // namespace zqd

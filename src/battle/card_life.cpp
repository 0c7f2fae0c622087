// Healing and shields, death, and the ways back from it.
#include <algorithm>

#include "base/checked.h"
#include "battle/act_skill.h"
#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/buff.h"
#include "battle/card.h"
#include "battle/passive_skill.h"
#include "battle/skill_function_factory_manager.h"
#include "net/packets/raid_room.h"
#include "tables/skill_info.h"

namespace zqd {

using enum eFUNCTION_TYPE;

Shared<CardAction> Card::CalcHeal(Card& owner, float value, eFUNCTION_TYPE func_type, bool ignore_dead) {
    if (!ignore_dead && IsDead()) return nullptr;
    const float bonus = (owner.GetFunctionValue(RatioRecover) + GetFunctionValue(RatioHeal)) * value;
    const float amount = std::max(0.f, bonus + value);
    const Shared<CardAction> action = NewAction(eCardActionType::Heal);
    action->function_type = func_type;
    action->intValue = ToInt(amount);
    Log("- CalcHeal value:{0} calc:{1} apply:{2}", value, bonus, amount);
    return action;
}

void Card::ApplyHeal(Shared<CardAction> action, Card& owner) {
    if (!action || IsDead()) return;
    // An exhausted card still gets its record, relabelled and with 0, but no meter, HP or reaction
    // follows.
    if (IsState(Exhaust)) {
        action->function_type = Exhaust;
        action->intValue = 0;
    }
    const int old_hp = _mHP;
    const int amount = action->intValue;
    if (amount >= 1) {
        const auto meter = CreateCardMeter<CardHealMeter>(eCardMeterTypeFlag::Heal, owner);
        // Counts the full heal, even the part above the maximum: at 90 of 100 HP a heal of 30 is
        // metered as 30 but adds 10.
        meter->heal = amount;
        AddCardMeter(meter);
        // The HP of an RGCB card is left alone here; the meter, the record and the reaction still
        // come.
        if (!IsRGCBCard()) SetHP(std::min(HPMax(), SaturatingAdd(_mHP, amount)), true);
    }
    Log("- ApplyHeal value:{0} oldHP:{1} HP:{2} func:{3}", amount, old_hp, _mHP, action->function_type);
    AddCardAction(action);
    if (amount >= 1) FireActSkill(HealActSkill, *this, 0);
}

int Card::ApplyShield(int shield) {
    if (IsDead()) return 0;
    const int old = mShield;
    // The shield is capped by the maximum HP: with 80 of 100 taken, a gain of 50 adds 20, and 20
    // is what gets recorded and returned.
    const int change = std::min(shield, SaturatingSub(HPMax(), old));
    SetShield(old + change);
    Log("- ApplyShield value:{0} oldShield:{1} Shield:{2}", shield, old, mShield);
    const Shared<CardAction> action = NewAction(eCardActionType::Shield);
    action->intValue = change;
    AddCardAction(action);
    return change;
}

void Card::SetDead(Card* owner, eBattleAllDeadType dead_type) {
    // Needs a card that is already dead, and mIsSetDead lets the teardown run once until
    // SetResurrection or Respawn clears it.
    if (!IsDead() || mIsSetDead) return;
    Log("- SetDead ");
    // A card that begins the battle dead never had its effects.
    const bool has_fought = dead_type != eBattleAllDeadType::DieWhenBegin;
    mShield = 0;
    mIsSetDead = mIsSettingDead = true;
    // Only arms the death reaction. CheckDieAct fires it later, with the killer kept here as a
    // fallback.
    mNeedDieActCheck = has_fought;
    mDieOwnerCard = owner;
    IsResurrection = mIsDeadPending = mRGCBDeadPending = false;
    ResetActiveTime();

    if (has_fought) PassiveRemove();
    // Loops over a copy, as a reset may change the list; the buff loop below does the same because
    // RemoveBuff may take buffs out.
    for (const Shared<ActSkill>& skill : List(mActSkillList)) skill->ProcessReset();
    mFireDefenseBuffId = 0;
    mFireDefenseValue = mFireDefenseRemainCooltime = 0;
    for (const Shared<Buff>& buff : List(mBuffList)) RemoveBuff(buff, Buff::eRemoveType::None);
    mRemoveBuffList.Clear();
    for (const Shared<ActiveSkill>& skill : mActiveSkillList) skill->SetDead();
    mIsSettingDead = false;

    if (has_fought) EquipmentRelease();
    ClearFunctionValue();
    const Shared<CardAction> action = NewAction(eCardActionType::Dead);
    action->intValue = ToNumber(dead_type);
    AddCardAction(action);
    mBattle->OnDead(*this);
}

void Card::CheckDieAct(Card* owner) {
    Log("- CheckDieAct:{0}", mNeedDieActCheck);
    // Both fields are emptied before anything fires, so a check raised from within the reactions
    // cannot fire the same death twice.
    const bool due = std::exchange(mNeedDieActCheck, false);
    const Ref<Card> killer = std::exchange(mDieOwnerCard, nullptr);
    if (!owner) owner = killer.Get();
    if (due && owner) FireActSkill(DieActSkill, *owner, 0);
}

void Card::OnDead(Card& dead_card) {
    for (const Shared<ActiveSkill>& skill : mActiveSkillList) skill->OnDead(dead_card);
    if (SkillFunctionFactoryManager::g_ActSkillRemoveOnCardDeadLegacy) return;

    const auto is_its_gift = [&](const Shared<ActSkill>& skill) { return skill->ActOwnerCard == &dead_card; };
    // Searches afresh each time, since RemoveAct and Remove can change the list under an iterator.
    while (const Shared<ActSkill> skill = mActSkillList.Find(is_its_gift)) {
        Log("# RemoveActSkill(OnDead) Name:{0}", skill->m_SkillInfo->NameKey);
        skill->RemoveAct();
        mActSkillList.Remove(skill);
    }
}

// Makes the card count as living, at 1 HP, while its effects are put back. mIsSetDead stays set
// here, and SetResurrection clears it to finish the return.
void Card::PreResurrection() {
    if (!IsDead()) return;
    AddCardAction(NewAction(eCardActionType::PreResurrection));
    _mHPActIgnore = true;
    SetHP(1, false);
    mShield = 0;
    Log("- PreResurrection ");

    mActSkillList.RemoveAll([&](const Shared<ActSkill>& skill) { return skill->ActOwnerCard != this; });
    if (!SkillFunctionFactoryManager::g_ActSkillRemoveOnCardDeadLegacy) PassiveActSkillApply(true);
    ApplyPermanentEffects();
    ResetActiveTime();
    mBattle->OnResurrection(*this, false);
    _mHPActIgnore = false;
}

void Card::SetResurrection(float value, float resurrection_ratio, bool apply_ratio) {
    _mHPActIgnore = true;
    mIsSetDead = mIsSettingDead = false;
    SetHP(0, false);
    int hp = std::min(HPMax(), ToInt(value));
    Log("- Resurrection Base value:{0} oldHP:{1} HP:{2} Ratio:{3}", value, _mHP, hp, resurrection_ratio);
    if (apply_ratio) {
        const float recovery = GetFunctionValue(RatioRecover) + 1 + GetFunctionValue(RatioHeal);
        // Replaces the HP taken from value instead of adding to it: maximum 1000, ratio 0.3 and
        // RatioHeal 0.5 with no RatioRecover give 1000 * 0.3 * 1.5 = 450.
        const int by_ratio =
            std::max(1, std::min(HPMax(), ToInt(static_cast<float>(HPMax()) * resurrection_ratio * recovery)));
        Log("- Resurrection Ratio value:{0} preHP:{1} HP:{2} HPMax:{3} Ratio:{4}", value, hp, by_ratio, HPMax(),
            resurrection_ratio);
        hp = by_ratio;
    }
    // Nobody comes back without a hit point.
    hp = std::max(hp, 1);
    const Shared<CardAction> action = NewAction(eCardActionType::Resurrection);
    action->intValue = hp;
    AddCardAction(action);

    _mHPActIgnore = false;
    // For a card with RGCB data the HP in that data wins, while the record above still carries the
    // computed figure.
    SetHP(mRGCBCardData ? mRGCBCardData->hp : hp, true);
    IsResurrection = true;
    FireActSkill(ResurrectionActSkill, *this, 0);
}

void Card::OnResurrection(Card& resurrection_card) {
    for (const Shared<ActiveSkill>& skill : mActiveSkillList) skill->OnResurrection(resurrection_card);
    for (const Shared<PassiveSkill>& skill : mPassiveSkillList) skill->PassiveProcessToTarget(resurrection_card, true);
}

// Unlike SetResurrection, raises no resurrection reaction itself. HP is reset after the effects
// are taken up, so any change they make to the maximum is already in.
void Card::Respawn() {
    ResetActiveTime();
    mIsSetDead = mIsSettingDead = mNeedDieActCheck = IsResurrection = false;
    mDieOwnerCard = nullptr;
    TakeUpEffects(true);
    ResetHP2Max();
    AddCardAction(NewAction(eCardActionType::Respawn));
}

}  // namespace zqd

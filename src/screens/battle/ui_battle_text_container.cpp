/*
 * Turns the card actions of a battle into floating texts and keeps the text objects in a pool.
 * `ShowBattleText` shows the words of a marker state first and then picks a helper by action type;
 * the helper takes the delay at which its first text may start and returns the delay for the next
 * one, which is how texts of one card are staggered. The helpers go through `ShowWords` or
 * `ShowNumber`, which take a text, start it and bind `OnBattleTextFinished`, so that the text
 * comes back to the pool at its end. `Init` has to run before a text is taken, and `UnInit` drops
 * the pool together with the count of texts still to be made.
 */
#include "screens/battle/ui_battle_text_container.h"

#include <algorithm>
#include <cmath>

#include "base/enum.h"
#include "base/format.h"
#include "battle/active_skill.h"
#include "battle/card.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "net/packets/battle_action.h"
#include "system/global_data.h"
#include "tables/function_types.h"
#include "tables/skill_info.h"
#include "ui/anim/fx_effect_callback_property.h"
#include "ui/anim/fx_particle_camera.h"

namespace zqd {
namespace {

using Function = eFUNCTION_TYPE;
using Type = eBattleTextType;

bool IsAny(Function function, std::initializer_list<Function> functions) {
    for (Function f : functions) {
        if (f == function) return true;
    }
    return false;
}

std::string Text(const std::string& key) {
    return GlobalData::GetLocalizeText(key);
}

// States other than the two named ones count as a marker debuff, so this is meant for a state that
// is already known to be a marker, as in `ShowBattleText`.
Type MarkerTextType(eCARD_STATE_TYPE state) {
    switch (state) {
        case eCARD_STATE_TYPE::MarkerDamage: return Type::MarkerDamage;
        case eCARD_STATE_TYPE::MarkerState: return Type::MarkerState;
        default: return Type::MarkerDeBuff;
    }
}

// The key of the words that an immune action shows.
std::string ImmuneKey(Function function, eCARD_STATE_TYPE blocked) {
    using State = eCARD_STATE_TYPE;
    // The order of the tests matters: the weaken immunity wins whatever was blocked, and a blocked
    // state wins over the kind of immunity. `ImmuneAll` that blocked `MarkerDamage` therefore ends
    // at the state words and never reaches its own case below.
    if (function == Function::ImmuneWeaken) return "Battle_Text_Immune_Weaken";
    // `Damage` and `Heal` are values of the state type too, but they do not get the state words;
    // they fall through to the tests by function.
    if (blocked != State::None && blocked != State::Damage && blocked != State::Heal) return "Battle_Text_Immune_State";
    if (IsAny(function, {Function::ImmuneStun, Function::ImmuneSleep, Function::ImmuneSilence, Function::ImmuneExhaust,
                         Function::ImmuneCC, Function::ImmuneFreeze, Function::ImmuneInstantKill,
                         Function::ImmuneMarkerDamage, Function::ImmuneMarkerState, Function::ImmuneMarkerDeBuff})) {
        return "Battle_Text_Immune_State";
    }
    // Only None, Damage and Heal can still arrive here as the blocked state, so `ImmuneAll` shows
    // the weaken words when no state was blocked and the plain immune words for damage or healing.
    if (function == Function::ImmuneAll) {
        return blocked == State::None ? "Battle_Text_Immune_Weaken" : "Battle_Text_Immune";
    }
    if (function == Function::ImmuneDotDamage) return "Battle_Text_Immune_DotDamage";
    return "Battle_Text_Immune";
}

}  // namespace

ZQD_DESCRIBE(UIBattle_TextContainer) {
    ZQD_FIELDS(m_BattleTextParent, m_BattleTextSource, m_TextDefaultPoolCount, m_TextDelayTime, m_TextMiddleScale);
}

// The texts made ahead are made as they are first taken, so that the battle opens without them: a pool that made them
// at once would hand them out first, in the order made, before any that came back, and so do these.
void UIBattle_TextContainer::Init() {
    // The source is only a template to clone, so it is itself taken out of sight.
    m_BattleTextSource->Object().SetActive(false);
    mBattleTextPool = QJX_ComponentPool<UIBattle_Text>(
        &m_BattleTextSource->Object(), Bind(this, &UIBattle_TextContainer::CallbackBattleTextInstantiate));
    // A negative count in the scene data counts as none, which keeps `PoolSize` from falling below
    // the real queue.
    mTextsAhead = std::max(m_TextDefaultPoolCount, 0);
}

// Given to the pool as its way to make a copy. The depth of the new text is the number of texts
// waiting in the pool at that moment.
Ref<SceneObject> UIBattle_TextContainer::CallbackBattleTextInstantiate(Ref<SceneObject> source) {
    return &MakeText(source, mBattleTextPool.GetQueueSize())->Object();
}

// Used both for the texts made ahead and for those the pool asks for, so that both kinds get the
// same parent, container and set-up before anyone shows them.
Ref<UIBattle_Text> UIBattle_TextContainer::MakeText(const Ref<SceneObject>& source, int depth) {
    const Ref<SceneObject> object = source->Clone(m_BattleTextParent);
    const Ref<UIBattle_Text> text = object->GetComponent<UIBattle_Text>();
    text->Init(this);
    text->SetDepth(depth);
    return text;
}

void UIBattle_TextContainer::UnInit() {
    mBattleTextPool.Destroy();
    mBattleTextPool = {};
    // Without this, `PoolSize` would go on counting texts that were never made, and `TakeText`
    // would still clone them from the source.
    mTextsAhead = 0;
}

// With a default count of 10, after three texts were taken and one of them came back, this is 1 +
// 7 = 8.
int UIBattle_TextContainer::PoolSize() const {
    return mBattleTextPool.GetQueueSize() + mTextsAhead;
}

float UIBattle_TextContainer::TextScaleOf(bool card_large, bool enemy) const {
    if (card_large) return 1;
    // With the middle scale at its default of 0.8, an enemy's text gets 0.8 * 0.7 = 0.56 and one
    // of the player's side 0.8 * 0.95 = 0.76.
    return m_TextMiddleScale * (enemy ? 0.7f : 0.95f);
}

float UIBattle_TextContainer::DynamicScaleEnd(bool enemy) const {
    // The factors are those of `TextScaleOf` for a card on the board, so that a text of the large
    // view ends at the size of a board text. Change both together.
    return m_TextMiddleScale * (enemy ? 0.7f : 0.95f);
}

// Uses up the texts to be made ahead before it turns to the pool, and sets the dynamic scale anew
// for the card at hand.
Ref<UIBattle_Text> UIBattle_TextContainer::TakeText(const TextTarget& target) {
    Ref<UIBattle_Text> text;
    if (mTextsAhead > 0) {
        // The texts made ahead took the depth of the queue of the pool that the container held while they were made:
        // an empty one.
        --mTextsAhead;
        text = MakeText(&m_BattleTextSource->Object(), 0);
    } else {
        text = mBattleTextPool.POP();
    }
    if (target.dynamic_scale) {
        // The text has scale 1 while the large view stands at full size and nears `dynamic_end` as
        // the view shrinks away.
        text->SetDynamicScaleObject(target.dynamic_scale, 1, target.dynamic_end);
    } else {
        // Set in this case too, because a text from the pool has served another card before and
        // must not go on scaling with that card's view.
        text->SetDynamicScaleObject(nullptr, 0, 0);
    }
    return text;
}

void UIBattle_TextContainer::ShowWords(const TextTarget& target, const std::string& text, eBattleTextType type,
                                       float delay, eBattleTextType icon) {
    // Words from here are in the normal style; a caller that wants another style goes through
    // `ShowBattleTextDirect`.
    TakeText(target)->ShowText(target.transform, target.scale, FontStyle::Normal, type, text, delay,
                               Bind(this, &UIBattle_TextContainer::OnBattleTextFinished), icon);
}

void UIBattle_TextContainer::ShowNumber(const TextTarget& target, int number, eBattleTextType type, bool hide_number,
                                        float delay) {
    TakeText(target)->ShowNumericText(target.transform, target.scale, type, number, hide_number, delay,
                                      Bind(this, &UIBattle_TextContainer::OnBattleTextFinished));
}

float UIBattle_TextContainer::ShowBattleText(const TextTarget& target, const CardAction& action, float delay,
                                             bool& forced_text_waiting) {
    const float d = m_TextDelayTime;
    // The marker state is a flag beside the action type, so it is handled before the switch and
    // can come together with any type.
    if (const eCARD_STATE_TYPE state = action.ContainMarkerStateFlag(); state != eCARD_STATE_TYPE::None) {
        // A target without a mark effect callback counts as an effect of no length: its words
        // start at `delay` and the waiting flag is left alone.
        const float mark_time =
            target.play_mark_effect ? target.play_mark_effect(state, action.special_state_count, delay) : 0;
        if (mark_time > 0) forced_text_waiting = true;
        // The name of the enumerator is part of the text key here, as in the other keys built with
        // `EnumName`; renaming an enumerator makes the lookup ask for another key.
        ShowWords(target, Text(Format("Battle_Text_{0}", EnumName(state))), MarkerTextType(state), delay + mark_time);
        delay += mark_time + d;
    }

    switch (action.action_type) {
        case eCardActionType::Damage: return ShowDamageTexts(target, action, delay);
        case eCardActionType::Heal: return ShowHealTexts(target, action, delay);
        case eCardActionType::Resurrection:
            ShowNumber(target, action.intValue, Type::Resurrection, false, delay);
            return delay + d;
        case eCardActionType::AddBuff: return ShowAddBuffTexts(target, action, delay);
        case eCardActionType::SkillCoolTimeUpdate: return ShowCoolTimeTexts(target, action, delay);
        case eCardActionType::Immune: return ShowImmuneTexts(target, action, delay);
        case eCardActionType::SkillFunction: return ShowSkillFunctionTexts(target, action, delay);
        case eCardActionType::State:
            ShowWords(target, Text(Format("Battle_Text_{0}", EnumName(action.function_type))), Type::State, delay);
            return delay + d;
        // A type without texts takes no time of its own, but the time of a marker shown above is
        // already in `delay`.
        default: return delay;
    }
}

float UIBattle_TextContainer::ShowDamageTexts(const TextTarget& target, const CardAction& action, float delay) {
    using Flag = eCardActionDamageFlag;
    const float d = m_TextDelayTime;
    // An evaded hit ends here, before `take_hit`, so the bars are not touched and no number is
    // shown.
    if (action.ContainDamageFlag(Flag::Evade)) {
        ShowWords(target, Text("Battle_Text_DamageMiss"), Type::Miss, delay);
        return delay + d;
    }
    // A crack boss takes its hit points from the server's card syncs.
    const bool synced = target.card && target.card->IsRGCBCard();
    // The callback runs for a synced card as well, only with a hit of 0, so that the amount is not
    // taken off twice.
    if (target.take_hit) target.take_hit(synced ? 0 : action.intValue, delay);

    // The order of the rows is the order on the screen, and several flags can apply to one hit.
    // Counter and Immune from delay 0 with a step of 0.5 give the counter words at 0, the immune
    // words at 0.25 and the number at 0.75; the next text may start at 1.25.
    const struct {
        Flag flag;
        const char* key;
        Type type;
        float step;
    } words[] = {
        {Flag::Counter, "Battle_Text_DamageCounter", Type::Counter, d / 2},
        {Flag::Reflection, "Battle_Text_DamageReflection", Type::Damage, d / 2},
        {Flag::Solidarity, "Battle_Text_DamageSolidarity", Type::Damage, d / 2},
        {Flag::Immune, "Battle_Text_Immune", Type::Immune, d},
    };
    for (const auto& word : words) {
        if (!action.ContainDamageFlag(word.flag)) continue;
        ShowWords(target, Text(word.key), word.type, delay);
        delay += word.step;
    }
    // The number has one type only, so critical wins when a hit is both critical and blocked.
    const Type type = action.ContainDamageFlag(Flag::Critical) ? Type::Critical
                      : action.ContainDamageFlag(Flag::Block)  ? Type::Block
                                                               : Type::Damage;
    // For damage, `boolValue` tells whether the number is hidden.
    ShowNumber(target, action.intValue, type, action.boolValue, delay);
    return delay + d;
}

float UIBattle_TextContainer::ShowHealTexts(const TextTarget& target, const CardAction& action, float delay) {
    const float d = m_TextDelayTime;
    if (action.function_type == Function::RatioHPDrain) {
        ShowWords(target, Text("Battle_Text_HealHPDrain"), Type::Heal, delay);
        // Half a step, so that the amount follows close behind the words that explain it.
        delay += d / 2;
    }
    // For exhaustion the state words take the place of the amount; the time used is the same.
    if (action.function_type == Function::Exhaust) {
        ShowWords(target, Text("Battle_Text_State_Exhaust"), Type::State, delay);
    } else {
        ShowNumber(target, action.intValue, Type::Heal, false, delay);
    }
    return delay + d;
}

// Picks words, colour type and icon by the function of the buff. A function without words returns
// `delay` unchanged, so that it leaves no gap before the next text.
float UIBattle_TextContainer::ShowAddBuffTexts(const TextTarget& target, const CardAction& action, float delay) {
    const Function function = action.function_type;
    std::string text;
    // Stays in force for the branches that set no type: the chance buffs, the timed skill and the
    // markers.
    Type type = Type::SkillFuncDec;
    Type icon = Type::None;
    if (IsAny(function, {Function::Attack, Function::AttackPierce, Function::AttackAmp, Function::AttackDrain,
                         Function::AttackDefense, Function::AttackHPRatio, Function::AttackHPRatioMax,
                         Function::AttackHPRatioEnemy, Function::AttackHPRatioEnemyMax, Function::AttackShield})) {
        text = Text("Battle_Text_BuffAttack");
        type = Type::Damage;
        // With both flags set, the block icon is shown, whereas `ShowDamageTexts` prefers
        // critical.
        if (action.ContainDamageFlag(eCardActionDamageFlag::Block)) {
            icon = Type::Block;
        } else if (action.ContainDamageFlag(eCardActionDamageFlag::Critical)) {
            icon = Type::Critical;
        }
    } else if (IsAny(function, {Function::Heal, Function::HealPercent})) {
        text = Text("Battle_Text_BuffHeal");
        type = Type::Heal;
    } else if (function == Function::GainActive) {
        // A change of zero reads as an increase.
        const bool more = action.floatValue2 >= 0;
        text = Text(more ? "Battle_Text_BuffGainActiveInc" : "Battle_Text_BuffGainActiveDec");
        type = more ? Type::ActiveTimeInc : Type::ActiveTimeDec;
    } else if (IsAny(function, {Function::Shield, Function::ShieldMaxHP, Function::ShieldAttackPower})) {
        text = Text("Battle_Text_BuffShield");
        type = Type::Shield;
    } else if (IsAny(function, {Function::EvadeChance, Function::CriticalChance, Function::BlockChance,
                                Function::CounterChance, Function::DamageImmuneChance})) {
        const std::string name = Text(Format("Battle_Text_Func_{0}", EnumName(function)));
        text = GlobalData::GetLocalizeText("Battle_Text_BuffCountBuff", name, action.floatValue2);
    } else if (function == Function::TimerActiveSkill) {
        // The key of the skill travels in a float field, so its fraction is cut off before the
        // lookup: 1203.0 asks for skill 1203.
        const Shared<SkillInfo> skill =
            SkillInfoManager::Instance().GetInfoByIntKey(static_cast<int>(std::trunc(action.floatValue2)));
        if (!skill) return delay;
        const std::string name = Text(skill->NameKey);
        // Some names are not allowed in battle texts; such a buff is passed over without taking
        // time, like one whose skill is not found.
        if (!SkillInfo::IsBattleTextSkillNameAllow(name)) return delay;
        text = GlobalData::GetLocalizeText("Battle_Text_Func_TimerActiveSkill_R", name);
    } else if (IsAny(function, {Function::MarkerDamage, Function::MarkerState, Function::MarkerDeBuff})) {
        // `MarkerState`, for example, gives the key "Battle_Text_BuffMarkerState".
        text = Text(Format("Battle_Text_Buff{0}", EnumName(function)));
    } else {
        return delay;
    }
    ShowWords(target, text, type, delay, icon);
    return delay + m_TextDelayTime;
}

float UIBattle_TextContainer::ShowCoolTimeTexts(const TextTarget& target, const CardAction& action, float delay) {
    // Needs the card's model to find the skill by its index; without one nothing is shown and no
    // time is used.
    if (action.function_type != Function::AddCoolTime || !target.card) return delay;
    const Shared<ActiveSkill> skill = target.card->GetActiveSkill(action.skill_index);
    if (!skill) return delay;
    const std::string name = Text(skill->m_SkillInfo->NameKey);
    if (action.floatValue2 > 0) {
        ShowWords(target, GlobalData::GetLocalizeText("Battle_Text_AddCoolTime_Inc", name, action.floatValue2),
                  Type::SkillFuncInc, delay);
    } else {
        // The words already tell the direction, so the amount is given without its sign: -2 is
        // shown as a decrease of 2. Zero also lands here.
        ShowWords(target,
                  GlobalData::GetLocalizeText("Battle_Text_AddCoolTime_Dec", name, std::abs(action.floatValue2)),
                  Type::SkillFuncDec, delay);
    }
    return delay + m_TextDelayTime;
}

float UIBattle_TextContainer::ShowImmuneTexts(const TextTarget& target, const CardAction& action, float delay) {
    // For an immune action `intValue` is not an amount but the function that was blocked, which is
    // translated into the state it would have caused.
    const eCARD_STATE_TYPE blocked = FunctionTypes::GetStateType(static_cast<Function>(action.intValue));
    ShowWords(target, Text(ImmuneKey(action.function_type, blocked)), Type::Immune, delay);
    return delay + m_TextDelayTime;
}

float UIBattle_TextContainer::ShowSkillFunctionTexts(const TextTarget& target, const CardAction& action, float delay) {
    const Function function = action.function_type;
    const std::string key = Format("Battle_Text_Func_{0}", EnumName(function));
    // The text table decides which functions are announced: one without an entry under its key
    // shows nothing and uses no time.
    if (!GlobalData::LocalizeTextContain(key)) return delay;

    const auto value = static_cast<int32_t>(function);
    // Relies on the order of the enumerators: everything numbered from `RemoveTaunt` to
    // `RemoveInstantKill` counts as a removal, including a value added between them later.
    const bool removal = value >= static_cast<int32_t>(Function::RemoveTaunt) &&
                         value <= static_cast<int32_t>(Function::RemoveInstantKill);
    if (function == Function::GainActive) {
        // The amount comes from `intValue`, while the direction, and with it the colour, comes
        // from the sign of `floatValue`.
        ShowNumber(target, action.intValue, action.floatValue > 0 ? Type::ActiveTimeInc : Type::ActiveTimeDec, false,
                   delay);
    } else if (removal || IsAny(function, {Function::RemoveDeBuff, Function::Taunt, Function::ImmuneAll})) {
        ShowWords(target, Text(key), Type::SkillFuncInc, delay);
    } else if (IsAny(function, {Function::RemoveBuff, Function::Aim, Function::Stun, Function::Sleep, Function::Silence,
                                Function::Exhaust, Function::Freeze, Function::InstantKill, Function::Solidarity,
                                Function::Sacrifice})) {
        ShowWords(target, Text(key), Type::SkillFuncDec, delay);
    } else if (function == Function::TimerActiveSkill) {
        // The words of a timed skill are shown by `ShowAddBuffTexts`, which knows the skill's
        // name.
        return delay;
    } else {
        // Any other function with a text is a value that went up or down: its name, a space and
        // the word for the change. Zero counts as up.
        const bool lower = action.floatValue < 0;
        const std::string change = Text(lower ? "Battle_Text_FuncDecrease" : "Battle_Text_FuncIncrease");
        ShowWords(target, Text(key) + Format(" {0}", change), lower ? Type::SkillFuncDec : Type::SkillFuncInc, delay);
    }
    return delay + m_TextDelayTime;
}

float UIBattle_TextContainer::ShowBattleTextDirect(const TextTarget& target, FontStyle style, eBattleTextType type,
                                                   const std::string& text, float delay) {
    TakeText(target)->ShowText(target.transform, target.scale, style, type, text, delay,
                               Bind(this, &UIBattle_TextContainer::OnBattleTextFinished));
    return m_TextDelayTime + delay;
}

float UIBattle_TextContainer::ShowRewardGoldText(const Ref<SceneObject>& card_object, int gold, float /*delay*/) {
    if (gold > 0) FxParticleCamera::Instance().PlayEffectEmitterClone("UI_GoldDrop", "Act", 0.28f, false, card_object);
    // Not a start delay for a next text, unlike the results of the text methods; the same holds
    // for `ShowRewardExpText`.
    return 0;
}

float UIBattle_TextContainer::ShowRewardExpText(const List<Ref<SceneObject>>& self_card_objects, int /*exp*/,
                                                float delay) {
    const Shared<FxEffectCallbackProperty> property = MakeShared<FxEffectCallbackProperty>();
    property->AddEmitterInfo("Act", false, 0.38f, self_card_objects, false);
    FxParticleCamera::Instance().PlayEffectEmitterProperty("UI_GetExp", "Act", property, {}, delay);
    return 0;
}

void UIBattle_TextContainer::OnBattleTextFinished(Ref<UIBattle_Text> text) {
    if (!text) return;
    // Cleared before the release, so that an idle text does not hold on to the large view of a
    // card.
    text->SetDynamicScaleObject(nullptr, 0, 0);
    mBattleTextPool.Release(text);
}

}  // namespace zqd

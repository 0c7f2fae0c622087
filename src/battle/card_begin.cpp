// What cards bring into a wave: deck buffs, passive skills and equipment.
#include <algorithm>

#include "base/checked.h"
#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/equipment_values.h"
#include "battle/passive_skill.h"
#include "net/packets/battle_card.h"
#include "net/packets/duel.h"
#include "net/packets/raid_room.h"
#include "tables/card_info.h"
#include "tables/equipment_info.h"
#include "tables/function_types.h"
#include "tables/skill_info.h"

namespace zqd {
namespace {

using BuffSums = OrderedMap<eFUNCTION_TYPE, float>;

// Percent figures come in as whole numbers while the sums hold fractions: 15 becomes 0.15 for
// Percent and stays 15 for other types. Apply it once per value, or 15 percent would shrink to
// 0.0015.
float Scaled(float value, eFUNCTION_VALUE_TYPE value_type) {
    return value_type == eFUNCTION_VALUE_TYPE::Percent ? value * 0.01f : value;
}

// Values of one type add up, so 10 and 5 percent end as a single entry of 0.15.
void AddBuffValue(BuffSums& sums, eFUNCTION_TYPE type, float value) {
    sums[type] += Scaled(value, FunctionTypes::GetValueType(type));
}

void AddBuffValues(BuffSums& sums, int leader_idn, const SharedList<Shared<CS_DeckBuffFuctionData>>& buffs) {
    // An id without a row brings no leader buffs, and the list below still counts. SetDeckBuff
    // relies on this when it passes 0.
    if (const auto leader = CardInfoManager::Instance().GetInfoByIntKey(leader_idn)) {
        for (const CardInfo::LeaderBuffInfo& buff : leader->LeaderBuffList)
            AddBuffValue(sums, buff.FunctionType, buff.Value);
    }
    for (const auto& buff : OrEmpty(buffs)) AddBuffValue(sums, buff->func_type, buff->func_value);
}

}  // namespace

void CardDeck::SetDeckBuff(int key_card_idn, const SharedList<Shared<CS_DeckBuffFuctionData>>& deck_buff_list) {
    // A key card below 1 means that none is set yet. The leader's buffs are added with the first
    // one, and later calls add just their list, so the leader isn't counted twice.
    const bool is_first = mKeyCardIDN < 1;
    if (is_first) mKeyCardIDN = key_card_idn;
    AddBuffValues(mDeckBuffFunctionValues, is_first ? key_card_idn : 0, deck_buff_list);
}

void CardDeck::SetDeckBuffFunction(eFUNCTION_TYPE type, float value) {
    AddBuffValue(mDeckBuffFunctionValues, type, value);
}

void CardDeck::Begin(int curr_step, bool is_next_step_enemy, bool is_continue, bool is_first_begin) {
    const bool is_resumed_tower = mBattle->BattleMode() == eBattleMode::SoulTower && mBattle->HasResumeData;
    if (is_resumed_tower) Step = curr_step;
    for (const Shared<Card>& card : mCardList) {
        // The resume flag is passed on just for the first begin. If it stayed set on later steps,
        // BattleBegin would start surviving cards afresh instead of carrying their hit points
        // over.
        card->BattleBegin(curr_step, is_next_step_enemy, is_continue, is_resumed_tower && is_first_begin,
                          is_first_begin);
    }
}

// Meant to follow Begin as a second pass, so that a start reaction meets cards of this deck that
// already have their values.
void CardDeck::BeginPost(int curr_step) {
    for (const Shared<Card>& card : mCardList) card->BattleBeginPost(curr_step);
}

// Unlike the deck's version, this adds the leader's buffs on every call whose id has a row.
void Card::SetCardBuffFunction(int key_card_idn, const SharedList<Shared<CS_DeckBuffFuctionData>>& buff_list) {
    AddBuffValues(mCardBuffFunctionValues, key_card_idn, buff_list);
}

void Card::SetCardBuffFunction(eFUNCTION_TYPE type, float value) {
    AddBuffValue(mCardBuffFunctionValues, type, value);
}

void Card::PassiveActSkillApply(bool is_resurrection) {
    // Theme skills are left out for a revived card, which gets only its passive skills' reactions
    // again.
    if (!is_resurrection) {
        Log("# ThemeActiSkillApply first");
        mBattle->ThemeSkillApply(*this);
    }
    Log("# PassiveActSkillApply");
    for (const Shared<PassiveSkill>& skill : mPassiveSkillList) skill->PassiveProcess(false, true, is_resurrection);
}

void Card::DeckBuffApply() {
    // The sums are scaled already, so they go on unchanged; scaling them again would make
    // percentages a hundred times too small.
    const auto apply = [&](const BuffSums& sums) {
        for (const auto& [type, value] : sums) AddFunctionValue(type, value, FunctionTypes::GetValueType(type), false);
    };
    Log("# DeckBuffApply");
    apply(m_CardDeck->DeckBuffFunctionValues());
    Log("# CardBuffApply");
    apply(mCardBuffFunctionValues);
}

void Card::PassiveApply() {
    Log("# PassiveApply");
    for (const Shared<PassiveSkill>& skill : mPassiveSkillList) skill->PassiveProcess(false, false, false);
}

// Mirrors PassiveApply: the first argument turns applying into removing.
void Card::PassiveRemove() {
    Log("# PassiveRemove");
    for (const Shared<PassiveSkill>& skill : mPassiveSkillList) skill->PassiveProcess(true, false, false);
}

void Card::EquipmentApply() {
    ApplyEquipment(false);
}
void Card::EquipmentRelease() {
    ApplyEquipment(true);
}

void Card::ApplyEquipment(bool is_remove) {
    const auto apply = [&](const List<EquipmentValue>& values) {
        for (const EquipmentValue& line : values) {
            // Releasing sends the same lines with the sign turned: a Percent line of 20 adds 0.2
            // when applied and -0.2 when released.
            AddFunctionValue(line.function, Scaled(is_remove ? -line.value : line.value, line.value_type),
                             line.value_type, false);
        }
    };
    const EquipmentInfoManager& table = EquipmentInfoManager::Instance();

    if (!is_remove) Log("# EquipmentApply");
    for (auto socket : {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Armor, eEQUIP_SOCKET_TYPE::Accessary}) {
        const auto item = m_CardData->GetEquipmentExpandData(socket);
        // An empty socket is normal and passed over silently, while an item without a table row is
        // logged and the remaining sockets still count.
        if (!item) continue;
        const auto row = table.GetInfoByIntKey(item->equipment_idn);
        row ? apply(AbilityValues(*item, *row)) : Log("EquipmentInfo invalid:{0}", item->equipment_idn);
    }
    if (!is_remove) Log("# EquipmentResoueceApply");
    for (const auto& item : OrEmpty(m_CardData->equipment_list)) {
        if (const auto row = table.GetInfoByIntKey(item->equipment_idn)) apply(JewelValues(*item, *row));
    }
    if (!is_remove) Log("# EquipmentSetValueApply");
    if (!OrEmpty(mEquipmentSetList).IsEmpty()) apply(SetValues(*m_CardData));
}

void Card::ApplyPermanentEffects() {
    DeckBuffApply();
    PassiveApply();
    EquipmentApply();
}

void Card::BattleBegin(int curr_step, bool is_next_step_enemy, bool is_continue, bool soultower_resume,
                       bool is_first_begin) {
    // These cases start the card afresh. In any other, a living card carries its hit points into
    // the wave and a dead one is left as it is.
    if ((is_first_begin && curr_step == 1) || is_next_step_enemy || is_continue || soultower_resume) {
        ResetActiveTime();
        // Drops what remains of an earlier death. It stands before the choice of start because
        // StartDead goes through SetDead, whose effect a later reset could undo.
        mIsSetDead = mIsSettingDead = mNeedDieActCheck = IsResurrection = false;
        mDieOwnerCard = nullptr;
        // The two records differ below 0: a raid card at -1 starts dead, but a duel card at -1
        // goes to StartAlive, which fills its hit points.
        const bool starts_dead = (mRGCBCardData && mRGCBCardData->hp < 1) ||
                                 (mDuel2RuntimeCardData && mDuel2RuntimeCardData->runtime_card_hp == 0);
        starts_dead ? StartDead() : StartAlive(is_continue);

        // The cards that were there before give it the effects of their passive skills.
        if (!is_first_begin) {
            m_CardDeck->m_EnemyDeck->OnResurrection(*this);
        } else if (is_continue || (curr_step != 1 && is_next_step_enemy && !soultower_resume)) {
            // Covers a first begin that isn't a plain start, such as step 3 with a new enemy. A
            // resumed tower gets here only when continuing.
            mBattle->OnResurrection(*this, is_next_step_enemy);
        }
    } else if (!IsDead()) {
        CarryIntoWave();
    }
    Log("# BattleBegin Ability hpmax:{0} attack:{1} defense:{2} activetime:{3} Step:{4} isReset:{5}", HPMax(),
        AttackPower(), DefensePower(), mBaseActiveTime, curr_step, is_next_step_enemy);
}

// It still gets its reactions, for when it is revived.
void Card::StartDead() {
    _mHPActIgnore = true;
    SetHP(1, false);
    PassiveActSkillApply(false);
    _mHPActIgnore = false;
    SetHP(0, false);

    // Someone has to be named as killer, so without a living enemy the card stands in itself.
    const Shared<Card> enemy = m_CardDeck->m_EnemyDeck->FindAliveCard();
    Card* killer = enemy ? enemy.Get() : this;
    SetDead(killer, eBattleAllDeadType::DieWhenBegin);
    if (mRGCBCardData && mRGCBCardData->hp < 1) CheckDieAct(killer);
}

// Leaves the card at 0 hit points, so that filling them is a change that reactions see.
void Card::TakeUpEffects(bool is_continue) {
    // Only a living card takes values.
    _mHPActIgnore = true;
    SetHP(1, false);
    if (is_continue) {
        // The old reactions must go before PassiveActSkillApply supplies them again; clearing
        // afterwards would lose the new ones.
        mActSkillList.Clear();
        mShield = 0;
    }
    PassiveActSkillApply(false);
    ApplyPermanentEffects();
    _mHPActIgnore = false;
    SetHP(0, false);
}

void Card::StartAlive(bool is_continue) {
    TakeUpEffects(is_continue);
    if (mRGCBCardData) return SetHP(mRGCBCardData->hp, true);
    // A duel record of 0 has already led to StartDead, so 0 here means that there is no record. A
    // carried 800 with a maximum of 700 starts at 700.
    const int carried_hp = mDuel2RuntimeCardData ? mDuel2RuntimeCardData->runtime_card_hp : 0;
    carried_hp >= 1 ? SetHP(std::min(carried_hp, HPMax()), true) : ResetHP2Max();
}

void Card::CarryIntoWave() {
    // With an attack of 500 and a ratio of 0.1 the card regains 50. A result below 1 leaves no
    // record.
    if (const int heal = ToInt(static_cast<float>(AttackPower()) * GetFunctionValue(eFUNCTION_TYPE::RatioHeal));
        heal >= 1) {
        const int old_hp = _mHP;
        // The sum is held at the integer limit before the cap is applied, since a wrapped negative
        // sum would pass std::min and kill the card.
        SetHP(std::min(HPMax(), SaturatingAdd(_mHP, heal)), true);
        Log("- ApplyHeal(NextStep) value:{0} oldHP:{1} HP:{2} Attack:{3}", heal, old_hp, _mHP, AttackPower());
        const Shared<CardAction> action = NewAction(eCardActionType::Heal);
        action->function_type = eFUNCTION_TYPE::RatioHeal;
        // Records the full heal, even where the cap cuts it: 80 on 950 of 1000 ends at 1000 but is
        // reported as 80.
        action->intValue = heal;
        AddCardAction(action);
    }
    // A cast aimed at the enemy is reset on entering the wave, while one aimed elsewhere goes on.
    if (CastingSkill && CastingSkill->m_SkillInfo->TargetIsEnemy()) CastingSkill->ResetCasting(true, false);
}

void Card::BattleBeginPost(int curr_step) {
    using enum eBATTLE_CARD_TYPE;
    const eBattleMode mode = mBattle->BattleMode();
    // At step 1 living cards fire, except in a resumed Duel2 battle. Later the listed monster
    // kinds do, and in ArenaLab any card, so elsewhere a player's card doesn't repeat its start
    // reactions at step 2.
    const bool fires = curr_step == 1
                           ? !IsDead() && !(mode == eBattleMode::Duel2 && mBattle->HasResumeData)
                           : mode == eBattleMode::ArenaLab ||
                                 List{Monster, RaidBoss, MonsterBoss, MonsterEvent}.Contains(m_BattleCardType);
    if (fires) FireActSkill(eFUNCTION_TYPE::StartBattleActSkill, *this, 0);
    Log("# BattleBeginPost step:{0}", curr_step);
}

}  // namespace zqd

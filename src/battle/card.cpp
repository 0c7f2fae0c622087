/*
 * Builds a fighter from a card record and its table row, and answers for its strength, health,
 * skills and buffs in battle. The constructor gathers valid skills from extra ids, equipment,
 * equipment sets and the row, and then copies the base stats. The deck and the battle come later
 * through SetCardDeck and InitBattle, and methods that rely on them need those calls first. HPMax,
 * AttackPower and DefensePower are worked out from base values and current function values at each
 * call, so a changed bonus needs no refresh here. SetHP stores health and can fire act skills in
 * response.
 */
#include "battle/card.h"

#include <algorithm>

#include "base/checked.h"
#include "base/date_time.h"
#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/buff.h"
#include "battle/card_deck.h"
#include "battle/game_calculator.h"
#include "battle/passive_skill.h"
#include "net/packets/battle_card.h"
#include "tables/card_info.h"
#include "tables/equipment_info.h"
#include "tables/equipment_set_info.h"
#include "tables/skill_info.h"

namespace zqd {
namespace {

using enum eFUNCTION_TYPE;

// The record must not be null. An unknown card throws while the members are being set up, so a
// finished card has a table row.
Shared<CardInfo> RowOf(const CS_CardBaseData& record) {
    const Shared<CardInfo> row = CardInfoManager::Instance().GetInfoByIntKey(record.card_idn);
    if (!row) throw Error(Format("The card table has no card {0}", record.card_idn));
    return row;
}

// The flat bonus first, and then the ratio of that sum.
int Raised(int base, float flat, float ratio) {
    // With a base of 1000, a flat bonus of 200 and a ratio of 0.5, the sum is 1200 and the result
    // 1800; the ratio covers the flat bonus too. Both additions stop at the limits of int instead
    // of wrapping.
    const int sum = SaturatingAdd(base, ToInt(flat));
    return SaturatingAdd(sum, ToInt(ratio * static_cast<float>(sum)));
}

template <class Skill>
Shared<Skill> AddIfValid(List<Shared<Skill>>& skills, Shared<Skill> skill) {
    // The null result lets callers tag a skill just when it was really added.
    return skill->IsValid() ? skills.Add(std::move(skill)) : nullptr;
}

// Ids without a row are passed over silently. The ignored list holds the numeric IDN, although the
// skills are named by string ids.
template <class Skill>
void AddSkills(Card& card, List<Shared<Skill>>& skills, const List<std::string>& ids, const List<int>& ignored,
               eSkillFromType source) {
    for (const std::string& id : ids) {
        const Shared<SkillInfo> row = SkillInfoManager::Instance().GetInfoByStrKey(id);
        if (row && !ignored.Contains(row->IDN)) AddIfValid(skills, MakeShared<Skill>(card, row->ID, source));
    }
}

// The attribute sits in two unrelated record types, so both are tried; a record of neither type
// gives an empty flag.
eCARD_ATTRIBUTE_FLAG AttributesOf(const Shared<CS_CardBaseData>& record) {
    if (const auto own = As<CS_CardData>(record)) return own->attribute;
    const auto other = As<CS_AttributeCardBaseData>(record);
    return other ? other->attribute : eCARD_ATTRIBUTE_FLAG{};
}

}  // namespace

Card::Card(Shared<CS_CardBaseData> carddata, eBATTLE_CARD_TYPE battle_card_type,
           const List<std::string>& additional_passive_ids, const List<std::string>& additional_active_ids,
           const List<int>& ignore_skill_list)
    : m_BattleCardType(battle_card_type),
      m_CardData(carddata),
      m_CardInfo(RowOf(*carddata)),
      mStateWhenDieBefore(MakeShared<CS_CardStateSync>()) {
    // The skills receive this card while its health and base stats are not yet copied, so their
    // constructors must not rely on those.
    BuildSkills(additional_passive_ids, additional_active_ids, ignore_skill_list);
    _mHP = mBaseHPMax = mSyncHPMax = carddata->max_hp;
    mBaseAttackPower = carddata->attack_power;
    mBaseDefensePower = carddata->defense_power;
    mBaseActiveTime = carddata->active_time;
    // Must follow BuildSkills, because it picks from the finished list of active skills.
    ChooseAutoFirstSkill();
}

Card::~Card() = default;

// The order of the calls fixes the order of the lists. Passive skills run from extra ids through
// equipment and sets to the card's own; active skills run from extra ids through the card's own to
// those of sets. The ignored list applies to the extra and own skills, not to equipment or sets.
void Card::BuildSkills(const List<std::string>& passive_ids, const List<std::string>& active_ids,
                       const List<int>& ignored) {
    AddSkills(*this, mPassiveSkillList, passive_ids, ignored, eSkillFromType::Addition);
    AddEquipmentSkills();
    const List<Shared<ActiveSkill>> set_actives = AddEquipmentSetSkills();
    AddSkills(*this, mPassiveSkillList, m_CardInfo->PassiveSkillIDList, ignored, eSkillFromType::Card);

    AddSkills(*this, mActiveSkillList, active_ids, ignored, eSkillFromType::Addition);
    AddSkills(*this, mActiveSkillList, m_CardInfo->ActiveSkillIDList, ignored, eSkillFromType::Card);
    mActiveSkillList.AddRange(set_actives);
    // Indexes are given once the list is complete and have no gaps, since invalid skills never
    // enter it: one extra, two own and one set skill get 0, 1, 2 and 3. They must stay below
    // USEITEM_INDEX_PREFIX_50, where use items begin.
    for (int i = 0; i < mActiveSkillList.Count(); ++i) mActiveSkillList[i]->SetIndex(i);
}

void Card::AddEquipmentSkills() {
    for (const Shared<CS_EquipmentExpandData>& item : OrEmpty(m_CardData->equipment_list)) {
        const int upgrade = item->upgrade_data ? item->upgrade_data->upgrade_value : 0;
        for (const Shared<CS_EquipmentSkillData>& entry : OrEmpty(item->equip_skill_list)) {
            const auto row = SkillInfoManager::Instance().GetInfoByIntKey(entry->skill_idn);
            const auto slot = EquipmentInfoManager::Instance().FindEquipSkillInfo(item->equipment_idn, entry->slot_idx);
            // A slot opens at its required upgrade: with NeedEnchant 5, an item at 4 gives nothing
            // and one at 5 gives the skill. An item without upgrade data counts as 0.
            if (!row || !slot || upgrade < slot->NeedEnchant) continue;

            const auto skill =
                MakeShared<PassiveSkill>(*this, row->ID, eSkillFromType::Equipment, entry->GetSkillAdditionLink());
            if (!AddIfValid(mPassiveSkillList, skill)) continue;
            // The tags record which item and slot the skill came from. Set skills use the first
            // tag for the set's IDN instead, so it has to be read together with the skill's
            // source.
            skill->m_CustomIntTag = item->equipment_idn;
            skill->m_CustomIntTag2 = item->expand_idn;
            skill->m_CustombyteTag = entry->slot_idx;
        }
    }
}

// Adds the passive ones, and returns the active ones, which take the last slots.
List<Shared<ActiveSkill>> Card::AddEquipmentSetSkills() {
    if (!m_CardData->equipment_list) return {};
    List<Shared<ActiveSkill>> actives;
    mEquipmentSetList = EquipmentSetInfoManager::Instance().FindSetAll(m_CardData->equipment_list);
    for (const Shared<EquipmentSetInfo>& set : OrEmpty(mEquipmentSetList)) {
        const auto bonuses = set->GetSetApplyList(m_CardData->equipment_list);
        for (const Shared<EquipmentSetApplyInfo>& bonus : OrEmpty(bonuses)) {
            // ApplyValue names a skill just for bonuses of type Skill. For another type a row
            // found here is a chance match, and the next line drops it.
            const auto row = SkillInfoManager::Instance().GetInfoByIntKey(ToInt(bonus->ApplyValue));
            if (bonus->ApplyType != eEQUIP_SET_APPLY_TYPE::Skill || !row) continue;
            // The list passed in decides which class of skill is made, so one body serves both the
            // active and the passive list.
            const auto add_to = [&]<class Skill>(List<Shared<Skill>>& skills) {
                const auto skill = AddIfValid(skills, MakeShared<Skill>(*this, row->ID, eSkillFromType::EquipmentSet));
                if (skill) skill->m_CustomIntTag = set->IDN;
            };
            if (row->SkillType == eSKILL_TYPE::Active) add_to(actives);
            if (row->SkillType == eSKILL_TYPE::Passive) add_to(mPassiveSkillList);
        }
    }
    return actives;
}

// A borrowed card does not follow its owner's choice.
void Card::ChooseAutoFirstSkill() {
    using enum eBATTLE_CARD_TYPE;
    if (List{SupportFriend, SupportMercenary, RaidFriend, SupportGuildFriend, RaidSupporter}.Contains(m_BattleCardType))
        return;
    // The types listed above leave without a choice, so their first automatic skill stays unset
    // here.
    mAutoActiveFristSkill = GetActiveSkill(GameCalculator::GetAutoSkillActiveIndex(AttributesOf(m_CardData)));
}

void Card::SetCardDeck(int card_idx, CardDeck& card_deck) {
    m_CardDeck = &card_deck;
    m_Index = card_idx;
}

void Card::InitBattle(Battle& battle) {
    mBattle = &battle;
    // A cooldown of -1 means that it follows the card's active time: 8 with a factor of 0.5 gives
    // 4. Other values, 0 included, are taken as they are.
    const bool follows_gauge = battle.DefenseCommandCooltime == -1;
    mFireDefenseCooltime =
        follows_gauge ? mBaseActiveTime * battle.DefenseCommandCooltimeByActiveTime : battle.DefenseCommandCooltime;
}

bool Card::IsRGCBCard() const {
    using enum eBATTLE_CARD_TYPE;
    const bool is_boss_side =
        m_BattleCardType == Monster || m_BattleCardType == RaidBoss || m_BattleCardType == MonsterEvent;
    // The battle is read just for the three types above, and for those InitBattle must have run.
    return is_boss_side && mBattle->BattleMode() == eBattleMode::RaidGuildCrackBoss;
}

bool Card::IsMirror() const {
    // Before InitBattle there is no battle, and the card counts as no mirror.
    return mBattle && mBattle->IsMirror();
}

int Card::HPMax() const {
    // A mirror takes the synced maximum as it stands, because adding the bonuses here could count
    // them twice.
    if (IsMirror()) return mSyncHPMax;
    // The floor of 1 keeps the maximum usable as a divisor: a base of 1000 with a ratio of -1
    // gives 0 and is raised to 1. Attack and defense may fall to 0.
    return std::max(1, Raised(mBaseHPMax, GetFunctionValue(AddMaxHP), GetFunctionValue(RatioMaxHP)));
}

int Card::AttackPower() const {
    return std::max(0, Raised(mBaseAttackPower, GetFunctionValue(AddAttackPower), GetFunctionValue(RatioAttackPower)));
}

int Card::DefensePower() const {
    return std::max(0,
                    Raised(mBaseDefensePower, GetFunctionValue(AddDefensePower), GetFunctionValue(RatioDefensePower)));
}

// Stores the value without limiting it to 0 or HPMax, so callers must do that. The new health is
// in place before act skills fire, and they receive the signed change: from 300 to 180 it is -120.
void Card::SetHP(int value, bool fire_act) {
    const int old = std::exchange(_mHP, value);
    // The subtraction is done in 64 bits, since two int values far apart, such as 2000000000 and
    // -2000000000, differ by more than int can hold.
    if (fire_act && !_mHPActIgnore && value != old)
        FireActSkill(HPChangeActSkill, *this, static_cast<float>(int64_t{value} - old));
}

void Card::ResetHP2Max() {
    const int old = _mHP;
    // Act skills fired here still see the old shield, which is cleared afterwards.
    SetHP(HPMax(), true);
    mShield = 0;
    Log("- HP Reset old:{0} -> new:{1} Max:{2}", old, _mHP, HPMax());
}

Shared<ActiveSkill> Card::FindActiveSkill(int skill_idn) const {
    return mActiveSkillList.Find(
        [&](const Shared<ActiveSkill>& skill) { return skill->m_SkillInfo->IDN == skill_idn; });
}

// The same skill can come from several sources, so the source is part of the search; among equal
// matches the first in the list wins.
Shared<PassiveSkill> Card::FindPassiveSkill(int skill_idn, eSkillFromType from_type) const {
    return mPassiveSkillList.Find([&](const Shared<PassiveSkill>& skill) {
        return skill->m_SkillInfo->IDN == skill_idn && skill->m_SkillFromType == from_type;
    });
}

// Looks at the skills really added, so a set whose bonuses are no skills does not count.
bool Card::IsActivatedSetSkill() const {
    const auto is_from_set = [](const auto& skill) { return skill->m_SkillFromType == eSkillFromType::EquipmentSet; };
    return mPassiveSkillList.Exists(is_from_set) || mActiveSkillList.Exists(is_from_set);
}

bool Card::IsExistsSetSkill(int set_info_idn) const {
    const auto is_from_set = [&](const auto& skill) {
        return skill->m_SkillFromType == eSkillFromType::EquipmentSet && skill->m_CustomIntTag == set_info_idn;
    };
    return mPassiveSkillList.Exists(is_from_set) || mActiveSkillList.Exists(is_from_set);
}

void Card::ResetCastingSkill(const ActiveSkillBase* skill) {
    // The comparison keeps a skill that ends late from clearing another one that is being cast by
    // then.
    if (CastingSkill == skill) CastingSkill = nullptr;
}

Shared<Buff> Card::GetBuff(int buff_id) const {
    // A buff that is merely claimed by a skill is still found, while a removed one is passed over
    // even if it remains in the list.
    return mBuffList.Find(
        [&](const Shared<Buff>& buff) { return buff->BuffID() == buff_id && !buff->RemoveReservedSet(); });
}

int Card::NextBuffID() {
    // Counts up to INT32_MAX - 1 and then starts again at 1, so the addition cannot overflow.
    return mUniqueBuffID = mUniqueBuffID < INT32_MAX - 1 ? mUniqueBuffID + 1 : 1;
}

void Card::WriteLog(bool custom, std::string_view format, FormatArgs args) const {
    // The line is not formatted unless its log is switched on. Until the card has both a deck and
    // a battle, messages are dropped.
    if (!mBattle || !m_CardDeck || !(custom ? mBattle->_CustomLog : mBattle->_Log)) return;
    const std::string line = Format("[{0}][deck:{1} card:{2} id:{3}] {4}", DateTime::Now(), m_CardDeck->m_BattleIndex,
                                    m_Index, m_CardInfo->NameKey, FormatList(format, args));
    custom ? mBattle->CustomLog(line) : mBattle->Log(line);
}

}  // namespace zqd

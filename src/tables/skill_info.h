#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tables/info_manager.h"
#include "tables/skill_action_info.h"

namespace zqd {

class SkillAdditionLinkData;

// What a description needs of a battle card to show absolute numbers.
struct SkillCardStats {
    // Defined by the battle.
    static SkillCardStats Of(const Card& card);
    bool operator==(const SkillCardStats&) const = default;

    int attack_power = 0;
    int defense_power = 0;
    int hp = 0;
    int hp_max = 0;
};

// A skill of a card, a piece of equipment, an item or a battle, or one that another skill fires.
class SkillInfo : public VRL::InfoBase, public Trackable {
public:
    using OptionalCard = std::optional<SkillCardStats>;
    using Link = Shared<SkillAdditionLinkData>;

    void Load(const VRL::XmlSelector& row) override;
    bool IsValid() const override;

    bool TargetIsAll() const;
    bool TargetIsEnemy() const;
    bool HasFunction(eFUNCTION_TYPE type) const;
    bool ContainFunction(eFUNCTION_TYPE type) const { return HasFunction(type); }
    // Those of `types` that the skill has, in action order; no list when it has none.
    SharedList<eFUNCTION_TYPE> HasFunctionList(const List<eFUNCTION_TYPE>& types) const;
    bool ContainDurationFunction(const List<eFUNCTION_TYPE>& types) const;
    bool HasConditionState() const;

    // The next three also search the skills that this one fires.
    // Whether the skill tests for the state, or else inflicts it. The first fired skill met decides.
    bool ContainStateFunction(eCARD_STATE_TYPE state, bool in_condition) const;
    // Add to a list, made when needed, the functions whose state lasts, and the states that actions
    // test for. With `exist_check_only` they answer at the first and add nothing.
    bool FindInvokeStateFunctions(SharedList<eFUNCTION_TYPE>& functions, bool exist_check_only) const;
    bool FindTriggerStateFunctions(SharedList<eCARD_STATE_TYPE>& states, bool exist_check_only) const;

    static bool IsBattleTextSkillNameAllow(std::string_view name) { return !name.empty() && !name.starts_with("$$"); }

    // The text in the current language with the actions' figures in it. With a card, given as
    // `SkillCardStats::Of(card)`, it is always coloured.
    std::string GetDescription(bool with_color, const OptionalCard& card = {}, const Link& link = nullptr) const;
    void ResetDescription();

    int IDN = 0;
    std::string ID;
    eSKILL_TYPE SkillType{};
    eSKILL_TARGET_TYPE TargetType{};
    // The automatic player picks only targets with at most this percentage of their hit points.
    float AI_HP = 100;
    std::string IconID;
    float CastingTime = 0;
    float CoolTime = 0;
    std::string EffectID;
    List<Shared<SkillActionInfo>> SkillActionList;
    std::string NameKey;
    std::string DescriptionKey;

private:
    mutable std::string mCachedDescription;
    mutable std::string mCachedColorDescription;
    mutable std::string mCachedBattleDescription;
    // The battle text depends on nothing of a card but these numbers.
    mutable OptionalCard mCachedLastCard;
};

class SkillInfoManager : public VRL::InfoManager<SkillInfo, SkillInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_Skill"; }

    // For when the texts have changed.
    void ResetDescriptions();
    // The explanation of a word in a description; empty when there is none.
    std::string GetTagDescription(std::string_view tag) const;
    bool HasTagDescription(std::string_view tag) const;

    List<Shared<SkillInfo>> GetHasStateSkills(eCARD_STATE_TYPE state, bool in_condition) const;
    // Whether the skill inflicts a lasting state or tests for one, and so can combine with others.
    bool ExistChain(const SkillInfo& skill) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

}  // namespace zqd

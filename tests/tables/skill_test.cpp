/*
 * Checks how skill rows become actions, conditions and finished descriptions. Most tests load a
 * few rows from an XML literal and read them back through the fixture's helpers; those about
 * descriptions also load the texts and colour marks that the wording is built from. Skills may
 * fire one another, so several tests use rows that refer in a circle or to a skill that does not
 * exist, and check that searches, descriptions and addition trees still come to an end.
 */
#include "net/packets/card_data.h"
#include "tables/function_types.h"
#include "tables/skill_addition_link_data.h"
#include "tables/skill_info.h"
#include "tests/tables/table_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using State = eCARD_STATE_TYPE;

class Skills : public TableTest {
protected:
    // The first action of a skill with these columns.
    static Shared<SkillActionInfo> Action(std::string_view columns) {
        return Load<SkillInfoManager>(Format(R"(<Row IDN="1" ID="A" {0}/>)", columns)).Values()[0]->SkillActionList[0];
    }
    static Shared<SkillInfo> Skill(int idn) { return SkillInfoManager::Instance().GetInfoByIntKey(idn); }

    static void Describe(std::string_view id, std::string_view text) {
        // The element's name and the id join into the text's key, so this sets
        // TBL_Skill_Description_A for the id "A".
        LoadTexts(Format(R"(<TBL_Skill><T id="Description_{0}">{1}</T></TBL_Skill>)", id, text));
    }
    static void LoadColors() {
        // Short marks make the expected strings readable: V for values, D for durations, C for
        // conditions, N for counts and probabilities, and «» around a whole coloured description.
        LoadTexts(
            R"(<COLORCODE><T id="SkillDescValue">V</T><T id="SkillDescDuration">D</T><T id="SkillDescCondition">C</T>
                     <T id="SkillDescConditionCount">N</T><T id="SkillDescColor">«{0}»</T></COLORCODE>)");
    }

    // An addition hangs under the addition whose unique number is its parent's, at the action of
    // that skill which fires it. A parent of 0 is used for the topmost one.
    static Shared<CS_SkillAdditionContainer> Addition(int unique_idn, int parent, int skill_idn, int action = 0) {
        const auto addition = MakeShared<CS_SkillAdditionContainer>();
        addition->unique_idn = unique_idn;
        addition->parent_unique_idn = parent;
        addition->skill_idn = skill_idn;
        addition->parent_action_idx = action;
        return addition;
    }
    // A list with one entry, which replaces the figure of the action with this index.
    static SharedList<Shared<CS_SkillAdditionValueData>> ValueFor(int action, float value) {
        const auto entry = MakeShared<CS_SkillAdditionValueData>();
        entry->value_idx = action;
        entry->value = value;
        return ShareList<Shared<CS_SkillAdditionValueData>>({entry});
    }
};

TEST(FunctionTypeGroups, ValueTypesAndTicksCoverTheStatedNumbers) {
    const auto within = [](int n, std::initializer_list<std::pair<int, int>> spans) {
        // Both ends of a span belong to it.
        return std::ranges::any_of(spans, [&](auto span) { return n >= span.first && n <= span.second; });
    };
    for (eFUNCTION_TYPE type : EnumValues<eFUNCTION_TYPE>()) {
        const int n = ToNumber(type);
        // Comparing two truths checks both directions: a type within the spans must be a Value,
        // and one outside them must not be.
        EXPECT_EQ(FunctionTypes::GetValueType(type) == eFUNCTION_VALUE_TYPE::Value,
                  within(n, {{9, 13}, {26, 31}, {38, 54}, {60, 61}, {63, 63}, {65, 65}, {67, 71}, {83, 88}, {95, 108}}))
            << n;
        // Asked with a duration of 5 because the answer depends on it, as the next test shows.
        EXPECT_EQ(FunctionTypes::GetDurationActionType(type, 5) == eSKILL_ACTION_TYPE::Tick,
                  within(n, {{1, 10}, {55, 55}, {78, 82}, {95, 108}}))
            << n;
    }
}

TEST_F(Skills, ActionsDeriveTheirTypeFromFunctionAndDuration) {
    using enum eSKILL_ACTION_TYPE;
    // The same function changes its type with the duration: Stun lasts with 3 but is Direct with 0
    // or -2, and MarkerDamage is Direct with 5 but ticks with -100.
    const std::tuple<const char*, int, eSKILL_ACTION_TYPE> cases[] = {
        {"Stun", 3, Continue}, {"Stun", 0, Direct},         {"Stun", -2, Direct},
        {"Heal", 5, Tick},     {"MarkerDamage", 5, Direct}, {"MarkerDamage", -100, Tick},
    };
    for (const auto& [function, duration, type] : cases) {
        const auto action = Action(Format(R"(Action_Function_1="{0}" Action_Duration_1="{1}")", function, duration));
        EXPECT_EQ(action->ActionType, type) << function << duration;
        EXPECT_TRUE(action->IsValid());
    }
    // Heal has no duration here, so a Tick written in the type column makes the action invalid.
    EXPECT_FALSE(Action(R"(Action_Function_1="Heal" Action_Type_1="Tick")")->IsValid());
    EXPECT_FALSE(Action(R"(Action_Function_1="Nonsense")")->IsValid());

    // The empty first function makes no action, so the third column's action is first in the list
    // but keeps the index 3. Its priority column says 5, yet a Resurrection ends up with -10. Of
    // "10,20" the first number is the value and the second the end of the range.
    const auto action = Action(R"(Action_Function_1="" Action_Function_3="Resurrection" Action_Priority_3="5"
                                  Action_Value_3="10,20")");
    EXPECT_EQ(std::tuple(action->ActionIndex, action->Priority, action->Value, action->ValueRange->Value2()),
              std::tuple(3, -10, 10.0f, 20.0f));
    EXPECT_EQ(action->m_SkillInfo->ID, "A");
    EXPECT_FALSE(action->ActionCondition);
}

TEST_F(Skills, ConditionsSplitIntoTargetAndOwner) {
    // A bar separates the target's part from the owner's, in type and value alike; commas separate
    // the entries within a part.
    const auto condition = [](std::string_view type, std::string_view value, std::string_view probability = "") {
        return Action(Format(R"(Action_Function_1="Attack" Action_ConditionType_1="{0}" Action_ConditionValue_1="{1}"
                                Action_ConditionProb_1="{2}")",
                             type, value, probability))
            ->ActionCondition;
    };
    const auto both = condition("Race|HPLow", "Human,,Dragon|30");
    // The empty entry between the two commas is dropped.
    EXPECT_THAT(both->TargetCondtion->RaceTypeList, ElementsAre(eCARD_RACE_TYPE::Human, eCARD_RACE_TYPE::Dragon));
    EXPECT_EQ(both->OwnerCondition->FloatValue, 30);
    EXPECT_FALSE(both->OwnerCondition->PassesEveryCard());
    EXPECT_FALSE(condition("|Race", "|Devil")->TargetCondtion);
    // A threshold of 0 excludes no card, unlike the 30 above.
    EXPECT_TRUE(condition("HPLow", "0")->TargetCondtion->PassesEveryCard());
    // A probability without a type still makes a condition, on the owner's side and of type None.
    EXPECT_EQ(condition("", "", "5000")->OwnerCondition->ConditionType, eSKILL_CONDITION_TYPE::None);
    // Sleep is used elsewhere as a function, but here it is not kept as a state.
    EXPECT_THAT(condition("State", "Stun,MarkerDamage,Sleep")->TargetCondtion->StateTypeList,
                ElementsAre(State::Stun, State::MarkerDamage));

    // Starts at a value the row does not contain, so that the 2 below must have been written by
    // the call.
    int max_count = -1;
    EXPECT_EQ(Action(R"(Action_Function_1="Attack" Action_ConditionType_1="State" Action_ConditionValue_1="DeleteBuff"
                        Action_ConditionMaxCount_1="2")")
                  ->HasSpecialStateCondition(max_count),
              State::DeleteBuff);
    EXPECT_EQ(max_count, 2);
}

TEST_F(Skills, SearchesFollowReferencesAndEndOnCycles) {
    // Skills 1 and 2 fire each other. Skill 3 fires 4, which refers to 99, a number without a row.
    const auto& skills = Load<SkillInfoManager>(R"(
        <Row IDN="1" ID="A" Action_Function_1="HitActSkill" Action_Value_1="2"
             Action_Function_2="Stun" Action_Duration_2="3"/>
        <Row IDN="2" ID="B" Action_Function_1="TimerActiveSkill" Action_Value_1="1" Action_Function_2="MarkerDamage"
             Action_Function_3="Sleep" Action_ConditionType_3="State" Action_ConditionValue_3="Aim,DeleteBuff"/>
        <Row IDN="3" ID="C" Action_Function_1="HitActSkill" Action_Value_1="4"
             Action_Function_2="Stun" Action_Duration_2="3"/>
        <Row IDN="4" ID="D" Action_Function_1="HitActSkill" Action_Value_1="99"
             Action_Function_2="Stun" Action_ConditionType_2="State" Action_ConditionValue_2="DeleteBuff"/>)");
    SharedList<eFUNCTION_TYPE> functions;
    EXPECT_TRUE(Skill(1)->FindInvokeStateFunctions(functions, false));
    // The skill's own Stun comes before what is found in skill 2, and the way back from 2 to 1
    // adds no second Stun.
    EXPECT_THAT(*functions, ElementsAre(eFUNCTION_TYPE::Stun, eFUNCTION_TYPE::MarkerDamage));
    SharedList<State> states;
    EXPECT_TRUE(Skill(1)->FindTriggerStateFunctions(states, false));
    // These states come from the condition of skill 2's third action, reached through skill 1.
    EXPECT_THAT(*states, ElementsAre(State::Aim, State::DeleteBuff));

    // Skill 3 has the same Stun as skill 1 but is not listed: its first action points to skill 4.
    EXPECT_THAT(skills.GetHasStateSkills(State::Stun, false), ElementsAre(Skill(1))) << "the first reference decides";
    EXPECT_TRUE(Skill(3)->ContainStateFunction(State::DeleteBuff, true));
    EXPECT_TRUE(skills.ExistChain(*Skill(3)));
    // A reference counts as a chain only if its skill exists, and 99 does not.
    EXPECT_FALSE(skills.ExistChain(*Skill(4)));
}

TEST_F(Skills, DescriptionsShowTheFiguresPlainColouredAndForACard) {
    Load<SkillInfoManager>(R"(
        <Row IDN="1" ID="A" Action_Function_10="Heal" Action_Value_10="7" Action_Function_1="Attack" Action_Value_1="150"
             Action_Function_2="EvadeRate" Action_Value_2="-10,-20.125" Action_Duration_2="0.1"
             Action_ConditionType_2="Race|State" Action_ConditionValue_2="Human,Devil|MarkerState"
             Action_ConditionProb_2="1250" Action_ConditionMaxCount_2="3"/>)");
    LoadColors();
    LoadTexts(R"(<TBL_ActCondition><T id="Race">is {0}</T><T id="State_Marker">per {0}</T></TBL_ActCondition>
                 <COMMON><T id="CardRace_Human">man</T><T id="CardRace_Devil">fiend</T></COMMON>
                 <TBL_ActFunction><T id="MarkerState">mark</T></TBL_ActFunction>)");
    // The number after the letters is the action's index, read in full: [#v10] is action 10, not
    // action 1 followed by a 0.
    Describe("A", "[#v10] [#v1%] [#v2%] [#d2s] [#c2] [#co2] [#cc2x] [#p2%] [#p1] [#v5]");
    // Signs are dropped and 20.125 is shown as 20.13. A probability of 1250 stands for 12.5%.
    // Action 1 has no probability and there is no action 5, so those two placeholders stay as
    // written.
    EXPECT_EQ(Skill(1)->GetDescription(false), "7 150% (10%~20.13%) 0.1s is man,fiend per mark 3x 12.5% [#p1] [#v5]");
    EXPECT_EQ(Skill(1)->GetDescription(true),
              "«[V]7[-] [V]150%[-] [V](10%~20.13%)[-] [D]0.1s[-] [C]is man,fiend[-] [C]per mark[-] [N]3x[-] "
              "[N]12.5%[-] [#p1] [#v5]»");

    Describe("A", "[#v1%]");
    EXPECT_NE(Skill(1)->GetDescription(false), "150%") << "cached until the texts are announced";
    SkillInfoManager::Instance().ResetDescriptions();
    EXPECT_EQ(Skill(1)->GetDescription(false), "150%");
    // With stats the computed figure follows the percentage: 150% of 1000 is 1500. The 16.5 of the
    // next line is shown as 16.
    EXPECT_EQ(Skill(1)->GetDescription(false, SkillCardStats{.attack_power = 1000}), "«[V]150%[-](1500)»");
    EXPECT_EQ(Skill(1)->GetDescription(false, SkillCardStats{.attack_power = 11}), "«[V]150%[-](16)»");
}

TEST_F(Skills, DescriptionsNestFiredSkillsWithTheirAdditions) {
    // Skill 1 fires skill 2, the absent 7, and 3 by a timer; skill 2 fires skill 1 back.
    Load<SkillInfoManager>(R"(
        <Row IDN="1" ID="A" Target="Enemy" Action_Function_1="HitActSkill" Action_Value_1="2"
             Action_ConditionProb_1="1000,3000" Action_Function_2="HitActSkill" Action_Value_2="7"
             Action_Function_3="TimerActiveSkill" Action_Value_3="3"/>
        <Row IDN="2" ID="B" Action_Function_1="Attack" Action_Value_1="10,20"
             Action_Function_4="DieActSkill" Action_Value_4="1"/>
        <Row IDN="3" ID="C" Action_Function_1="Attack" Action_Value_1="50"/>)");
    LoadColors();
    Describe("A", "[#p1%]: [#v1!] [#v2]");
    Describe("B", "hit [#v1] [#v4]");
    // The description of skill 2 takes the place of [#v1!]. Inside it [#v4] would lead back to
    // skill 1 and stays as written, as does [#v2], whose skill 7 does not exist.
    EXPECT_EQ(Skill(1)->GetDescription(false), "(10%~30%): hit (10~20) [#v4] [#v2]");
    // Begun from skill 2 the circle closes one step later, so now [#v1!] is what stays.
    EXPECT_EQ(Skill(2)->GetDescription(false), "hit (10~20) (10%~30%): [#v1!] [#v2]");

    // The child belongs to action 1 of the top addition's skill, the one that fires skill 2.
    const auto top = Addition(1, 0, 1), child = Addition(2, 1, 2, 1);
    top->condition_probability_list = ValueFor(1, 2500);
    child->action_value_list = ValueFor(1, -17.5f);
    const auto link = MakeShared<SkillAdditionLinkData>(top, List{top, child});
    // The additions replace both ranges: 2500 gives 25% instead of 10 to 30, and -17.5 is shown
    // without its sign instead of 10 to 20.
    EXPECT_EQ(Skill(1)->GetDescription(false, {}, link), "25%: hit 17.5 [#v4] [#v2]");
    // The figures of the link must not stay behind in the cached plain description.
    EXPECT_EQ(Skill(1)->GetDescription(false), "(10%~30%): hit (10~20) [#v4] [#v2]");

    Describe("A", "[#v3]");
    Describe("C", "[#v1]");
    // Both layers are coloured, hence the doubled «».
    EXPECT_EQ(Skill(1)->GetDescription(true, SkillCardStats{.attack_power = 100}), "««[V]50[-]»»")
        << "a timer on an enemy does not use this card's stats";
}

TEST_F(Skills, AdditionsThatNameEachOtherAsParentMakeAFiniteTree) {
    const auto first = Addition(1, 2, 10), second = Addition(2, 1, 20, 3), own_parent = Addition(1, 1, 30);
    const SkillAdditionLinkData link(first, {first, second, own_parent});
    // Two additions name number 1 as their parent, but the one that is itself number 1 is left
    // out, so only the second remains.
    EXPECT_EQ(link.sub_link_list->Count(), 1);
    // Its only child would be the first addition, which is already above it, so the branch ends
    // without a list.
    EXPECT_FALSE(link.FindChild(20, 3)->sub_link_list);
    // A child is found by skill and action together; the second addition hangs at action 3, not 2.
    EXPECT_FALSE(link.FindChild(20, 2));
}

}  // namespace
}  // namespace zqd

/*
 * Declares a two-level view: a section that keeps a pool of rows and a list of them, and a row
 * that holds one skill, its index and a reference back to the section. Each row is given its
 * section, card and skill through Setup. The section also carries the three gauge colours behind
 * public getters, so they live in one place and not in each row.
 */
#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "qjlib/engine/qjx_component_pool.h"
#include "tables/skill_enums.h"

namespace zqd {

class Card;
class SkillAdditionLinkData;
class SkillBase;
class TooltipDynamicTextProperty;
class UIBattleCardInfoSkill;
class UIGrid;
class UIIcon;
class UILabel;
class UIWidget;

// One skill of a battle card in its information panel: its icon, and the gauge and time of its casting or cool-down.
class UIBattleCardInfoSkillContent : public Component {
    ZQD_COMPONENT(UIBattleCardInfoSkillContent, Component);

public:
    // The link is the one argument that may be left out; it is null then, so code that reads
    // mSkillAdditionLink has to allow for that.
    void Setup(Ref<UIBattleCardInfoSkill> section, Shared<Card> card, Shared<SkillBase> skill, int index,
               Shared<SkillAdditionLinkData> addition_link = nullptr);
    void UnSet();
    void UpdateState();
    eSKILL_TYPE GetSkillType() const;
    int Index() const { return mIndex; }
    // Returns a reference to the row's own field, so a caller that needs the skill after the row
    // changes must take a copy.
    const Shared<SkillBase>& Skill() const { return mSkill; }
    void Tooltip_Draw(bool show);
    Shared<TooltipDynamicTextProperty> GetSkillTooltipProperty() const;
    const Ref<UILabel>& TimeText() const { return m_TimeText; }
    const Ref<UIIcon>& Gauge() const { return m_Gauge; }

    Ref<UIIcon> m_SkillIcon;
    Ref<UIIcon> m_SkillFrame;
    Ref<UIIcon> m_Gauge;
    Ref<UILabel> m_TimeText;
    Ref<UIWidget> m_Widget;

private:
    void ShowGauge(Color color, float fill);

    Shared<Card> mBattleCard;
    Shared<SkillBase> mSkill;
    // A row that was never set up reports 0 too, so the index alone does not tell whether the row
    // is in use.
    int mIndex = 0;
    Ref<UIBattleCardInfoSkill> mCardInfoSkill;
    Shared<SkillAdditionLinkData> mSkillAdditionLink;
};

// The skills section of the battle card information panel: the card's passive skills and its own active ones, from a
// pool of rows.
class UIBattleCardInfoSkill : public Component {
    ZQD_COMPONENT(UIBattleCardInfoSkill, Component);

public:
    void Init(int capacity);
    void UnInit();
    void Clear();
    void Setup(const Shared<Card>& card);
    void UpdateState();
    // Static, so the order cannot depend on the section's fields. The signature is the one a
    // UIGrid comparison takes: two scene objects in, a negative result when the first goes first.
    static int SortSkillType(Ref<SceneObject> a, Ref<SceneObject> b);
    Ref<SceneObject> CallbackBuffPoolInstantiate(Ref<SceneObject> source);
    const List<Ref<UIBattleCardInfoSkillContent>>& Skills() const { return mSkills; }

    Color GaugeColorForCasting() const { return mGaugeColorForCasting; }
    Color GaugeColorForCooltime() const { return mGaugeColorForCooltime; }
    Color GaugeColorForCannnotFire() const { return mGaugeColorForCannnotFire; }

    Ref<UIGrid> m_Grid;
    Ref<UIBattleCardInfoSkillContent> m_SkillTemplate;

private:
    Shared<QJX_ComponentPool<UIBattleCardInfoSkillContent>> mSkillPool;
    List<Ref<UIBattleCardInfoSkillContent>> mSkills;
    // White until the class itself sets them: outside code has getters only.
    Color mGaugeColorForCasting = Color::White();
    Color mGaugeColorForCooltime = Color::White();
    Color mGaugeColorForCannnotFire = Color::White();
};

}  // namespace zqd

/*
 * Declares the skill tab and its slots, which refer to each other. The body collects the slots
 * from the icon grid and gives each a skill; a slot keeps that skill and reports clicks to the
 * body. Skills are matched by pointer, so the slot and the list must hold the same shared object.
 */
#pragma once

#include "base/list.h"
#include "base/value.h"
#include "base/vector.h"
#include "screens/cards/ui_popup_card_detail_body_base.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class LocalizeText;
class SkillInfo;
class UI_Skill;
class UILabel;
class UIPopupCardDetailSkill;
class UIScrollView;
class UISprite;
class UITable;
class UIGrid;
class UIWidget;

// A skill slot of the skill tab.
class UIPopupCardDetailSkillContent : public Component {
    ZQD_COMPONENT(UIPopupCardDetailSkillContent, Component);

public:
    void Init(Ref<UIPopupCardDetailSkill> body);
    void UnInit();
    void Setup(const Shared<SkillInfo>& skill, int skill_level);
    void SetShow(bool show);
    void SetArrow(bool show);
    void OnClick();
    // Null until Setup has given the slot a skill, and also when that skill is missing from the
    // table.
    const Shared<SkillInfo>& Skill_Info() const { return mSkillInfo; }

    Ref<UIWidget> m_Widget;
    Ref<SceneObject> m_SkillParent;
    Ref<UISprite> m_Arrow;

private:
    Shared<SkillInfo> mSkillInfo;
    PooledUI<UI_Skill> mSkill;
    Ref<UIPopupCardDetailSkill> mUIPopupCardDetailSkill;
};

// The skill tab of the card detail popup: the card's skills as icons and the text of the chosen one, whose chain
// leads to other cards.
class UIPopupCardDetailSkill : public UIPopupCardDetailBodyBase {
    ZQD_COMPONENT(UIPopupCardDetailSkill, UIPopupCardDetailBodyBase);

public:
    void Init(Ref<CardDetailPopupLink> popup) override;
    void UnInit() override;
    void Refresh() override;
    // With `is_force` false, a call for the skill already shown does nothing.
    void SetShowSkill(const Shared<SkillInfo>& skill, bool is_force);
    void OnSkillClicked(Ref<UIPopupCardDetailSkillContent> slot);
    void OnSkillChainClicked();
    void OnSkillTextURLClicked(Ref<UILabel> label, const std::string& link, Vector3 world);
    Ref<UIPopupCardDetailSkillContent> CurrentSkill() const { return mCurrentSkill; }
    const List<Ref<UIPopupCardDetailSkillContent>>& SkillContents() const { return mSkillContent; }

    Ref<UIGrid> m_SkillIconGrid;
    Ref<UIScrollView> m_DescriptionScollview;
    Ref<UITable> m_SkillDescriptionTable;
    Ref<LocalizeText> m_SkilName;
    Ref<UILabel> m_SkillDescription;
    Ref<UILabel> m_SkillCoolTime;
    Ref<UISprite> m_ChainButton;

protected:
    void OnContentBuilt() override;

private:
    void OnSkillPopupClosed(int button, const ValueList& params);

    // In the order of the grid's children; index i shows entry i of mSkillList.
    List<Ref<UIPopupCardDetailSkillContent>> mSkillContent;
    // May hold nulls, for skill ids that the table does not know, so check an entry before using
    // it.
    List<Shared<SkillInfo>> mSkillList;
    // The slot with the arrow, or null when no slot holds the requested skill.
    Ref<UIPopupCardDetailSkillContent> mCurrentSkill;
    // The skill to focus after a turn along the chain; 0 means none, and Refresh sets it back to
    // 0.
    int mFocusSkillIDN = 0;
};

}  // namespace zqd

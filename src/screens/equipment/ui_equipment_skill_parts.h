/*
 * Declares the pieces the two skill popups are built from. The popup hands each cost box and side
 * its index and a reference to itself in Init; a touch goes back through that reference with the
 * index, and the popup answers by setting the selection. Pooled icons are held from Init to
 * UnInit, so a part has to be initialised before it is set up.
 */
#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "base/shared_list.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class EquipmentInfo;
class LocalizeText;
class POPUP_EquipmentSkill;
class POPUP_EquipmentSkillChangeSelect;
class SkillInfo;
class UIDisable;
class UILabel;
class UIRewardListItem;
class UIScrollView;
class UIWidget;
class UI_Equip;
class UI_Skill;

// A skill of the slot's group in the skill popup's list; a touch shows its tooltip.
class UIEquipSkillItem : public Component {
    ZQD_COMPONENT(UIEquipSkillItem, Component);

public:
    void Init();
    void Setup(const Shared<SkillInfo>& info);
    void UnInit();
    void OnClick();

    Ref<SceneObject> m_IconParent;

private:
    PooledUI<UI_Skill> mSkill;
};

// One way to pay for opening or changing a slot, chosen by a touch.
class UIEquipSkillCostItem : public Component {
    ZQD_COMPONENT(UIEquipSkillCostItem, Component);

public:
    void Init(Ref<POPUP_EquipmentSkill> popup, int idx, const List<Shared<CS_RewardData>>& costs);
    void SetSelect(bool selected);
    // Takes the box off the screen; the popup uses it when there is no second way to pay.
    void SetHide();
    void UnInit();
    void OnClick();

    // Returns a reference to the box's own list, which Init replaces and UnInit empties, so a
    // caller that needs the costs later has to copy them.
    const List<Shared<CS_RewardData>>& CostDataList() const { return mCostDataList; }
    bool IsSelected() const { return mIsSelected; }
    int Index() const { return mIndex; }

    Ref<SceneObject> m_Root;
    Ref<UIDisable> m_TitleDisabler;
    Ref<UIWidget> m_Selection;
    Ref<UIWidget> m_CostGrid;
    List<Ref<UIRewardListItem>> m_Costs;
    // Matched to m_Costs by position: label 1 belongs to icon 1. It may be the shorter list.
    List<Ref<UILabel>> m_CostCounts;

private:
    List<Shared<CS_RewardData>> mCostDataList;
    bool mIsSelected = false;
    // Stays -1 until Init, which matches no index the popup accepts.
    int mIndex = -1;
    Ref<POPUP_EquipmentSkill> mParentPopup;
};

// One side of the keep-or-take popup: the skill the slot has, or the one just drawn.
class UIEquipSkillChangeItem : public Component {
    ZQD_COMPONENT(UIEquipSkillChangeItem, Component);

public:
    void Init(Ref<POPUP_EquipmentSkillChangeSelect> popup, int idx);
    // Shows the highlight only; the side keeps no flag, and the choice itself lives in the popup.
    void SetSelected(bool selected);
    void Setup(const Shared<EquipmentInfo>& info, const Shared<CS_EquipmentExpandData>& expand_data,
               const Shared<CS_EquipmentSkillData>& skill, const Shared<SkillInfo>& skill_info);
    void UnInit();
    void OnClick();
    int Index() const { return mIndex; }
    std::string SkillName() const;

    Ref<SceneObject> m_EquipParent;
    Ref<SceneObject> m_SkillParent;
    Ref<UIDisable> m_TitleDisabler;
    Ref<UIWidget> m_Selected;
    Ref<LocalizeText> m_SkillState;
    Ref<UIScrollView> m_SkillDescScroll;
    // Given the height of m_SkillDescTable after each text change, so that the scroll view covers
    // the whole description.
    Ref<UIWidget> m_SkillDescScroller;
    Ref<UIWidget> m_SkillDescTable;
    Ref<UILabel> m_SkillName;
    Ref<UILabel> m_SkillDesc;
    Ref<UILabel> m_SkillBottom;

private:
    // Either may be empty when the pool gave nothing, so it is tested before use.
    PooledUI<UI_Equip> mEquipUI;
    PooledUI<UI_Skill> mSkillUI;
    int mIndex = -1;
    Ref<POPUP_EquipmentSkillChangeSelect> mParentPopup;
};

}  // namespace zqd
